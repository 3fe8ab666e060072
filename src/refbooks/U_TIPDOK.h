// U_TIPDOK: the update form of one document type and its number composition, called by
// TIPDOK through the request protocol.
#pragma once

void U_TIPDOK();

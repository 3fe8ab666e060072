// U_PRICHIN: the update form of one change reason, called by PRICHINA through the request
// protocol (GLOBALREQUEST 1, 2 or 3).
#pragma once

void U_PRICHIN();

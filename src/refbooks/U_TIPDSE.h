// U_TIPDSE: the update form of one part type, called by TIPKTS through the request protocol.
#pragma once

void U_TIPDSE();

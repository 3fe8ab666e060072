// U_PARAMOSN: the update form of one tooling parameter; called only by PARAMOSN through the
// request protocol. The SPRAV buffer is left holding the row as written.
#pragma once

void U_PARAMOSN();

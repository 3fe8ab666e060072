// U_TARIFN: the update form of one grade of a tariff grid; called only by TARIF_NEW through
// the request protocol (GLOBALREQUEST 1, 2 or 3; GLOBALRESPONSE and VCRREQUEST back).
#pragma once

void U_TARIFN();

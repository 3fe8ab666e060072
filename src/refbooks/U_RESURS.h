// U_RESURS: the update form of one resource; called only by RESURSES through the request
// protocol (GLOBALREQUEST 1 insert, 2 change, 3 delete; GLOBALRESPONSE, VCRREQUEST back).
#pragma once

void U_RESURS();

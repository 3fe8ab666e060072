// U_KLASSTP: the update form of one classifier entry (a class, an operation or a rework
// entry), called by KLASS_TP through the request protocol with the SPRAV buffer prepared.
#pragma once

void U_KLASSTP();

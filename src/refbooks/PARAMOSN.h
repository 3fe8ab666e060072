// PARAMOSN: the tooling parameters book (SPRAV rows of kind 17: name, designation, unit).
// Called by the host without arguments; GLOBALREQUEST 4 opens it for selection.
#pragma once

void PARAMOSN();

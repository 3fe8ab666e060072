// KLASS_TP: the exported tree of the process and operation classifier (SPRAV rows of kind 1:
// classes, their operations, and the flat list of rework entries). Called by the host
// without arguments; GLOBALREQUEST 4 opens it to choose an operation into the SPRAV buffer.
#pragma once

void KLASS_TP();

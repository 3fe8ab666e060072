// TIPKTS: the exported book of part and assembly types (SPRAV rows of kind 15: designation,
// order number, colour; three built-in types marked by a code). Called by the host without
// arguments; GLOBALREQUEST 4 opens it for selection.
#pragma once

void TIPKTS();

// PRICHINA: the exported book of change reasons (SPRAV rows of kind 3: a two-character code
// and a name). Called by the host without arguments; GLOBALREQUEST 4 opens it for selection,
// where it has no Select button and Exit answers 2.
#pragma once

void PRICHINA();

// TARIF_NEW: the exported tariff grid (SPRAV rows of kind 36: grid number, grade, tariff).
// Called by the host without arguments; GLOBALREQUEST 4 opens it for selection.
#pragma once

void TARIF_NEW();

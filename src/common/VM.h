// VM, window "Перечень машин": the aircraft picker over the machines (MODUL) of one assembly
// object; called by the host and by the host's RAS_FACT dialog. One machine comes back in
// SN_MD, ID_MODUL and IDKTS, several marked ones in FILPROM; the object is remembered in
// .\KONVEER.INI [NASGR] IDKTS.
#pragma once

#include <cstdint>

// `idkts` 0: the object of .\KONVEER.INI (0 when missing or not a number). "Выбор" answers
// GLOBALRESPONSE 1 and needs GLOBALREQUEST 4; every other way out answers 2.
void VM(std::int32_t idkts = 0);

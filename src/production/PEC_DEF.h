// PEC_DEF: the statement of the operation card's kit ("Обеспеченность ДСЕ на ..."): the rows
// the kit holds now, grouped by part type, one row per tick of the progress window, then the
// print preview and, when the user accepts it, the printer. Called by the card on its thread.
#pragma once

namespace production {
inline constexpr const char* kStatementProcedure = "PEC_DEF";
}  // namespace production

void PEC_DEF();

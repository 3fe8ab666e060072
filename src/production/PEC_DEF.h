// PEC_DEF: the statement of the operation card's kit ("Обеспеченность ДСЕ на ..."): the rows
// the kit holds now, grouped by part type, one row per tick of the progress window, then the
// print preview and, when the user accepts it, the printer. Called by the card on its thread.
#pragma once

#include "runtime/report/Pages.h"

#include <optional>

namespace production {
inline constexpr const char* kStatementProcedure = "PEC_DEF";
// The pages of the last statement built on this thread (empty before one, and after a
// cancel or an empty kit): what the preview showed.
const std::optional<rpt::Pages>& lastStatement();
}  // namespace production

void PEC_DEF();

// The module links RELGR (prefix GR): structure links (PRIZ_GR null, parent to child) and
// critical points of the assembly schedule (PRIZ_GR 1, predecessor to successor).
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef RELGR;
}  // namespace db

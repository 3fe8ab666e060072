// The production-stop factors FACTOR (prefix FAC): one row per stop registered on a module
// (PRIZ 2, ID_COMP a MODUL id) or on a work item (PRIZ 3, ID_COMP a UMASS id), open while
// DATU is null. Ids come from the sequence S_FACTOR.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef FACTOR;
}  // namespace db

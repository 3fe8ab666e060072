// The employees and outside mail contacts SOTR (prefix SOT); ID_ROLE, when set, is the
// user group of an employee who uses the system.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef SOTR;
}  // namespace db

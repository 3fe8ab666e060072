// The work items UMASS (prefix UMS): one operation of a module in production, with its
// executor, master, controller and their fact dates.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef UMASS;
}  // namespace db

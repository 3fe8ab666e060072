// The lots of the store PARTIA (prefix PRT): what is left of a lot in a warehouse.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef PARTIA;
}  // namespace db

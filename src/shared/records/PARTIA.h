// PARTIA: the lots received, one row per lot of a part in a warehouse.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef PARTIA;
}  // namespace db

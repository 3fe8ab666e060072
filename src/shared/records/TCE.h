// The item master TCE (prefix TCE) of the outside product-data system, loaded by others and
// only read here; the look-up pages through it by item id and revision.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef TCE;
}  // namespace db

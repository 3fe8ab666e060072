// COORD (prefix CR): outside values (units, types as other systems write them) matched to
// SPRAV rows; a value is matched within a kind through the kind of the row it points to.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef COORD;
}  // namespace db

// The store issues RASXOD (prefix RSX): a quantity of a part issued from a lot, to a work
// item or outside production.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef RASXOD;
}  // namespace db

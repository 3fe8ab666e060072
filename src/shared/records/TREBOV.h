// TREBOV: the requirements of the work items: a part needed in a quantity.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef TREBOV;
}  // namespace db

// The subdivisions PERSLUG (prefix PS), by class and number.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef PERSLUG;
}  // namespace db

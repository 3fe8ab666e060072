// The brigade RZ (prefix RZ) of a work item: its members and their hours.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef RZ;
}  // namespace db

// Rows that refer to KTS rows: DEFECT (prefix DEF). The delete rule of KTS walks them
// through their foreign key; the database refuses a delete they hold.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef DEFECT;
}  // namespace db

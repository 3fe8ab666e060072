// Rows that refer to SPRAV rows: SIGNALS (prefix SIG) and ZAKAZ (prefix ZAK). The delete
// rule of SPRAV walks them through their foreign keys; the database refuses a delete they hold.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef SIGNALS;
extern const rt::TableDef ZAKAZ;
}  // namespace db

// Files attached to rows of other tables FILEESK (prefix FLE). The file lies in the
// graphics folder under the name ID_FLE.EXT; TXTF is the shown document name.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef FILEESK;
}  // namespace db

// The sketch nodes ESKIZ (prefix ESK): a process-tree node of kind 8 and the code of the
// sheet its elements are printed on; the elements are FILEESK rows of owner kind 2.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef ESKIZ;
}  // namespace db

// The operations of the technology OPER (prefix OPE), each on its process-tree node.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef OPER;
}  // namespace db

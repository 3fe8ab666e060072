// The processes of the technology TEXPR (prefix TEX), each on its process-tree node.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef TEXPR;
}  // namespace db

// Parts, assemblies, technological objects and auxiliary materials KTS (prefix KTS), and
// the second buffer AKTS (prefix AKS) for a row needed beside the current one.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef KTS;
extern const rt::TableDef AKTS;
}  // namespace db

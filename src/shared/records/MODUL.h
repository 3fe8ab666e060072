// Aircraft, projects and assembly modules MODUL (prefix MDL), told apart by TIP_MDL:
// 10 aircraft, 100 archived, -10/-100 projects, 2..5 work modules, 8 kits.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef MODUL;
}  // namespace db

// The universal reference table SPRAV (prefix SPR) and its second buffer ASPRAV (prefix ASP).
// A row's kind PRIZ_SPR tells what it is: units of measure, resources, user groups, rights...
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef SPRAV;
extern const rt::TableDef ASPRAV;
}  // namespace db

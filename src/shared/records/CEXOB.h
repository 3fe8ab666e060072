// The members of templates and analogue groups CEXOB (prefix COB): a SPRAV row (the template
// or group, ID_SPR) and a tooling position (ID_OB), one row per pair.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef CEXOB;
}  // namespace db

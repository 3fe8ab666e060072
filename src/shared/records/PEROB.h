// The tooling of the technology PEROB (prefix PER): the position (ID_OB) used at a node of
// kind 7 (ID_RTP) and its quantity KOL_POB.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef PEROB;
}  // namespace db

// The nodes of the technological process tree RELTP (prefix RTP): parent ID_ROD, kind PRIZ
// (2 process, 5 operation, 9 transition, 6 materials, 7 tooling, 8 sketch; > 0 a live node).
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef RELTP;
}  // namespace db

// The plant's work calendar KALEN (prefix KAL): one row per date that differs from the
// standard week. The second subdivision's dates are stored shifted back by 40000 days.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef KALEN;
}  // namespace db

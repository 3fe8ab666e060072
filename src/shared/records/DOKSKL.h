// DOKSKL: the receipt documents of the lots.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef DOKSKL;
}  // namespace db

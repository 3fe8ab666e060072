// KTS_IZD (prefix KIZ): the products (kind-12 SPRAV rows) that an object enters.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef KTS_IZD;
}  // namespace db

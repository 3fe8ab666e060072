// The site-wide settings NASTR (prefix NAS): one value VAL per parameter name PARAM.
// Also taken as a two-column pass-through buffer (a short text, then a longer one).
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef NASTR;
}  // namespace db

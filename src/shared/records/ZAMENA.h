// The replacements of objects ZAMENA (prefix ZAM): an object, the object that replaces it
// and the basis document.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef ZAMENA;
}  // namespace db

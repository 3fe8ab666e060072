// The phrase book TERM (prefix TER): a user's standard phrases, owner SOT_TRM (an ID_SOTR)
// and text TXT_TRM. No key of its own: a phrase is told apart by its owner and text.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef TERM;
}  // namespace db

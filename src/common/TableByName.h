// A table of this thread's dictionary by its name, the pass-through tables included: for the
// procedures that name tables in lists of their own (the phrase book's opening, REOPEN), so
// that a name the dictionary does not hold yet is passed over instead of stopping them.
#pragma once

#include "runtime/db/TableDef.h"

#include <string_view>
#include <vector>

namespace common {

// The definition of that name (without case); nullptr when the dictionary has none.
const rt::TableDef* tableByName(std::string_view name);

// The definitions of those names that the dictionary holds, in the names' order.
std::vector<const rt::TableDef*> tablesByName(const std::vector<std::string_view>& names);

}  // namespace common

// Every table of the data dictionary in one list, for the schema checks and for code that
// must find a table by name (the pass-through tables are not among them).
#pragma once

#include "runtime/db/TableDef.h"

#include <string_view>
#include <vector>

namespace db {

// In declaration order; second buffers (ASPRAV, AKTS, COMMENTS) included.
const std::vector<const rt::TableDef*>& allTables();
// By record name ("SPRAV", "ASPRAV"), case-insensitive; nullptr when unknown.
const rt::TableDef* findTable(std::string_view name);

}  // namespace db

// The part requirements TREBOV (prefix TRB) of work items: required and kitted quantities.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef TREBOV;
}  // namespace db

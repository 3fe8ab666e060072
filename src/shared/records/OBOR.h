// The tooling positions OBOR (prefix OBO) of the tooling catalogue, each under a class
// (a SPRAV row); unset flags and empty optional texts are stored as null.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef OBOR;
}  // namespace db

// The parameter values of tooling positions PARAMOSN (prefix PRO): one value per position
// (an OBOR row) and parameter (a kind-17 SPRAV row).
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef PARAMOSN;
}  // namespace db

// REKVIZIT: the requisites of a lot (passport, board number, shelf life, ...).
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef REKVIZIT;
}  // namespace db

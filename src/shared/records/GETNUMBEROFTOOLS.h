// GETNUMBEROFTOOLS (prefix GTO): the pass-through table of the accounting database's stock,
// on an attachment of its own (rt::Table::setConnection). A statement's rows come back with
// the position id and the number of tools as the first two columns.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef GETNUMBEROFTOOLS;
}  // namespace db

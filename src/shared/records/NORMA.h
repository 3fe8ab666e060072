// The specialities NORMA (prefix NRM) a norm node of the technology asks for.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef NORMA;
}  // namespace db

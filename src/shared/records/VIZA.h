// VIZA (prefix VIZ): the signature slots of documents, one per signing position that is to
// sign; ID_SOTR stays null until the slot is signed. Read and renamed by the signing-positions
// windows, never created by them.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef VIZA;
}  // namespace db

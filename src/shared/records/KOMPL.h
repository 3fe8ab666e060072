// The kit rows KOMPL (prefix KOM): the object (ID_KTS) used at a node of the technology
// (ID_RTP), the assembly it enters (ID_SPEC), its quantity and place in the kit.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef KOMPL;
}  // namespace db

// RELGR's columns and keys. A link has no id of its own: it is read by either end.
#include "shared/records/RELGR.h"

namespace db {

using rt::FieldType;

const rt::TableDef RELGR{
    "RELGR", "GR", "",
    {
        {"ID_MDL", FieldType::Long},   // parent, or predecessor
        {"ID_CMDL", FieldType::Long},  // child, or successor
        {"PRIZ_GR", FieldType::Byte},  // null structure, 1 critical point
    },
    {
        {"K_MDL", {"ID_MDL", "ID_CMDL"}, false, false, "I_RELGR_MDL", ""},
        {"K_CMDL", {"ID_CMDL", "ID_MDL"}, false, false, "I_RELGR_CMDL", ""},
    },
};

}  // namespace db

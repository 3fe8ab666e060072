// DEFECT's columns and keys: an id and the KTS row referred to.
#include "shared/records/DEFECT.h"

namespace db {

using rt::FieldType;

const rt::TableDef DEFECT{
    "DEFECT", "DEF", "",
    {
        {"ID_DEF", FieldType::Long},
        {"ID_KTS", FieldType::Long},
    },
    {
        {"PK_DEFECT", {"ID_DEF"}, true, true, "PK_DEFECT", ""},
        {"FK_DEFECT_RELATIONS_KTS", {"ID_KTS"}, false, false, "FK_DEFECT_RELATIONS_KTS", ""},
    },
};

}  // namespace db

// PARAMOSN's columns and key: a position has one value per parameter.
#include "shared/records/PARAMOSN.h"

namespace db {

using rt::FieldType;

const rt::TableDef PARAMOSN{
    "PARAMOSN", "PRO", "",
    {
        {"ID_OB", FieldType::Long},
        {"ID_PAROB", FieldType::Long},
        {"PRVAL", FieldType::String, 50},
    },
    {
        {"PK_PARAMOSN", {"ID_OB", "ID_PAROB"}, true, true, "PK_PARAMOSN", "PK_PARAMOSN_DESC"},
    },
};

}  // namespace db

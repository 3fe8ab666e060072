// VIZA's columns and keys: a row key of its own, the signing position, the name, the signer.
#include "shared/records/VIZA.h"

namespace db {

using rt::FieldType;

const rt::TableDef VIZA{
    "VIZA", "VIZ", "",
    {
        {"ID_ROW", FieldType::Long},
        {"ID_VIZ", FieldType::Long},    // the signing position (SPRAV, kind 16)
        {"NM_VIZ", FieldType::String, 30},
        {"ID_SOTR", FieldType::Long},   // who signed; null while unsigned
    },
    {
        {"PrimaryKey", {"ID_ROW"}, true, true, "PK_VIZA", ""},
        {"I_ID_VIZ", {"ID_VIZ", "ID_ROW"}, false, false, "I_VIZA_ID_VIZ", ""},
    },
};

}  // namespace db

// RZ's columns and keys.
#include "shared/records/RZ.h"

namespace db {

using rt::FieldType;

const rt::TableDef RZ{
    "RZ", "RZ", "",
    {
        {"ID_UMS", FieldType::Long},
        {"ID_SOTR", FieldType::Long},
        {"TRUD", FieldType::Decimal, 9, 3},     // hours
    },
    {
        {"K_UMS", {"ID_UMS"}, false, true, "I_RZ_UMS", ""},
    },
};

}  // namespace db

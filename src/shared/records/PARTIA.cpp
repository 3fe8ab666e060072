// PARTIA's columns and keys.
#include "shared/records/PARTIA.h"

namespace db {

using rt::FieldType;

const rt::TableDef PARTIA{
    "PARTIA", "PRT", "",
    {
        {"ID_PART", FieldType::Long},
        {"ID_KTS", FieldType::Long},
        {"NSKL", FieldType::Long},                // warehouse
        {"KOL_OST", FieldType::Decimal, 15, 5},   // left
        {"SN_SAM", FieldType::Long},              // kept for this aircraft serial, 0 none
    },
    {
        {"PK_PARTIA", {"ID_PART"}, true, true, "PK_PARTIA", ""},
        {"K_KTS", {"ID_KTS", "NSKL"}, false, false, "I_PARTIA_KTS", ""},
    },
};

}  // namespace db

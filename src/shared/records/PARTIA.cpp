// PARTIA's columns and keys. The lots of one part page by lot id through the part-led key.
#include "shared/records/PARTIA.h"

namespace db {

using rt::FieldType;

const rt::TableDef PARTIA{
    "PARTIA", "PRT", "",
    {
        {"ID_PART", FieldType::Long},
        {"ID_KTS", FieldType::Long},           // the part
        {"ID_DOKPDO", FieldType::Long},        // the receipt document
        {"KOL_PART", FieldType::Decimal, 9, 3},  // received
        {"KOLBR", FieldType::Decimal, 9, 3},   // rejected
        {"NSKL", FieldType::Long},             // the warehouse, a SPRAV row
        {"PRIZ", FieldType::Short},            // 1 an inventory lot, null a receipt
        {"ID_KONTR", FieldType::Long},         // the inspector, null while not inspected
        {"DAT_KONTR", FieldType::Date},
    },
    {
        {"PK_PARTIA", {"ID_PART"}, true, true, "PK_PARTIA", ""},
        {"K_KTS", {"ID_KTS", "ID_PART"}, false, false, "I_PARTIA_KTS", "I_PARTIA_KTS_DESC"},
    },
};

}  // namespace db

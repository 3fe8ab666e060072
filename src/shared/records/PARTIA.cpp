// PARTIA's columns and keys. A lot is kept either with what is left of it (KOL_OST, for an
// aircraft SN_SAM) or with its receipt (document, quantities, inspection); the lots of one
// part page by lot id through the part-led key K_KTS_PART.
#include "shared/records/PARTIA.h"

namespace db {

using rt::FieldType;

const rt::TableDef PARTIA{
    "PARTIA", "PRT", "",
    {
        {"ID_PART", FieldType::Long},
        {"ID_KTS", FieldType::Long},              // the part
        {"NSKL", FieldType::Long},                // the warehouse
        {"KOL_OST", FieldType::Decimal, 15, 5},   // left
        {"SN_SAM", FieldType::Long},              // kept for this aircraft serial, 0 none
        {"ID_DOKPDO", FieldType::Long},           // the receipt document
        {"KOL_PART", FieldType::Decimal, 9, 3},   // received
        {"KOLBR", FieldType::Decimal, 9, 3},      // rejected
        {"PRIZ", FieldType::Short},               // 1 an inventory lot, null a receipt
        {"ID_KONTR", FieldType::Long},            // the inspector, null while not inspected
        {"DAT_KONTR", FieldType::Date},
    },
    {
        {"PK_PARTIA", {"ID_PART"}, true, true, "PK_PARTIA", ""},
        {"K_KTS", {"ID_KTS", "NSKL"}, false, false, "I_PARTIA_KTS", ""},
        {"K_KTS_PART", {"ID_KTS", "ID_PART"}, false, false, "I_PARTIA_KTS_PART", "I_PARTIA_KTS_PART_DESC"},
    },
};

}  // namespace db

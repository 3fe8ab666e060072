// KOMPL's columns and keys: a kit row per node, found by its object or by its assembly.
#include "shared/records/KOMPL.h"

namespace db {

using rt::FieldType;

const rt::TableDef KOMPL{
    "KOMPL", "KOM", "",
    {
        {"ID_RTP", FieldType::Long},
        {"ID_KTS", FieldType::Long},
        {"ID_SPEC", FieldType::Long},           // the assembly; it may have no KTS row
        {"KOL_KK", FieldType::Decimal, 15, 5},  // quantity
        {"POZ_KTS", FieldType::Short},          // position in the kit, 0 none
        {"PRIZ_KK", FieldType::Short},          // kind of the row; 0 from the books
    },
    {
        {"PK_KOMPL", {"ID_RTP"}, true, true, "PK_KOMPL", ""},
        {"K_KTS", {"ID_KTS", "ID_RTP"}, false, false, "I_KOMPL_KTS", ""},
    },
};

}  // namespace db

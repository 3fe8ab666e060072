// TREBOV's columns and keys.
#include "shared/records/TREBOV.h"

namespace db {

using rt::FieldType;

// Defines two keys over the same pair of columns in opposite order: K_UMS leads with the work item
// to reach its parts, K_KTS with the part to reach the work items that require it.
const rt::TableDef TREBOV{
    "TREBOV", "TRB", "",
    {
        {"ID_UMS", FieldType::Long},
        {"ID_KTS", FieldType::Long},
        {"KOL_TREB", FieldType::Decimal, 15, 5},  // required
        {"KOL_SKOM", FieldType::Decimal, 15, 5},  // kitted
        {"DATAP", FieldType::Date},
        {"STAT", FieldType::Short},               // 2 and above: closed
        {"PR_OB", FieldType::Short},
    },
    {
        {"K_UMS", {"ID_UMS", "ID_KTS"}, false, true, "I_TREBOV_UMS", ""},
        {"K_KTS", {"ID_KTS", "ID_UMS"}, false, false, "I_TREBOV_KTS", ""},
    },
};

}  // namespace db

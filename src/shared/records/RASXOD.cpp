// RASXOD's columns and keys: issues are read by lot, by work item and by the part they count
// for, the last both ways.
#include "shared/records/RASXOD.h"

namespace db {

using rt::FieldType;

const rt::TableDef RASXOD{
    "RASXOD", "RSX", "",
    {
        {"ID_RAS", FieldType::Long},
        {"ID_PART", FieldType::Long},          // the lot
        {"ID_KTS", FieldType::Long},           // the part required
        {"ID_KTS_POST", FieldType::Long},      // the part delivered in its place
        {"ID_UMS", FieldType::Long},           // the work item, 0 outside production
        {"KOL_VYD", FieldType::Decimal, 9, 3},
        {"VYDKTO", FieldType::Long},           // who issued; null while not issued
        {"VYDKOMU", FieldType::Long},
        {"DATVYD", FieldType::Date},
        {"NAIMD", FieldType::String, 50},
        {"NSKL", FieldType::Long},             // warehouse
        {"ID_KTS_FOR", FieldType::Long},       // kept by trigger: the part the issue counts for
    },
    {
        {"K_ID_RAS", {"ID_RAS"}, true, true, "K_ID_RAS", ""},
        {"K_PART", {"ID_PART"}, false, false, "I_RASXOD_PART", ""},
        {"K_UMS", {"ID_UMS", "ID_KTS"}, false, false, "I_RASXOD_UMS", ""},
        {"K_FOR", {"ID_KTS_FOR", "ID_RAS"}, false, false, "I_RASXOD_FOR", "I_RASXOD_FOR_DESC"},
    },
};

}  // namespace db

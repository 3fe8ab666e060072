// RASXOD's columns and its key.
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
    },
    {
        {"K_ID_RAS", {"ID_RAS"}, true, true, "K_ID_RAS", ""},
    },
};

}  // namespace db

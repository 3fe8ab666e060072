// FACTOR's columns in table order (inserts list values in this order) and its keys.
#include "shared/records/FACTOR.h"

namespace db {

using rt::FieldType;

const rt::TableDef FACTOR{
    "FACTOR", "FAC", "",
    {
        {"RESERV", FieldType::Long},   // always null: kept for the column order of inserts
        {"PRIZ", FieldType::Short},    // 2 a module, 3 a work item
        {"ID_COMP", FieldType::Long},  // the module or work item
        {"ID_SPR", FieldType::Long},   // the reason (a SPRAV row)
        {"USER_ID", FieldType::Long},  // who registered the stop
        {"DATZ", FieldType::Date},     // stop date
        {"TIMV", FieldType::Long},     // stop time, minutes after midnight
        {"DATU", FieldType::Date},     // removal date, null while open
        {"TIMU", FieldType::Long},     // removal time, minutes after midnight
        {"USERU", FieldType::Long},    // who removed it
        {"STATUS", FieldType::Short},  // level of notice
        {"PLDAT", FieldType::Date},    // planned removal date
        {"ID_FAC", FieldType::Long},
    },
    {
        {"PK_FACTOR", {"ID_FAC"}, true, true, "PK_FACTOR", "PK_FACTOR_DESC"},
        {"K_COMP", {"ID_COMP", "PRIZ", "ID_FAC"}, false, false, "I_FACTOR_COMP",
         "I_FACTOR_COMP_DESC"},
    },
};

}  // namespace db

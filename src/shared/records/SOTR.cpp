// SOTR's columns and keys. Pickers and address books page through it by surname, first
// name, patronymic and id, both ways.
#include "shared/records/SOTR.h"

namespace db {

using rt::FieldType;

const rt::TableDef SOTR{
    "SOTR", "SOT", "",
    {
        {"ID_SOTR", FieldType::Long},
        {"FAMILY", FieldType::String, 30},
        {"NAME", FieldType::String, 30},
        {"OTCH", FieldType::String, 30},
        {"DAT_UV", FieldType::Date},    // dismissal date; null while employed
        {"ID_SLUG", FieldType::Long},   // subdivision, or a contact's supplier
        {"ID_SPEC", FieldType::Long},   // speciality
        {"ID_SOPL", FieldType::Long},
        {"TAB", FieldType::Long},       // personnel number
        {"ID_ROLE", FieldType::Long},   // user group (a kind-9 SPRAV row); null: not a user
        {"PAS_KEM", FieldType::String, 40},  // e-mail address
        {"ADRES", FieldType::String, 300},
        {"USER_ID", FieldType::Long},
        {"DATZ", FieldType::Date},
    },
    {
        {"PK_SOTR", {"ID_SOTR"}, true, true, "PK_SOTR", "PK_SOTR_DESC"},
        {"K_FIO", {"FAMILY", "NAME", "OTCH", "ID_SOTR"}, false, false, "I_SOTR_FIO",
         "I_SOTR_FIO_DESC"},
    },
};

}  // namespace db

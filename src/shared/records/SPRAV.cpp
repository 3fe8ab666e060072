// SPRAV's columns in record order and its keys. ASPRAV reads the same table through a
// buffer of its own, with the same columns and keys.
#include "shared/records/SPRAV.h"

namespace db {
namespace {

using rt::FieldType;

std::vector<rt::FieldDef> spravFields()
{
    return {
        {"ID_SPR", FieldType::Long},
        {"ID_SPAR", FieldType::Long},
        {"PRIZ_SPR", FieldType::Short},
        {"KLASS_SPR", FieldType::Short},
        {"S_NAME", FieldType::String, 30},
        {"L_NAME", FieldType::String, 130},
        {"KOD_SPR", FieldType::Long},
        {"USER_ID", FieldType::Long},  // employee who saved the row
        {"DATZ", FieldType::Date},     // day of the save
    };
}

// Only the primary key is unique: every other order groups rows (rights rows share kind,
// parent and group; unnamed rows share empty names), and the forms test names themselves.
// The id closes the orders that lists page through, so that a page boundary is exact.
std::vector<rt::KeyDef> spravKeys()
{
    return {
        {"PrimaryKey", {"ID_SPR"}, true, true, "PK_SPRAV", "PK_SPRAV_DESC"},
        {"I_PAR_SNAME", {"ID_SPAR", "S_NAME", "ID_SPR"}, false, false, "I_PAR_SNAME", ""},
        {"I_PR_SNAME", {"PRIZ_SPR", "S_NAME", "ID_SPR"}, false, false, "I_PR_SNAME",
         "I_PR_SNAME_DESC"},
        {"KKOD", {"PRIZ_SPR", "KOD_SPR", "ID_SPR"}, false, false, "I_SPR_KKOD", ""},
        {"ID_SPAR_L_NAME_Key", {"ID_SPAR", "L_NAME", "ID_SPR"}, false, false,
         "I_SPR_ID_SPAR_L_NAME", ""},
        {"I_PR_LNAME", {"PRIZ_SPR", "L_NAME", "ID_SPR"}, false, false, "I_PR_LNAME", ""},
        {"KSNAME", {"S_NAME", "ID_SPR"}, false, false, "I_SPR_KSNAME", ""},
        // The signing order; its twin reads one document type's positions in that order.
        {"KKLAS", {"KLASS_SPR", "ID_SPR"}, false, false, "I_SPR_KKLAS", ""},
        {"KPARKLAS", {"PRIZ_SPR", "ID_SPAR", "KLASS_SPR", "ID_SPR"}, false, false,
         "I_SPR_PAR_KLASS", "I_SPR_PAR_KLASS_DESC"},
    };
}

}  // namespace

const rt::TableDef SPRAV{"SPRAV", "SPR", "", spravFields(), spravKeys()};
const rt::TableDef ASPRAV{"ASPRAV", "ASP", "SPRAV", spravFields(), spravKeys()};

}  // namespace db

// KTS's columns and keys. Lists page by name or by designation, both ways, over all rows or
// over the rows of one type; the type-led orders let a page of one type read only its rows.
#include "shared/records/KTS.h"

namespace db {
namespace {

using rt::FieldType;

std::vector<rt::FieldDef> ktsFields()
{
    return {
        {"ID_KTS", FieldType::Long},
        {"ID_TIP", FieldType::Long},           // type: a SPRAV row of kind 15, 11 or 22
        {"NAME_KTS", FieldType::String, 240},
        {"OBOZN", FieldType::String, 60},      // designation
        {"VARIANT", FieldType::String, 32},    // revision; a material's marks
        {"ID_EDI", FieldType::Long},           // unit of measure: a kind-2 SPRAV row
        {"CODE_KTS", FieldType::String, 32},   // code in the outside item master
        {"PAS_KTS", FieldType::Short},         // 1 passportised (restricted); null otherwise
        {"CUSTR", FieldType::Byte},            // source: 0 undefined, 1 our own, 2 supply system
        {"ID_SLUG", FieldType::Long},
        {"POST_KTS", FieldType::String, 5},    // category
        {"FACTORY", FieldType::Byte},          // 1 bought separately; null otherwise
        {"MDM_KAT", FieldType::Long},          // nomenclature code
        {"MDM_MTR", FieldType::Long},          // material code
        {"USER_ID", FieldType::Long},
        {"DATZ", FieldType::Date},
    };
}

std::vector<rt::KeyDef> ktsKeys()
{
    return {
        {"PK_KTS", {"ID_KTS"}, true, true, "PK_KTS", "PK_NEG"},
        {"PK_NEG", {"-ID_KTS"}, true, false, "PK_NEG", "PK_KTS"},
        {"KNAME", {"NAME_KTS", "OBOZN", "ID_KTS"}, false, false, "I_KTS_KNAME",
         "I_KTS_KNAME_DESC"},
        {"KOBOZ", {"OBOZN", "ID_KTS"}, false, false, "I_KTS_KOBOZ", "I_KTS_KOBOZ_DESC"},
        {"KNAME_TIP", {"ID_TIP", "NAME_KTS", "OBOZN", "ID_KTS"}, false, false,
         "I_KTS_TIP_KNAME", "I_KTS_TIP_KNAME_DESC"},
        {"KOBOZ_TIP", {"ID_TIP", "OBOZN", "ID_KTS"}, false, false, "I_KTS_TIP_KOBOZ",
         "I_KTS_TIP_KOBOZ_DESC"},
    };
}

}  // namespace

const rt::TableDef KTS{"KTS", "KTS", "", ktsFields(), ktsKeys()};
const rt::TableDef AKTS{"AKTS", "AKS", "KTS", ktsFields(), ktsKeys()};

}  // namespace db

// OBOR's columns and keys.
#include "shared/records/OBOR.h"

namespace db {

using rt::FieldType;

const rt::TableDef OBOR{
    "OBOR", "OBO", "",
    {
        {"ID_OB", FieldType::Long},
        {"ID_KLAS", FieldType::Long},       // class: a SPRAV row
        {"NM_OB", FieldType::String, 150},
        {"SHI", FieldType::String, 30},     // drawing code
        {"GOST", FieldType::String, 30},    // standard
        {"NAZN", FieldType::String, 150},   // purpose
        {"PAS_OB", FieldType::Byte},        // 1 restricted
        {"PROV", FieldType::Byte},          // 1 not issued
        {"TYPIC", FieldType::Byte},         // null typical, 1 not
        {"ID_EDI", FieldType::Long},        // unit of measure
        {"EXT", FieldType::String, 4},      // extension of the position's sketch file
        {"USER_ID", FieldType::Long},
        {"DATZ", FieldType::Date},
        {"UNM", FieldType::String, 150},    // NM_OB in upper case, kept by the database
        {"USHI", FieldType::String, 30},    // SHI in upper case, kept by the database
    },
    {
        {"PrimaryKey", {"ID_OB"}, true, true, "PK_OBOR", "PK_OBOR_DESC"},
        {"ID_KLAS", {"ID_KLAS", "ID_OB"}, false, false, "I_OBOR_KLAS", ""},
    },
};

}  // namespace db

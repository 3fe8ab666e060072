// VOBOR's columns in the view's order and its two orders.
#include "shared/records/VOBOR.h"

namespace db {

using rt::FieldType;

const rt::TableDef VOBOR{
    "VOBOR", "VOB", "",
    {
        {"PRIZ", FieldType::Short},         // kind of the class row (8 tooling)
        {"NM", FieldType::String, 150},
        {"SHIF", FieldType::String, 30},    // drawing code
        {"GOS", FieldType::String, 30},     // standard
        {"NAZ", FieldType::String, 150},    // purpose
        {"TIP", FieldType::Long},           // the class
        {"IDOB", FieldType::Long},          // the position
        {"PROV", FieldType::Short},         // not issued
        {"PAS", FieldType::Short},          // restricted
        {"EXT", FieldType::String, 4},      // sketch file extension
        {"TYPIC", FieldType::Byte},         // 0 typical, 1 not
        {"EDI", FieldType::String, 30},     // unit's name
        {"UPKL", FieldType::Long},          // top class
        {"UNM", FieldType::String, 150},    // NM in upper case
        {"USHI", FieldType::String, 30},    // SHIF in upper case
    },
    {
        {"PK_VOBOR", {"IDOB"}, true, true, "PK_OBOR", "PK_OBOR_DESC"},
        {"KOB", {"SHIF", "GOS", "NM", "IDOB"}, false, false, "I_OBOR_KOB", "I_OBOR_KOB_DESC"},
        {"KNM", {"UNM", "USHI", "IDOB"}, false, false, "I_OBOR_KNM", "I_OBOR_KNM_DESC"},
    },
};

}  // namespace db

// KALEN's columns and key: the date is the key.
#include "shared/records/KALEN.h"

namespace db {

using rt::FieldType;

const rt::TableDef KALEN{
    "KALEN", "KAL", "",
    {
        {"DAT", FieldType::Date},
        {"TIP_DN", FieldType::Byte},      // 1 day off; null or 0 a working day
        {"PRIM", FieldType::String, 50},  // comment
        {"MIN_RAB", FieldType::Short},    // working minutes; 0 the standard 480
    },
    {
        {"PK_KALEN", {"DAT"}, true, true, "PK_KALEN", "PK_KALEN_DESC"},
    },
};

}  // namespace db

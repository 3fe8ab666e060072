// NASTR's columns and key: the parameter name is the key.
#include "shared/records/NASTR.h"

namespace db {

using rt::FieldType;

const rt::TableDef NASTR{
    "NASTR", "NAS", "",
    {
        {"PARAM", FieldType::String, 30},
        {"VAL", FieldType::String, 250},
    },
    {
        {"PK_NASTR", {"PARAM"}, true, true, "PK_NASTR", ""},
    },
};

}  // namespace db

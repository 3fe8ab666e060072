// ZAMENA's columns and its key, which orders an object's replacements.
#include "shared/records/ZAMENA.h"

namespace db {

using rt::FieldType;

const rt::TableDef ZAMENA{
    "ZAMENA", "ZAM", "",
    {
        {"ID_KTS", FieldType::Long},  // the object replaced
        {"ID_ZAM", FieldType::Long},  // the replacing object
        {"ID_DOK", FieldType::Long},  // the basis document
    },
    {
        {"PK_ZAMENA", {"ID_KTS", "ID_ZAM", "ID_DOK"}, true, true, "PK_ZAMENA", ""},
    },
};

}  // namespace db

// COORD's columns. A correspondence has no key of its own.
#include "shared/records/COORD.h"

namespace db {

using rt::FieldType;

const rt::TableDef COORD{
    "COORD", "CR", "",
    {
        {"ID_SPR", FieldType::Long},
        {"VAL_CR", FieldType::String, 100},  // stored without trailing blanks
    },
    {
        {"K_SPR", {"ID_SPR"}, false, false, "I_COORD_SPR", ""},
    },
};

}  // namespace db

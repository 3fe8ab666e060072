// PERSLUG's columns and keys.
#include "shared/records/PERSLUG.h"

namespace db {

using rt::FieldType;

// Describes PERSLUG to the table layer: ID_SPR identifies a row, while K_NOMER orders by class,
// then number, with ID_SPR separating equal numbers. NOMER is text, so "10" sorts before "9".
const rt::TableDef PERSLUG{
    "PERSLUG", "PS", "",
    {
        {"ID_SPR", FieldType::Long},
        {"ID_SPAR", FieldType::Long},
        {"KLASS", FieldType::Short},
        {"TIP", FieldType::String, 30},
        {"NOMER", FieldType::String, 30},
        {"NAME", FieldType::String, 130},
    },
    {
        {"PK_PERSLUG", {"ID_SPR"}, true, true, "PK_PERSLUG", ""},
        {"K_NOMER", {"KLASS", "NOMER", "ID_SPR"}, false, false, "I_PERSLUG_NOMER", "I_PERSLUG_NOMER_DESC"},
    },
};

}  // namespace db

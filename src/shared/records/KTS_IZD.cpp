// KTS_IZD's columns and key.
#include "shared/records/KTS_IZD.h"

namespace db {

using rt::FieldType;

// Links objects to products many-to-many: the two-column primary key admits each pair once and
// leads by object.
const rt::TableDef KTS_IZD{
    "KTS_IZD", "KIZ", "",
    {
        {"ID_KTS", FieldType::Long},
        {"ID_IZD", FieldType::Long},
    },
    {
        {"PK_KTS_IZD", {"ID_KTS", "ID_IZD"}, true, true, "PK_KTS_IZD", ""},
    },
};

}  // namespace db

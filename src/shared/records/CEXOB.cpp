// CEXOB's columns and keys: by template or group, and by position.
#include "shared/records/CEXOB.h"

namespace db {

using rt::FieldType;

const rt::TableDef CEXOB{
    "CEXOB", "COB", "",
    {
        {"ID_SPR", FieldType::Long},
        {"ID_OB", FieldType::Long},
    },
    {
        {"PK_CEXOB", {"ID_SPR", "ID_OB"}, true, true, "PK_CEXOB", ""},
        {"K_OB", {"ID_OB", "ID_SPR"}, false, false, "I_CEXOB_OB", ""},
    },
};

}  // namespace db

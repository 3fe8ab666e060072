// PEROB's columns and keys: one row per node, found by node or by position.
#include "shared/records/PEROB.h"

namespace db {

using rt::FieldType;

const rt::TableDef PEROB{
    "PEROB", "PER", "",
    {
        {"ID_RTP", FieldType::Long},
        {"ID_OB", FieldType::Long},
        {"KOL_POB", FieldType::Decimal, 15, 5},
    },
    {
        {"PK_PEROB", {"ID_RTP"}, true, true, "PK_PEROB", ""},
        {"K_OB", {"ID_OB", "ID_RTP"}, false, false, "I_PEROB_OB", ""},
    },
};

}  // namespace db

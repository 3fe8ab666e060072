// ESKIZ's columns and key: the node is the key.
#include "shared/records/ESKIZ.h"

namespace db {

using rt::FieldType;

const rt::TableDef ESKIZ{
    "ESKIZ", "ESK", "",
    {
        {"ID_RTP", FieldType::Long},
        {"FILES", FieldType::Short},  // sheet format: 0, 3, -3 A4 portrait; 1 A4 landscape; 2 A3
    },
    {
        {"PK_ESKIZ", {"ID_RTP"}, true, true, "PK_ESKIZ", "PK_ESKIZ_DESC"},
    },
};

}  // namespace db

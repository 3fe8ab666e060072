// RELTP's columns and keys: a node by its id, and the children of a node by kind.
#include "shared/records/RELTP.h"

namespace db {

using rt::FieldType;

const rt::TableDef RELTP{
    "RELTP", "RTP", "",
    {
        {"ID_RTP", FieldType::Long},
        {"ID_ROD", FieldType::Long},   // parent node
        {"PRIZ", FieldType::Short},    // kind
        {"ID_MTP", FieldType::Long},   // another node it refers to
    },
    {
        {"PK_RELTP", {"ID_RTP"}, true, true, "PK_RELTP", ""},
        {"K_ROD", {"ID_ROD", "PRIZ", "ID_RTP"}, false, false, "I_RELTP_ROD", ""},
    },
};

}  // namespace db

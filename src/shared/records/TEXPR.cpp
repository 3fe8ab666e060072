// TEXPR's columns and keys.
#include "shared/records/TEXPR.h"

namespace db {

using rt::FieldType;

const rt::TableDef TEXPR{
    "TEXPR", "TEX", "",
    {
        {"ID_TP", FieldType::Long},
        {"ID_RTP", FieldType::Long},
        {"NOM_TP", FieldType::String, 20},   // number text of the process
        {"NM_TP", FieldType::String, 150},
    },
    {
        {"PK_TEXPR", {"ID_TP"}, true, true, "PK_TEXPR", ""},
        {"K_RTP", {"ID_RTP"}, false, false, "I_TEXPR_RTP", ""},
    },
};

}  // namespace db

// OPER's columns and keys.
#include "shared/records/OPER.h"

namespace db {

using rt::FieldType;

const rt::TableDef OPER{
    "OPER", "OPE", "",
    {
        {"ID_OP", FieldType::Long},
        {"ID_RTP", FieldType::Long},
        {"OPER", FieldType::Real},              // operation number
        {"NM_OP", FieldType::String, 150},
        {"TNOR", FieldType::Decimal, 9, 3},     // technological time, hours
        {"PR_UCH", FieldType::Short},           // accounting mode
    },
    {
        {"PK_OPER", {"ID_OP"}, true, true, "PK_OPER", ""},
        {"K_RTP", {"ID_RTP"}, false, false, "I_OPER_RTP", ""},
    },
};

}  // namespace db

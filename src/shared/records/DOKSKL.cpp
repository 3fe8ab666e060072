// DOKSKL's columns and its key.
#include "shared/records/DOKSKL.h"

namespace db {

using rt::FieldType;

const rt::TableDef DOKSKL{
    "DOKSKL", "DSK", "",
    {
        {"ID_DOKPDO", FieldType::Long},
        {"SPR_ID_SPR", FieldType::Long},   // the supplier, a SPRAV row
        {"SPR_ID_SPR2", FieldType::Long},  // the document kind, a SPRAV row
        {"NUMPDO", FieldType::String, 20},
        {"USER_ID", FieldType::Long},      // the storekeeper who entered it
        {"DATZ", FieldType::Date},
        {"SN", FieldType::String, 30},     // the aircraft board number the receipt is for
    },
    {
        {"PK_DOKSKL", {"ID_DOKPDO"}, true, true, "PK_DOKSKL", ""},
    },
};

}  // namespace db

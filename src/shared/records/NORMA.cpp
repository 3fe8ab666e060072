// NORMA's columns and keys.
#include "shared/records/NORMA.h"

namespace db {

using rt::FieldType;

const rt::TableDef NORMA{
    "NORMA", "NRM", "",
    {
        {"ID_RTP", FieldType::Long},
        {"ID_SPEC", FieldType::Long},           // the speciality, a SPRAV row
    },
    {
        {"K_RTP", {"ID_RTP", "ID_SPEC"}, false, true, "I_NORMA_RTP", ""},
    },
};

}  // namespace db

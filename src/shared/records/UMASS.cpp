// UMASS's columns and keys. Work items are read by module or by kit statement, in the
// order of process and operation number.
#include "shared/records/UMASS.h"

namespace db {

using rt::FieldType;

const rt::TableDef UMASS{
    "UMASS", "UMS", "",
    {
        {"ID_UMS", FieldType::Long},
        {"ID_MDL", FieldType::Long},      // module
        {"ID_KIT", FieldType::Long},      // kit statement (a kind-8 module), 0 when none
        {"ID_RTP", FieldType::Long},      // the operation's node in the process tree
        {"ID_TP", FieldType::Long},       // the process
        {"NNTP", FieldType::Long},        // process number
        {"NNOP", FieldType::Real},        // operation number
        {"ID_TEXNOL", FieldType::Long},   // technology link, > 0 when from the technology
        {"ID_ISP", FieldType::Long},      // executor
        {"ID_MASTER", FieldType::Long},
        {"ID_KONTR", FieldType::Long},    // quality controller
        {"DAT_ISP", FieldType::Date},
        {"DAT_MASTER", FieldType::Date},
        {"DAT_KONTR", FieldType::Date},
        {"NOR_UMS", FieldType::Decimal, 12, 3},  // labour norm
        {"KOL_RAB", FieldType::Short},    // workers
        {"DATN", FieldType::Date},        // planned start
        {"TIMN", FieldType::Short},       // start time, minutes after midnight
        {"DATR", FieldType::Date},        // taken for kitting
    },
    {
        {"PK_UMASS", {"ID_UMS"}, true, true, "PK_UMASS", "PK_UMASS_DESC"},
        {"K_MDL", {"ID_MDL", "NNTP", "NNOP", "ID_UMS"}, false, false, "I_UMASS_MDL", ""},
        {"K_KIT", {"ID_KIT", "NNTP", "NNOP", "ID_UMS"}, false, false, "I_UMASS_KIT", ""},
    },
};

}  // namespace db

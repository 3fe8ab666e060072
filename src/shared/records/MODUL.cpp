// MODUL's columns and keys. The aircraft picker and the placement page through it by
// machine number; the schedule reads the modules of one assembly object.
#include "shared/records/MODUL.h"

namespace db {

using rt::FieldType;

const rt::TableDef MODUL{
    "MODUL", "MDL", "",
    {
        {"ID_MDL", FieldType::Long},
        {"TIP_MDL", FieldType::Short},
        {"NN_MDL", FieldType::String, 10},    // number of the module within its parent
        {"NM_MDL", FieldType::String, 240},
        {"SN_MDL", FieldType::String, 20},    // machine (serial) number
        {"OBOZ_MDL", FieldType::String, 32},  // designation
        {"OPIS_MDL", FieldType::String, 60},  // description
        {"NPASP", FieldType::Long},           // passport number
        {"ID_TP", FieldType::Long},           // process reference, 0 when none
        {"ID_EFF1", FieldType::Long},         // the two effectivity keys of the module
        {"ID_EFF2", FieldType::Long},
        {"ID_KTS", FieldType::Long},          // assembly object
        {"ID_IZD", FieldType::Long},          // product (a SPRAV row)
        {"ID_ZAK", FieldType::Long},
        {"ID_MTP", FieldType::Long},          // customer
        {"ID_SLUG", FieldType::Long},         // service
        {"NTR_MDL", FieldType::Decimal, 9, 2},  // labour in hours
        {"RAB", FieldType::Short},            // workers
        {"SMEN", FieldType::Short},           // 8-hour shifts a day
        {"DDATN", FieldType::Date},           // planned start
        {"DTIMN", FieldType::Short},
        {"DDATEND", FieldType::Date},         // planned end
        {"DTIMEND", FieldType::Short},
        {"FDATEND", FieldType::Date},         // actual end
        {"FTIMEND", FieldType::Short},
        {"PROC", FieldType::Short},           // percent done
        {"STATUS", FieldType::String, 10},    // first character "1": works through days off
        {"FACE", FieldType::Long},
    },
    {
        {"PK_MODUL", {"ID_MDL"}, true, true, "PK_MODUL", "PK_MODUL_DESC"},
        {"K_SN", {"SN_MDL", "ID_MDL"}, false, false, "I_MODUL_SN", "I_MODUL_SN_DESC"},
        {"K_KTS", {"ID_KTS", "SN_MDL", "ID_MDL"}, false, false, "I_MODUL_KTS",
         "I_MODUL_KTS_DESC"},
    },
};

}  // namespace db

// SIGNALS' and ZAKAZ's columns and keys: an id and the SPRAV row referred to.
#include "shared/records/SIGNALS.h"

namespace db {

using rt::FieldType;

const rt::TableDef SIGNALS{
    "SIGNALS", "SIG", "",
    {
        {"ID_SIG", FieldType::Long},
        {"ID_SPR", FieldType::Long},
    },
    {
        {"PK_SIGNALS", {"ID_SIG"}, true, true, "PK_SIGNALS", ""},
        {"FK_SIGNALS_RELATIONS_SPRAV", {"ID_SPR"}, false, false,
         "FK_SIGNALS_RELATIONS_SPRAV", ""},
    },
};

const rt::TableDef ZAKAZ{
    "ZAKAZ", "ZAK", "",
    {
        {"ID_ZAK", FieldType::Long},
        {"ID_SPR", FieldType::Long},
    },
    {
        {"PK_ZAKAZ", {"ID_ZAK"}, true, true, "PK_ZAKAZ", ""},
        {"FK_ZAKAZ_RELATIONS_SPRAV", {"ID_SPR"}, false, false, "FK_ZAKAZ_RELATIONS_SPRAV",
         ""},
    },
};

}  // namespace db

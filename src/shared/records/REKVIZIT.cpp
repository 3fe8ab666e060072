// REKVIZIT's columns and key: a lot's requisites are read by the lot.
#include "shared/records/REKVIZIT.h"

namespace db {

using rt::FieldType;

const rt::TableDef REKVIZIT{
    "REKVIZIT", "RKV", "",
    {
        {"ID_PART", FieldType::Long},
        {"ID_SPR", FieldType::Long},             // the requisite's kind, a SPRAV row
        {"VAL_REKV", FieldType::String, 250},
    },
    {
        {"K_PART", {"ID_PART", "ID_SPR"}, false, false, "I_REKVIZIT_PART", ""},
    },
};

}  // namespace db

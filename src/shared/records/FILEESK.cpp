// FILEESK's columns in row order and its keys: the files of one owner, and of a part
// further by XPOSF.
#include "shared/records/FILEESK.h"

namespace db {

using rt::FieldType;

const rt::TableDef FILEESK{
    "FILEESK", "FLE", "",
    {
        {"ID_FLE", FieldType::Long},
        {"EXT", FieldType::String, 4},
        {"TABL", FieldType::Byte},       // owner kind
        {"ID_TABL", FieldType::Long},    // owner id
        {"XPOSF", FieldType::Short},     // box of a sketch element
        {"YPOSF", FieldType::Short},
        {"XSIZEF", FieldType::Short},
        {"YSIZEF", FieldType::Short},
        {"TIPF", FieldType::Long},       // file kind
        {"TXTF", FieldType::String, 500},  // document name, without the extension
    },
    {
        {"PK_FILEESK", {"ID_FLE"}, true, true, "PK_FILEESK", "PK_FILEESK_DESC"},
        {"K_TABL", {"TABL", "ID_TABL", "ID_FLE"}, false, false, "I_FILEESK_TABL",
         "I_FILEESK_TABL_DESC"},
        {"K_XPOS", {"TABL", "ID_TABL", "XPOSF", "ID_FLE"}, false, false, "I_FILEESK_XPOS",
         "I_FILEESK_XPOS_DESC"},
    },
};

}  // namespace db

// TCE's columns and keys.
#include "shared/records/TCE.h"

namespace db {

using rt::FieldType;

// Gives the item master two orders, each naming an ascending and a descending index, so it can be
// paged in both directions. K_ITEM closes with ID_TCE: rows that share ITEM_ID and ITEM_REV still
// have a fixed order, and a page boundary falls between two definite rows.
const rt::TableDef TCE{
    "TCE", "TCE", "",
    {
        {"ID_TCE", FieldType::Long},
        {"OBO", FieldType::String, 32},       // designation
        {"ITEM_REV", FieldType::String, 10},  // the item's revision
        {"NAME", FieldType::String, 1024},
        {"PEREV", FieldType::String, 1024},   // translation
        {"POST", FieldType::String, 100},     // supplier
        {"PRIM", FieldType::String, 1024},    // applicability
        {"STAT", FieldType::String, 32},
        {"DATEVYP", FieldType::Date},         // release date
        {"ITEM_ID", FieldType::String, 32},
        {"ITEM_TYPE", FieldType::String, 32},
        {"SUPP_REV", FieldType::String, 32},  // the supplier's revision
    },
    {
        {"PK_TCE", {"ID_TCE"}, true, true, "PK_TCE", "PK_TCE_DESC"},
        {"K_ITEM", {"ITEM_ID", "ITEM_REV", "ID_TCE"}, false, false, "I_TCE_ITEM",
         "I_TCE_ITEM_DESC"},
    },
};

}  // namespace db

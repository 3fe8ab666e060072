// TERM's columns and its one (not unique) key, the owner's index.
#include "shared/records/TERM.h"

namespace db {

using rt::FieldType;

const rt::TableDef TERM{
    "TERM", "TER", "",
    {
        {"SOT_TRM", FieldType::Long},
        {"TXT_TRM", FieldType::String, 300},
    },
    {
        {"K_SOT_TRM", {"SOT_TRM"}, false, true, "I_TERM_SOT", ""},
    },
};

}  // namespace db

// COMMENT's columns and key, in the table's column order (statements insert without a
// column list). The three owner values are the key, but not a unique one: the placement
// save marks several rows with owner 0 at once. A UTF8 text column holds at most 8191
// characters, so that is the size of COMS.
#include "shared/records/COMMENT.h"

namespace db {
namespace {

using rt::FieldType;

std::vector<rt::FieldDef> commentFields()
{
    return {
        {"CM_TAB", FieldType::Short},
        {"CM_ID", FieldType::Long},
        {"COMS", FieldType::String, 8191},
        {"CM_MTP", FieldType::Long},
    };
}

std::vector<rt::KeyDef> commentKeys()
{
    return {
        {"K_COMMENT", {"CM_TAB", "CM_ID", "CM_MTP"}, false, true, "I_COMMENT", "I_COMMENT_DESC"},
        {"K_MTP", {"CM_TAB", "CM_MTP", "CM_ID"}, false, false, "I_COMMENT_MTP", "I_COMMENT_MTP_DESC"},
    };
}

}  // namespace

const rt::TableDef COMMENT{"COMMENT", "COM", "", commentFields(), commentKeys()};
const rt::TableDef COMMENTS{"COMMENTS", "COM", "COMMENT", commentFields(), commentKeys()};

}  // namespace db

// Long texts COMMENT (prefix COM), told apart by kind CM_TAB, owner CM_ID and second owner
// CM_MTP, and the second buffer COMMENTS over the same table.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef COMMENT;
extern const rt::TableDef COMMENTS;
}  // namespace db

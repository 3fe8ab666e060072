// The positions view VOBOR (prefix VOB): one row per tooling position with its class's kind
// (PRIZ, null without a class row), its unit's name and its top class (UPKL). Read-only.
// Its orders are walked by OBOR's indexes: KOB by drawing code, standard, name and id; KNM
// without regard to case by the upper-case copies UNM and USHI that OBOR keeps.
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef VOBOR;
}  // namespace db

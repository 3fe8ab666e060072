// The integrity rules' shared parts: the tables each rule covers (the table's primary key and
// the children walked on delete) and the one delete and one update rule that serve all four.
#pragma once

#include "runtime/db/TableDef.h"

#include <string_view>
#include <vector>

namespace ri {

struct Child {
    const rt::TableDef& def;
    std::string_view name;       // as the warnings name it: "SIGNALS"
    std::string_view foreignKey; // the child's key by the parent's id
};

struct RuleTable {
    const rt::TableDef& def;
    std::string_view name;        // as the warnings name it: "SPRAV"
    std::string_view primaryKey;  // "PrimaryKey", "PK_PARAMOSN" ...
    std::vector<Child> children;  // walked on delete, in this order
};

const RuleTable& spravRule();
const RuleTable& paramosnRule();
const RuleTable& oborRule();
const RuleTable& ktsRule();

int deleteRow(const RuleTable& rule);
int updateRow(const RuleTable& rule, int fromForm);

}  // namespace ri

// The filter compiler: a runtime expression on the view's record fields ("SPR:PRIZ_SPR=5 AND
// NOT NULL(SPR:ID_SPAR)") becomes an SQL condition with `?` placeholders and the values to
// bind. Pure: no database, no globals. Text that does not parse is an error with the column
// where parsing stopped; nothing the user typed ever reaches the SQL text.
#pragma once

#include "runtime/db/TableDef.h"
#include "runtime/db/Value.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// A table of a view as SQL sees it: "SPR:S_NAME" of `def` becomes "<alias>.S_NAME".
struct ViewTable {
    const TableDef* def = nullptr;
    std::string alias;
};

// Names that are not fields of the view's tables (a procedure's local, a global such as
// IDCEX or GLO:IDSOTR) are asked for here; nullopt means "no such name".
using VariableResolver = std::function<std::optional<Value>(std::string_view name)>;

// A field that a top-level AND of the filter fixes to one value ("PRE:F = 5"): the keyset
// builder knows such an order column cannot change along the view.
struct FixedField {
    int table = 0;  // index into the view's tables
    int field = 0;  // index into that table's fields
    Value value;    // the one value it may hold
};

struct CompiledFilter {
    bool ok = false;
    std::string sql;            // empty for an empty filter (every row)
    std::vector<Value> params;  // one per `?` of sql, in order
    std::vector<FixedField> fixed;
    int errorColumn = 0;        // 1-based column of the first character that failed
    std::string errorText;
};

// Grammar, keywords without regard to case:
//   expr    := and { OR and }          and := unary { AND unary }
//   unary   := (NOT | ~) unary | '(' expr ')' | NULL '(' field ')' | cmp
//   cmp     := operand op operand      op  := = | <> | ~= | < | > | <= | >= | =< | =>
//   operand := field | 'text' | "text" | number | variable | UPPER '(' operand ')'
// Quotes inside a literal are doubled ('O''Brien'). A field is PRE:NAME of a view table; any
// other name goes to `resolve`, and its value is bound like a literal.
CompiledFilter compileFilter(std::string_view text, const std::vector<ViewTable>& tables,
                             const VariableResolver& resolve = {});

}  // namespace rt

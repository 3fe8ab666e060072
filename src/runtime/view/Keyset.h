// Keyset paging: the statements that read the next rows of an ordered view after (or from) a
// row given by its order values, so that Firebird walks the order's index from that row and
// reads only the page. Never OFFSET, never a scan from the top. Pure: SQL text and values.
#pragma once

#include "runtime/db/Value.h"

#include <optional>
#include <string>
#include <vector>

namespace rt {

// One column of a view's order, as SQL sees it. NULL is the smallest value of a column,
// as Firebird sorts it (first ascending, last descending).
struct OrderColumn {
    std::string sql;            // "A.S_NAME", "UPPER(A.S_NAME)"
    bool descending = false;
    std::string param = "?";    // how an anchor value of the column is written
    std::optional<Value> fixed; // the one value the filter lets the column hold
};

// Order of two values of one column as Firebird sorts them ascending: NULL first, numbers by
// value, strings by their bytes with trailing blanks ignored. -1, 0 or 1.
int compareValues(const Value& a, const Value& b);

struct KeysetStatement {
    std::string sql;
    std::vector<Value> params;  // params[0] is the FIRST count: set it to the rows still wanted
    std::vector<int> anchorSlot;  // per param: the anchor value it holds, -1 for none
};

struct KeysetRequest {
    std::string from;                 // "<select list> FROM <tables and joins>"
    std::vector<Value> fromParams;    // for the `?` of the joins' conditions
    std::string filter;               // SQL condition with `?`, empty for none
    std::vector<Value> filterParams;
    std::vector<OrderColumn> order;   // the last columns make every row unique
    std::string index;                // the index that walks `order` this way ("" : let
                                      // Firebird choose); written as PLAN (A ORDER index)
    std::vector<std::string> joinPlan;  // with `index`: "ALIAS INDEX (NAME)" per joined table
    bool forward = true;              // false: the order reversed (the DESCENDING index)
    std::optional<std::vector<Value>> anchor;  // order values of a row, or of its first
                                               // columns only (a group); none: from the end
    bool inclusive = false;           // the anchor row itself comes first when it exists
};

// Statements to run in turn until enough rows have come. Each covers a stretch of the order
// after the previous one's, so their rows concatenate in order without repeats. The first
// one is "equality on the leading columns, >= on the next, NOT (that = ? AND last <= ?)";
// the others step out one leading column at a time; columns fixed by the filter add none.
std::vector<KeysetStatement> keysetStatements(const KeysetRequest& request);

// Requests with the same shape key get the same statement texts, differing only in the anchor
// values: a reader can keep the statements of a shape and rebind them with bindAnchor().
std::string keysetShape(const KeysetRequest& request);
void bindAnchor(std::vector<KeysetStatement>& statements, const std::vector<Value>& anchor);

}  // namespace rt

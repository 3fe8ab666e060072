// Private to runtime/db: the SQL text the file layer sends for a TableDef (column lists, key
// orders, keyset boundaries with nulls standing lowest) and the encoding of positions.
// Names come from the dictionary, never from input; every value is a bound parameter.
#pragma once

#include "runtime/db/Error.h"
#include "runtime/db/TableDef.h"
#include "runtime/db/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace rt::detail {

// A runtime error (code and its text) without a driver's part.
Error runtimeError(int code);

std::string quoteId(std::string_view name);
std::string columnList(const TableDef& def);

// One component of a walk's order: a field of the record and its direction.
struct Comp {
    int field = -1;
    bool desc = false;
};

// The key's fields, then the primary key's fields the key lacks, so that the order is total.
// Empty when a field of the key is not in the record.
std::vector<Comp> orderOf(const TableDef& def, const KeyDef& key);
// How many leading components are the key's own.
int keyLength(const KeyDef& key);

// The rows after `values` (the first values.size() components) in the walking direction,
// or at them too when `inclusive`, as WHERE texts to run one after the other: each keeps the
// leading components equal and bounds one more, so every one is a single range of the key's
// index (Firebird 3 has no row-value comparison, and an OR-chain would walk the index from
// its start). Their rows, in this order, are the rows after `values` in key order.
struct Stage {
    std::string where;
    std::vector<Value> params;
};
std::vector<Stage> stages(const TableDef& def, const std::vector<Comp>& comps,
                          const std::vector<Value>& values, bool forward, bool inclusive);
// WHERE text for equality on the given components (null matches null).
std::string equality(const TableDef& def, const std::vector<Comp>& comps,
                     const std::vector<Value>& values, std::vector<Value>& params);
std::string orderBy(const TableDef& def, const std::vector<Comp>& comps, bool forward);

// Positions: the key's number in the TableDef and the order values of the row.
std::string encodePosition(int keyIndex, const std::vector<Value>& values);
bool decodePosition(std::string_view pos, int& keyIndex, std::vector<Value>& values);

}  // namespace rt::detail

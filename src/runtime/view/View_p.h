// The view's private state, shared by its setup (View.cpp), its opening (ViewOpen.cpp) and
// its reading (ViewRead.cpp).
#pragma once

#include "runtime/view/View.h"

#include <map>
#include <optional>
#include <set>

namespace rt {

class Table;

// A field of one of the view's tables.
struct FieldRef {
    int table = 0;
    int field = 0;
};

// A plain SQL name: letters, digits and '_', not starting with a digit.
bool isIdentifier(std::string_view s);

// "<alias>.<NAME>" of a field of the view's tables.
std::string columnSql(const std::vector<ViewTable>& tables, FieldRef r);

// One column of an order as set: a field, its direction, and whether it sorts by UPPER.
struct OrderPart {
    FieldRef ref;
    bool descending = false;
    bool upper = false;
};

// A select list with its FROM clause, and where a row of it goes.
struct Layout {
    static constexpr std::size_t kFixed = SIZE_MAX;  // an order column the row does not hold
    std::string from;
    std::vector<FieldRef> fields;     // the buffer field of each column, in order
    std::vector<std::size_t> orderAt; // per order column: its place in a row, or kFixed
    // Fields a row does not hold: the filter holds them to this one value.
    std::vector<std::pair<FieldRef, Value>> fixed;
};

struct View::Impl {
    struct Joined {
        const TableDef* def = nullptr;
        std::string alias;
        bool inner = false;
        std::vector<std::pair<int, FieldRef>> keyLinks;  // (own field, partner field): by key
        std::string condition;                           // or a runtime expression
        std::string index;                               // the key's index (key joins)
    };
    enum class Mode { Start, Anchor, Row };

    explicit Impl(const TableDef& primary);

    // ---- setup ----
    std::vector<ViewTable> tables;         // [0] the primary table, alias A
    std::vector<Joined> joins;             // one per tables[1..]
    std::vector<std::vector<bool>> reads;  // per table and field: projected (empty: all)
    std::vector<OrderPart> order;          // as set, without the primary key closing it
    enum class FilterKind { None, Expression, Sql } filterKind = FilterKind::None;
    std::string expression;
    std::optional<SqlCondition> sqlFilter;
    std::vector<FixedField> sqlFixed;      // sqlFilter's fixed fields, resolved
    VariableResolver resolve;
    int fetch = 0;

    // ---- built by open() ----
    bool isOpen = false;
    std::vector<OrderPart> fullOrder;      // the order closed by the primary key
    std::vector<OrderColumn> columns;      // fullOrder as SQL
    std::vector<int> pkInOrder;            // the primary key's columns within fullOrder
    Layout page;                           // the pages: projected, less what the filter fixes
    Layout keyed;                          // a row by its key: projected
    Layout whole;                          // a row by its key: the whole primary row
    std::vector<int> presence;             // per joined table: its column in a row, -1: none
    std::vector<Value> fromParams;
    std::string filterSql;
    std::vector<Value> filterParams;
    KeysetRequest pageRequest[2];          // [forward]: everything but the anchor
    std::vector<std::string> joinPlan;     // "ALIAS INDEX (NAME)" per join, when all have one
    std::string walkIndex[2];              // [forward]: the key's index for that walk, if any
    std::map<std::string, std::vector<KeysetStatement>> statements;  // by keysetShape()
    // The connection and first texts of statements the driver passed at an open, so that
    // an open anew with the same texts (a part's lots, then another part's) runs none again.
    std::set<std::string> checked;
    // What the last good open built from is still the setup: an open that differs only in
    // the SQL condition's values binds them, and builds and checks nothing again.
    bool shapeKept = false;
    std::string openedOn;                  // the connection of the last good open

    // ---- reading ----
    Mode mode = Mode::Start;
    std::vector<Value> anchor;             // Mode::Anchor: the values to start at (inclusive)
    std::vector<Value> current;            // order values of the row last read
    std::string position;                  // made from `current` when asked for
    bool positionStale = false;
    // Fetched: rows[nextRow..rowCount) not yet handed out. The slots stay from batch to
    // batch, so that the session decodes each row into storage it already has.
    std::vector<std::vector<Value>> rows;
    std::size_t rowCount = 0;
    std::size_t nextRow = 0;
    std::vector<Table*> buffers;           // per table: this thread's Table, found at open
    std::vector<char> present;             // per table, for the row being applied
    bool rowsForward = true;
    bool exhausted = false;                // the last fetch reached the end of the data
    bool watchArmed = false;
    Error err;

    // ---- open(), step by step (ViewOpen.cpp) ----
    void startReading();
    bool closeOrder();
    bool compileFilter(std::vector<FixedField>& fixed);
    void orderColumns(const std::vector<FixedField>& fixed);
    bool compileJoins(std::string& joins);
    Layout selectList(bool whole, bool skipFixed, const std::string& joins) const;
    void choosePlan();
    bool checkStatements();
    bool reopenWithValues();

    bool fail(int code, std::string text = {});
    bool failDriver();
    void invalidate();
    KeysetRequest request(bool forward) const;
    bool fetchBatch(bool forward, int count);
    bool step(bool forward, int batch);
    bool hasRows() const { return nextRow < rowCount; }
    void apply(std::vector<Value>& row, const Layout& layout);
    std::vector<Value> orderValues(const std::vector<Value>& row, const Layout& layout) const;
    bool readByKey(const std::vector<Value>& orderValues, bool whole);
};

}  // namespace rt

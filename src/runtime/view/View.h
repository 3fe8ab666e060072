// A view: a primary table, optionally joined with tables reached through their keys, read in
// an order under a filter, one page at a time, forwards or backwards, by keyset paging over
// the order's index. Records read land in the thread's record buffers (`Table::of(def)`),
// the same ones the procedures use; each row read has a position by which the view can stand
// on it again. A View belongs to the thread that made it, like the buffers it fills.
//
// @code
//   rt::View v(db::SPRAV);
//   v.setOrder("+SPR:PRIZ_SPR,+SPR:S_NAME,+SPR:ID_SPR");   // or v.setOrder("SPR:I_PR_SNAME")
//   v.setFilter("SPR:PRIZ_SPR=5");
//   if (!v.open()) report(v.error());
//   v.setFetchSize(30);
//   while (v.next()) { list.add(buffer S_NAME..., v.position()); }
//   if (v.error().code != rt::View::kEndOfData) report(v.error());
// @endcode
#pragma once

#include "runtime/db/Error.h"
#include "runtime/db/TableDef.h"
#include "runtime/db/Value.h"
#include "runtime/view/Filter.h"
#include "runtime/view/Keyset.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// An SQL condition written by the code (never by the user) on the view's tables: the
// primary table is A, a joined table goes by its alias. Values are `?` with params.
struct SqlCondition {
    explicit SqlCondition(std::string text, std::vector<Value> params = {})
        : text(std::move(text)), params(std::move(params)) {}
    std::string text;
    std::vector<Value> params;
    // Fields ("FLE:TABL") the condition holds to one value at its top level, as the code that
    // wrote it knows: the page statements then start inside them, as they do for a filter
    // expression's "FLE:TABL = 1", instead of walking the whole group to the anchor.
    std::vector<std::pair<std::string, Value>> fixed;
};

class View {
public:
    static constexpr int kEndOfData = 33;     // "Record Not Available"
    static constexpr int kBadPosition = 35;   // a position this view did not give
    static constexpr int kDriverError = 90;   // Firebird refused: driverCode/driverText say why
    static constexpr int kBadFilter = 801;    // "Invalid Filter": filter/order text refused
    static constexpr std::size_t kMaxPosition = 1024;

    explicit View(const TableDef& primary);
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Setup, while the view is closed; it counts from the next open(). Joins come first, so
    // that the order, the fields and the filter can name the joined tables. A joined table is reached through its key `key`: the
    // key's fields equal `link` (fields "PRE:NAME" of tables already in the view, one per key
    // field). Or through a runtime expression on the fields ("OBO:ID_OB = COB:ID_OB").
    // A join is outer (the primary row comes with an empty partner) unless `inner`.
    // Answers false with error() set when a name is unknown or the condition does not parse.
    bool join(const TableDef& def, std::string_view key, const std::vector<std::string_view>& link,
              bool inner = false, std::string alias = {});
    bool joinOn(const TableDef& def, std::string_view condition, bool inner = false,
                std::string alias = {});
    // The fields read ("PRE:NAME"); the order's fields are always read too. Default: every
    // field of every table of the view. Fields not read keep what their buffer held.
    bool project(const std::vector<std::string_view>& fields);

    // The order: a key of the primary table ("SPR:I_PR_SNAME") or an order text of fields with
    // "+" or "-" ("+SPR:PRIZ_SPR,-SPR:S_NAME", "+UPPER(SPR:S_NAME)"). The primary key's fields
    // are added at the end when the order lacks them, so that every row has its own place.
    // Default: the primary key.
    bool setOrder(std::string_view order);
    // The filter, either a runtime expression (checked here, its variables resolved at
    // open()) or an SQL condition. An empty text clears the filter. A filter that does not
    // parse answers false with kBadFilter and the column in error().text; the view keeps none.
    bool setFilter(std::string_view expression);
    void setFilter(SqlCondition condition);
    void setResolver(VariableResolver resolve);
    // Rows read from the database at once (0: none of its own; reads then take a small batch).
    void setFetchSize(int rows);
    int fetchSize() const;

    // Open builds the statements, has the driver check them and stands before the first row.
    // Fails with kBadFilter (a name no one resolves), kDriverError (the driver refuses an SQL
    // condition) or 52 (no primary key). Close forgets the rows read.
    bool open();
    void close();
    bool isOpen() const;

    // Positioning; each makes the next read start afresh from the database.
    void set();                                // next() reads the first row, previous() the last
    bool reset(std::string_view position);     // next()/previous() read that row first, or the
                                               // nearest one beyond it when it has gone
    // next()/previous() read the row beyond `position` first, as if it had just been read:
    // a page continued from its end row without reading that row again.
    bool resetAfter(std::string_view position);
    // next() reads the first row whose order values are not less than those in the buffers
    // now, previous() the last one not greater. With `columns`, only the order's first
    // columns count: a locate on kind and name in an order that goes on with the id.
    void resetToBuffer(std::size_t columns = SIZE_MAX);
    // Read one row into the buffers. False at either end (error code kEndOfData, buffers
    // untouched) or on failure. Reversing the direction continues from the last row read.
    bool next();
    bool previous();
    // Up to `rows` rows in the direction; `onRow` sees each one while it is in the buffers.
    // Answers the number read; fewer means the end (or a failure: see error()).
    int read(int rows, bool forward, const std::function<void()>& onRow = {});

    // The position of the row last read ("" before any, or when its order values would take
    // more than kMaxPosition bytes), valid for this view as long as its order stays the same.
    const std::string& position() const;
    // Read the row at `position` again, straight from the database and whatever the filter,
    // into the buffers (error kBadPosition when it is gone); it becomes the current row.
    bool reget(std::string_view position);
    // The next row read (next, previous, reget) is read whole into the primary buffer and
    // watched by the primary table, so that a following Table put of it fails with 89 when
    // another station changed the row meanwhile.
    void watch();

    const Error& error() const;

    // What the page statements of an open view are built from (plan checks, the bench).
    KeysetRequest keysetRequest(bool forward) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace rt

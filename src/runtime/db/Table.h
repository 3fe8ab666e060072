// The file layer: a table as a procedure sees it, one per TableDef per thread, with its record
// buffer, a use counter, a sequential walk in key order, optimistic writes (watch + put),
// positions, and the thread's transaction frame. Pass-through tables run an SQL text set as
// their property and return its rows through the same buffer.
//
// @code
//   rt::Table& t = rt::Table::of(db::SPRAV);
//   if (t.uses() == 0 && !t.open()) { ...report rt::Table::error()... }
//   t.retain();
//   t.rec().clear();
//   t.rec().set("SPR:PRIZ_SPR", 5);
//   t.set(*db::SPRAV.key("I_PR_SNAME"));
//   while (t.next()) { ... t.rec().clip("SPR:S_NAME") ... }   // error().code 33 at the end
//   if (t.release() == 0) t.close();
// @endcode
#pragma once

#include "runtime/db/Error.h"
#include "runtime/db/Record.h"
#include "runtime/db/TableDef.h"

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {


class Table {
public:
    // This thread's table of `def` (made on first use; lives as long as the thread).
    // ASPRAV and SPRAV are two TableDefs, so they have two buffers over one database table.
    static Table& of(const TableDef& def);

    const TableDef& def() const { return *def_; }
    Record& rec() { return rec_; }
    const Record& rec() const { return rec_; }

    // ---- use counter: the procedures' own bookkeeping of who has the table open --------
    int uses() const { return uses_; }
    int retain() { return ++uses_; }
    // Never below 0. Answers the count after the decrement.
    int release() { return uses_ > 0 ? --uses_ : 0; }

    // ---- open / close ----------------------------------------------------------------------
    // Open checks that the database table and every field of the record exist (pass-through
    // tables: nothing to check). After open the walk is at the start of the primary key.
    // Failure: error 2 (no such table) or 47 (a field is missing) or the driver's error.
    bool open();
    // Forgets the walk, the watch, the current row and a pass-through result; keeps the
    // buffer's values. Always succeeds.
    void close();
    bool isOpen() const { return open_; }

    // ---- the walk ----------------------------------------------------------------------------
    // set(key): the walk is before the first row of the key's order for next(), and after the
    // last one for previous(). Nothing is read.
    bool setStart(const KeyDef& key);
    // set(key, key): the walk is before the first row whose key values are >= the buffer's
    // (next) or after the last row whose key values are <= the buffer's (previous). A null key
    // field in the buffer (as after clear()) stands lower than every value; a buffer whose
    // key fields are all null walks from the first row (next) or the last (previous), as
    // setStart(). Components written "-NAME" compare the other way.
    bool set(const KeyDef& key);
    // Reads the next/previous row of the walk into the buffer: true and error() cleared, or
    // false with error 33 at the end of the data (the buffer is then unchanged). The two
    // directions can alternate: previous() after next() reads the row before the current
    // one. Rows come from the database in batches of fetchSize() in key order (the primary
    // key closes a non-unique key's order, so equal values walk without skips or repeats);
    // a row changed after its batch was read shows as it was read. Each batch reads only
    // ranges of the key's index, never the rows before the walk's place.
    bool next();
    bool previous();
    void setFetchSize(int rows) { fetch_ = rows > 0 ? rows : 1; }
    int fetchSize() const { return fetch_; }

    // get(key): reads the first row (in the key's order) whose key fields equal the buffer's.
    // Error 35 when there is none (the buffer is then unchanged). The walk is not moved.
    bool get(const KeyDef& key);

    // ---- positions ----------------------------------------------------------------------------
    // An opaque string (at most 1024 bytes for the tables of this system) that names the
    // buffer's row by the values of `key` (nullptr: the primary key) and of the primary key.
    // Equal rows give equal strings; compare them only for equality.
    std::string position(const KeyDef* key = nullptr) const;
    // reget: reads the row that `pos` names again into the buffer (by its primary key).
    // Error 35 when it is gone. The walk is not moved.
    bool reget(std::string_view pos);
    // reset: the walk stands on `pos` in that position's key: next() reads that row (or the
    // first one after it, when it is gone), previous() that row or the one before.
    bool reset(std::string_view pos);

    // ---- writes --------------------------------------------------------------------------------
    // watch: the next read (next, previous, get, reget, adopt) remembers the values it read;
    // the following put() updates only while the stored row still holds every one of them.
    void watch() { watchArmed_ = true; }
    // add: INSERT of every field of the buffer (nulls as NULL); the buffer then holds the row as
    // stored (an id the database assigned, defaults). A unique key or constraint that
    // refuses: error 40 and duplicateKey() names the KeyDef whose index was broken (nullptr
    // when none of the record's keys matches it).
    bool add();
    const KeyDef* duplicateKey() const { return dupKey_; }
    // put: UPDATE of every field of the buffer over the current row (the row last read, by the
    // primary key it had when read; the buffer's primary key when nothing was read). After
    // watch + read it also requires the watched values unchanged: no such row → error 89.
    // A put that updates nothing without a watch → error 33. The watch is spent by the put.
    bool put();
    // remove: DELETE of the current row (as put finds it). Error 33 when no row went.
    bool remove();
    // A reader outside the table (a view) filled some fields of the buffer with a row as
    // stored: the row of the buffer's primary key becomes the current row. When watch() is
    // armed, the whole row is read again by that key (the buffer then holds it as stored)
    // and its values are remembered for the next put. Without a watch the buffer stays as
    // filled, and a put writes every field as it stands: fields the view did not read
    // then carry whatever the buffer held before.
    void adopt();

    // ---- pass-through tables (FINT, FSTR, ZZZ ...) ----------------------------------------------
    // setSql runs the statement at once (in the thread's frame when one is open) and takes
    // all its rows; next() then reads them into the fields by column position (columns
    // beyond the record are dropped, missing ones left null; previous() reads nothing). A
    // failed statement answers false and keeps its error: status() and the following next()
    // report it until the next setSql. Statements without rows give error 33 on next().
    bool setSql(std::string sql);
    const std::string& sql() const { return sql_; }
    // A pass-through table of another database: its open() attaches to `connection` (a
    // failure to reach it is open()'s error) and its statements run there, read-only
    // (Session::named). Empty: the thread's own database. Kept across close().
    void setConnection(std::string connection) { connection_ = std::move(connection); }
    const std::string& connection() const { return connection_; }

    // ---- error state -----------------------------------------------------------------------------
    // This table's last operation's result (kept for a failed pass-through statement).
    const Error& status() const { return status_; }
    // The thread's last operation's result, whatever table or transaction it was on.
    static const Error& error();
    static void clearError();

    // ---- the thread's transaction frame ---------------------------------------------------------
    // begin: one transaction for the thread, over the named tables (reserved for protected
    // writing: another transaction that writes them makes begin wait), waiting at most
    // `timeoutSeconds` for any lock. Failure: error 100 with the driver's code and text; no
    // transaction is left open. Until commit/rollback every statement of the thread runs in it.
    // rt::Transaction (Transaction.h) is the same frame as a scope that rolls back unless
    // committed: prefer it wherever a way out could skip the rollback.
    static bool begin(int timeoutSeconds, std::initializer_list<const Table*> tables);
    static bool commit();
    // Rolls the frame back and clears the thread's error state.
    static bool rollback();
    static bool inTransaction();

    Table(const TableDef& def);  // use of()
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    struct Walk;  // the walk's state (Table.cpp)

private:
    bool finish(Error e);  // stores e in status() and the thread's error; answers e.ok()
    bool readRow(const std::vector<Value>& row);
    bool readFirst(const std::string& sql, const std::vector<Value>& params);

    const TableDef* def_;
    Record rec_;
    int uses_ = 0;
    bool open_ = false;
    int fetch_ = 16;
    bool watchArmed_ = false;
    std::vector<Value> watched_;     // values remembered by a watched read (empty: none)
    std::vector<Value> currentPk_;   // primary key of the current row (empty: none)
    const KeyDef* dupKey_ = nullptr;
    std::shared_ptr<Walk> walk_;
    std::string sql_;
    std::string connection_;
    std::deque<std::vector<Value>> passRows_;
    Error status_;
};

}  // namespace rt

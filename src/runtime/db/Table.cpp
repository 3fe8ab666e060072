// The per-thread tables: open/close, the keyset walk, get, positions and the transaction frame.
// Writes (add, put, remove, watch) and pass-through statements are in TableWrite.cpp.
#include "runtime/db/Table.h"

#include "runtime/db/Session.h"
#include "runtime/db/TableSql.h"

#include <ibase.h>

#include <memory>
#include <unordered_map>

namespace rt {

using detail::Comp;

// Rows in `batch` are the ones that follow `current` in direction `dir` and have not been handed
// out yet. `haveCurrent` decides where the next query starts: false means from `anchor`, boundary
// included; true means just past `current`. Assigning a fresh Walk{} therefore forgets the place,
// the direction and the batched rows together.
struct Table::Walk {
    const KeyDef* key = nullptr;
    // The full order from orderOf: the key's own components first, then whatever closes the order.
    // It can be longer than keyLength(key), so set() fills fewer anchor values than there are
    // components.
    std::vector<Comp> comps;
    std::vector<Value> anchor;   // set()/reset(): the boundary values, inclusive
    bool haveCurrent = false;
    std::vector<Value> current;  // order values of the row last read by the walk
    // 0 matches neither 1 nor -1, so the first step after a reset starts a new batch.
    int dir = 0;                 // direction the batch was read in
    std::deque<std::vector<Value>> batch;
    bool exhausted = false;      // the batch was the last one in `dir`
};

// The texts are string literals, so the returned pointer stays valid and needs no freeing.
const char* errorText(int code)
{
    switch (code) {
    case kNoError: return "";
    case kFileNotFound: return "File Not Found";
    case kNotAvailable: return "Record Not Available";
    case kNotFound: return "Record Not Found";
    case kFileNotOpen: return "File Not Open";
    case kDuplicateKey: return "Creates Duplicate Key";
    case kBadField: return "Invalid Record Declaration";
    case kInvalidKey: return "Invalid Key";
    case kChangedByOther: return "Record Changed By Another Station";
    case kDriverError: return "File System Error";
    case kTransactionError: return "Transaction Error";
    default: return "Unknown Error";
    }
}

namespace detail {

Error runtimeError(int code)
{
    Error e;
    e.code = code;
    e.text = errorText(code);
    return e;
}

}  // namespace detail

using detail::runtimeError;

// Tables are found by the address of the TableDef, not by its SQL name, so `def` has to outlive
// the thread's use of the table. Being thread_local, the map needs no lock, and the returned
// reference must not be kept past the thread's end.
Table& Table::of(const TableDef& def)
{
    thread_local std::unordered_map<const TableDef*, std::unique_ptr<Table>> tables;
    auto& t = tables[&def];
    if (!t) t = std::make_unique<Table>(def);
    return *t;
}

Table::Table(const TableDef& def) : def_(&def), rec_(def), walk_(std::make_shared<Walk>()) {}

// Stores a result in two places: this table's status_, which later calls on other tables leave
// alone, and the session's error, which they overwrite. The copy into status_ must come first,
// because the second line moves `e` away.
bool Table::finish(Error e)
{
    status_ = e;
    Session::current().setError(std::move(e));
    return status_.ok();
}

const Error& Table::error()
{
    return Session::current().error();
}

void Table::clearError()
{
    Session::current().clearError();
}

bool Table::open()
{
    // A duplicate noted by an earlier write is forgotten even if this open fails.
    dupKey_ = nullptr;
    if (def_->passThrough) {
        open_ = true;
        close();
        if (!connection_.empty()) {
            Session& other = Session::named(connection_);
            // RDB$DATABASE is a system table with a single row, so this costs little and shows
            // whether the other database answers.
            if (!other.exec("SELECT 1 FROM RDB$DATABASE")) {
                open_ = false;
                return finish(other.error());
            }
        }
        open_ = true;
        return finish({});
    }
    // FIRST 0 fetches no rows, but Firebird still has to resolve the table and the listed columns
    // to prepare the statement, so a missing one fails here and not in the middle of a walk.
    std::string sql = "SELECT FIRST 0 " + detail::columnList(*def_) + " FROM " +
                      detail::quoteId(def_->sqlTable());
    Session& s = Session::current();
    if (!s.exec(sql)) {
        // A copy whose code and text are replaced below when the cause is recognised; other
        // failures pass on as the session reported them. close() has not run yet, so a failed
        // reopen leaves the walk and open_ as they were.
        Error e = s.error();
        if (s.errorHas(isc_dsql_relation_err)) {
            e.code = kFileNotFound;
            e.text = errorText(kFileNotFound);
        } else if (s.errorHas(isc_dsql_field_err)) {
            e.code = kBadField;
            e.text = errorText(kBadField);
        }
        return finish(e);
    }
    close();
    open_ = true;
    // setStart refuses a closed table, hence open_ is set first. Without a primary key the walk
    // has no key, and next() answers kInvalidKey until set(), setStart() or reset() picks one.
    if (const KeyDef* pk = def_->primaryKey()) setStart(*pk);
    return finish({});
}

void Table::close()
{
    open_ = false;
    *walk_ = Walk{};
    watchArmed_ = false;
    watched_.clear();
    currentPk_.clear();
    passRows_.clear();
    sql_.clear();
}

// The walk keeps the address of `key`, so the KeyDef must outlive it. Both checks come before the
// reset: a refused call leaves the previous walk in place.
bool Table::setStart(const KeyDef& key)
{
    if (!open_) return finish(runtimeError(kFileNotOpen));
    auto comps = detail::orderOf(*def_, key);
    if (comps.empty()) return finish(runtimeError(kInvalidKey));
    *walk_ = Walk{};
    walk_->key = &key;
    walk_->comps = std::move(comps);
    return finish({});
}

bool Table::set(const KeyDef& key)
{
    // setStart has emptied the anchor and filled comps, which the loop below indexes.
    if (!setStart(key)) return false;
    for (int i = 0; i < detail::keyLength(key); ++i)
        walk_->anchor.push_back(rec_.value(walk_->comps[i].field));
    // A buffer whose key is all null starts at the first row: nothing to bound.
    bool allNull = true;
    // One non-null value is enough to keep the whole anchor, nulls included: (null, 5) still
    // bounds the walk.
    for (const auto& v : walk_->anchor) allNull &= v.isNull();
    if (allNull) walk_->anchor.clear();
    return true;
}

// Common end of next, previous, get and reget. The key is taken from the buffer after setValues,
// so later edits of the buffer do not change which row counts as current.
bool Table::readRow(const std::vector<Value>& row)
{
    rec_.setValues(row);
    currentPk_.clear();
    if (const KeyDef* pk = def_->primaryKey())
        for (auto name : pk->fields) currentPk_.push_back(rec_.value(name));
    // An armed watch covers one read. A further read without a new watch() drops the remembered
    // values, so they cannot be compared against a different row.
    if (watchArmed_) {
        watched_ = rec_.values();
        watchArmed_ = false;
    } else {
        watched_.clear();
    }
    return finish({});
}

namespace {

// 1 a row, 0 the end of the data, -1 a failed read (the session's error tells).
int step(Table::Walk& w, const TableDef& def, int fetch, bool forward, std::vector<Value>& row)
{
    int dir = forward ? 1 : -1;
    // Turning round discards rows read ahead. With rows 1 to 16 batched and 3 handed out last,
    // previous() drops 4 to 16 and queries backwards from 3, giving 2. Clearing `exhausted` lets
    // the walk turn back after reaching an end.
    if (w.dir != dir) {
        w.batch.clear();
        w.exhausted = false;
        w.dir = dir;
    }
    if (w.batch.empty() && !w.exhausted) {
        // The last argument includes the boundary row while starting from the anchor and excludes
        // it once a row has been read; otherwise the current row would come again.
        const auto parts = detail::stages(def, w.comps, w.haveCurrent ? w.current : w.anchor, forward,
                                          !w.haveCurrent);
        const std::string head = " " + detail::columnList(def) + " FROM " +
                                 detail::quoteId(def.sqlTable()) + " WHERE ";
        const std::string order = " ORDER BY " + detail::orderBy(def, w.comps, forward);
        Session& s = Session::current();
        for (const auto& part : parts) {
            // Parts are run in walk order and top up one batch. With a fetch size of 16, if the
            // first part gives 5 rows the second asks for FIRST 11; if the first gives 16, the
            // second is not run.
            int need = fetch - static_cast<int>(w.batch.size());
            if (need <= 0) break;
            bool ok = s.exec("SELECT FIRST " + std::to_string(need) + head + part.where + order,
                             part.params, [&](const Row& r) {
                                 w.batch.push_back(r.cols);
                                 return true;
                             });
            if (!ok) return -1;
        }
        // A short batch means no more rows this way. 40 rows at 16 come as 16, 16 and 8, and the 8
        // ends the walk; 32 rows need a third, empty query to find the end.
        w.exhausted = static_cast<int>(w.batch.size()) < fetch;
    }
    if (w.batch.empty()) return 0;
    row = std::move(w.batch.front());
    w.batch.pop_front();
    w.current.clear();
    // The place moves when a row is handed out, not when it is fetched, which is what makes a turn
    // in mid-batch exact.
    for (const auto& c : w.comps) w.current.push_back(row[c.field]);
    w.haveCurrent = true;
    return 1;
}

}  // namespace

bool Table::next()
{
    if (def_->passThrough) {
        // A failed statement's error is published again, since another table may have replaced the
        // thread's error meanwhile. kNotAvailable is let through because it only marks the end of
        // the rows.
        if (!status_.ok() && status_.code != kNotAvailable) return finish(status_);
        if (passRows_.empty()) return finish(runtimeError(kNotAvailable));
        std::vector<Value> row = std::move(passRows_.front());
        passRows_.pop_front();
        // Fits the row to the record before the loop indexes it by field number.
        row.resize(rec_.size());
        for (int i = 0; i < rec_.size(); ++i) rec_.set(i, std::move(row[static_cast<std::size_t>(i)]));
        return finish({});
    }
    if (!open_) return finish(runtimeError(kFileNotOpen));
    if (!walk_->key) return finish(runtimeError(kInvalidKey));
    std::vector<Value> row;
    int got = step(*walk_, *def_, fetch_, true, row);
    if (got < 0) return finish(Session::current().error());
    if (got == 0) return finish(runtimeError(kNotAvailable));
    return readRow(row);
}

bool Table::previous()
{
    if (def_->passThrough) return finish(runtimeError(kNotAvailable));
    if (!open_) return finish(runtimeError(kFileNotOpen));
    if (!walk_->key) return finish(runtimeError(kInvalidKey));
    std::vector<Value> row;
    int got = step(*walk_, *def_, fetch_, false, row);
    if (got < 0) return finish(Session::current().error());
    if (got == 0) return finish(runtimeError(kNotAvailable));
    return readRow(row);
}

bool Table::get(const KeyDef& key)
{
    if (!open_) return finish(runtimeError(kFileNotOpen));
    auto comps = detail::orderOf(*def_, key);
    if (comps.empty()) return finish(runtimeError(kInvalidKey));
    // The WHERE uses the key's own fields, while the ORDER BY keeps the closing components too, so
    // among rows with equal keys the same one comes first each time.
    std::vector<Comp> own(comps.begin(), comps.begin() + detail::keyLength(key));
    std::vector<Value> values;
    for (const auto& c : own) values.push_back(rec_.value(c.field));
    std::vector<Value> params;
    std::string sql = "SELECT FIRST 1 " + detail::columnList(*def_) + " FROM " +
                      detail::quoteId(def_->sqlTable()) + " WHERE " +
                      detail::equality(*def_, own, values, params) + " ORDER BY " +
                      detail::orderBy(*def_, comps, true);
    return readFirst(sql, params);
}

// The first row of a one-row look-up into the buffer; error 35 when there is none.
bool Table::readFirst(const std::string& sql, const std::vector<Value>& params)
{
    std::vector<Value> row;
    bool found = false;
    Session& s = Session::current();
    // The row is held aside and the callback stops after it; the buffer is touched only once the
    // statement has succeeded and found something.
    if (!s.exec(sql, params, [&](const Row& r) {
            row = r.cols;
            found = true;
            return false;
        }))
        return finish(s.error());
    if (!found) return finish(runtimeError(kNotFound));
    return readRow(row);
}

std::string Table::position(const KeyDef* key) const
{
    if (!key) key = def_->primaryKey();
    if (!key) return {};
    // The key is stored as its index in def_->keys, so `key` must be an element of that vector,
    // not a copy or another table's key.
    int index = static_cast<int>(key - def_->keys.data());
    std::vector<Value> values;
    for (const auto& c : detail::orderOf(*def_, *key)) values.push_back(rec_.value(c.field));
    return detail::encodePosition(index, values);
}

bool Table::reget(std::string_view pos)
{
    if (!open_) return finish(runtimeError(kFileNotOpen));
    int index = -1;
    std::vector<Value> values;
    if (!detail::decodePosition(pos, index, values) || index >= static_cast<int>(def_->keys.size()))
        return finish(runtimeError(kInvalidKey));
    const KeyDef& key = def_->keys[index];
    auto comps = detail::orderOf(*def_, key);
    // A position made under a different key layout may still decode; the count of values is
    // checked before they are paired with components.
    if (comps.size() != values.size()) return finish(runtimeError(kInvalidKey));
    // By the primary key when there is one: the key's own values may have changed since.
    std::vector<Comp> by;
    std::vector<Value> vals;
    if (const KeyDef* pk = def_->primaryKey()) {
        for (auto name : pk->fields) {
            // Key names may carry a leading '-' for descending order, which is not part of the
            // field's name.
            int f = def_->fieldIndex(name.front() == '-' ? name.substr(1) : name);
            for (std::size_t i = 0; i < comps.size(); ++i)
                if (comps[i].field == f) {
                    by.push_back(comps[i]);
                    vals.push_back(values[i]);
                }
        }
    }
    // No primary key component was found, so the row is sought by the full set of values in the
    // position.
    if (by.empty()) {
        by = comps;
        vals = values;
    }
    std::vector<Value> params;
    std::string sql = "SELECT FIRST 1 " + detail::columnList(*def_) + " FROM " +
                      detail::quoteId(def_->sqlTable()) + " WHERE " +
                      detail::equality(*def_, by, vals, params);
    return readFirst(sql, params);
}

bool Table::reset(std::string_view pos)
{
    if (!open_) return finish(runtimeError(kFileNotOpen));
    int index = -1;
    std::vector<Value> values;
    if (!detail::decodePosition(pos, index, values) || index >= static_cast<int>(def_->keys.size()))
        return finish(runtimeError(kInvalidKey));
    if (!setStart(def_->keys[index])) return false;
    if (walk_->comps.size() != values.size()) return finish(runtimeError(kInvalidKey));
    // haveCurrent is still false after setStart, so the next step starts at these values and
    // includes the row itself.
    walk_->anchor = std::move(values);
    return finish({});
}

// Null pointers and pass-through tables are skipped, the latter having no database table to
// reserve. As a static call it reports through the thread's error, not through a table's status().
bool Table::begin(int timeoutSeconds, std::initializer_list<const Table*> tables)
{
    std::vector<std::string> names;
    for (const Table* t : tables)
        if (t && !t->def().passThrough) names.emplace_back(t->def().sqlTable());
    return Session::current().begin(timeoutSeconds, names);
}

bool Table::commit()
{
    return Session::current().commit();
}

// Nothing here resets a table's walk, buffer or current row; rows already batched are still handed
// out by next().
bool Table::rollback()
{
    return Session::current().rollback();
}

bool Table::inTransaction()
{
    return Session::current().inTransaction();
}

}  // namespace rt

// Writes of the file layer: add (telling which key a duplicate broke), put (optimistic with a
// watch: the UPDATE carries the values read), remove, and pass-through statements.
#include "runtime/db/Table.h"

#include "runtime/db/Session.h"
#include "runtime/db/TableSql.h"

namespace rt {

using detail::runtimeError;

namespace {

// The names Firebird quotes in its message: the constraint or index, then the table.
std::vector<std::string> quotedNames(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    // Quotes are taken in pairs, so text between two names is skipped, and a last quote without a
    // partner ends the search. A text with "UK_A" and then "SPRAV" in quotes gives these two names
    // in that order.
    while ((i = text.find('"', i)) != std::string::npos) {
        auto end = text.find('"', i + 1);
        if (end == std::string::npos) break;
        out.push_back(text.substr(i + 1, end - i - 1));
        i = end + 1;
    }
    return out;
}

const KeyDef* keyByIndex(const TableDef& def, std::string_view index)
{
    for (const auto& k : def.keys)
        if (sameName(k.index, index) || sameName(k.name, index)) return &k;
    return nullptr;
}

// A unique constraint names its own index in the dictionary; an index speaks for itself.
const KeyDef* brokenKey(const TableDef& def, const std::string& driverText)
{
    Session& s = Session::current();
    for (const auto& name : quotedNames(driverText)) {
        if (const KeyDef* k = keyByIndex(def, name)) return k;
        std::string index;
        // The look-up below runs on the same session and may replace its error, so the insert's
        // error is kept here and put back after the query.
        Error kept = s.error();
        s.exec("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = ?",
               {Value(name)}, [&](const Row& r) {
                   index = r.cols.at(0).toString();
                   return false;
               });
        s.setError(kept);
        if (!index.empty())
            if (const KeyDef* k = keyByIndex(def, index)) return k;
    }
    return nullptr;
}

}  // namespace

bool Table::add()
{
    // Cleared before the first return, so that a key from an earlier duplicate is not reported for
    // this call.
    dupKey_ = nullptr;
    if (!open_) return finish(runtimeError(kFileNotOpen));
    if (def_->passThrough) return finish(runtimeError(kInvalidKey));
    std::string cols = detail::columnList(*def_);
    std::string marks;
    for (int i = 0; i < rec_.size(); ++i) marks += i ? ", ?" : "?";
    // RETURNING lists the columns in the order of the INSERT, so the row as the database stored
    // it, with whatever defaults or triggers changed, can go back into the record.
    std::string sql = "INSERT INTO " + detail::quoteId(def_->sqlTable()) + " (" + cols +
                      ") VALUES (" + marks + ") RETURNING " + cols;
    std::vector<Value> row;
    Session& s = Session::current();
    if (!s.exec(sql, rec_.values(), [&](const Row& r) {
            row = r.cols;
            return true;
        })) {
        // A copy, because brokenKey runs queries on this session while it still reads the driver's
        // text.
        Error e = s.error();
        if (e.code == kDuplicateKey) dupKey_ = brokenKey(*def_, e.driverText);
        return finish(e);
    }
    watchArmed_ = false;
    return readRow(row);
}

bool Table::put()
{
    if (!open_) return finish(runtimeError(kFileNotOpen));
    const KeyDef* pk = def_->primaryKey();
    if (def_->passThrough || !pk) return finish(runtimeError(kInvalidKey));
    // The parameters follow the order of the marks in the text: first the SET values, then the
    // primary key, then the watched values.
    std::vector<Value> params = rec_.values();
    std::string sets;
    for (std::size_t i = 0; i < def_->fields.size(); ++i) {
        if (i) sets += ", ";
        sets += detail::quoteId(def_->fields[i].name) + " = ?";
    }
    // The key the row was read under finds it even when the program has changed a key field in the
    // record. With none remembered, the record's own key fields are used.
    std::vector<Value> key = currentPk_;
    if (key.empty())
        for (auto name : pk->fields) key.push_back(rec_.value(name));
    std::string where;
    for (std::size_t i = 0; i < pk->fields.size(); ++i) {
        if (i) where += " AND ";
        where += detail::quoteId(pk->fields[i]) + " = ?";
        params.push_back(key[i]);
    }
    bool watched = !watched_.empty();
    if (watched) {
        // IS NOT DISTINCT FROM lets null match null, where "=" would reject a row with an empty
        // column. If another user changed any column since the read, no row matches.
        for (std::size_t i = 0; i < def_->fields.size(); ++i) {
            where += " AND " + detail::quoteId(def_->fields[i].name) + " IS NOT DISTINCT FROM ?";
            params.push_back(watched_[i]);
        }
    }
    // A watch serves one UPDATE, whether it succeeds or not; the flag above keeps the fact for
    // choosing the error below.
    watched_.clear();
    watchArmed_ = false;
    std::string sql = "UPDATE " + detail::quoteId(def_->sqlTable()) + " SET " + sets + " WHERE " + where;
    Session& s = Session::current();
    if (!s.exec(sql, params)) return finish(s.error());
    // With a watch, no affected row means that the row was changed or deleted meanwhile; without
    // one, only that no row has this key.
    if (s.affected() == 0) return finish(runtimeError(watched ? kChangedByOther : kNotAvailable));
    // The row may have a new key now, and the next put or remove must look for it there.
    currentPk_.clear();
    for (auto name : pk->fields) currentPk_.push_back(rec_.value(name));
    return finish({});
}

bool Table::remove()
{
    if (!open_) return finish(runtimeError(kFileNotOpen));
    const KeyDef* pk = def_->primaryKey();
    if (def_->passThrough || !pk) return finish(runtimeError(kInvalidKey));
    std::vector<Value> key = currentPk_;
    if (key.empty())
        for (auto name : pk->fields) key.push_back(rec_.value(name));
    std::vector<Value> params;
    std::string where;
    for (std::size_t i = 0; i < pk->fields.size(); ++i) {
        if (i) where += " AND ";
        where += detail::quoteId(pk->fields[i]) + " = ?";
        params.push_back(key[i]);
    }
    watched_.clear();
    watchArmed_ = false;
    Session& s = Session::current();
    if (!s.exec("DELETE FROM " + detail::quoteId(def_->sqlTable()) + " WHERE " + where, params))
        return finish(s.error());
    if (s.affected() == 0) return finish(runtimeError(kNotAvailable));
    // The row is gone, so its key is forgotten; a later put or remove then takes the key from the
    // record.
    currentPk_.clear();
    return finish({});
}

void Table::adopt()
{
    // Remembers the record's primary key as the row's identity, for put and remove to use even
    // after the fields are edited.
    currentPk_.clear();
    const KeyDef* pk = def_->primaryKey();
    if (pk)
        for (auto name : pk->fields) currentPk_.push_back(rec_.value(name));
    watched_.clear();
    if (!watchArmed_ || !pk) return;
    // Arming covers one row: the next row adopted is not watched unless the watch is armed again.
    watchArmed_ = false;
    // A view fills only the columns it reads; the rest of the buffer may hold another row's
    // values. Before a watched write the whole row is read again, so that the write neither
    // fails on columns the view never read nor writes them back stale.
    std::vector<Value> params;
    std::string where;
    for (std::size_t i = 0; i < pk->fields.size(); ++i) {
        if (i) where += " AND ";
        where += detail::quoteId(pk->fields[i]) + " = ?";
        params.push_back(currentPk_[i]);
    }
    std::vector<Value> row;
    Session& s = Session::current();
    bool ok = s.exec("SELECT " + detail::columnList(*def_) + " FROM " +
                         detail::quoteId(def_->sqlTable()) + " WHERE " + where,
                     params, [&](const Row& r) {
                         row = r.cols;
                         return false;
                     });
    if (ok && !row.empty()) rec_.setValues(row);
    // Taken after the fresh row is in the record, so put compares with what the database held at
    // this read. If no row came back, the buffer's own values are taken.
    watched_ = rec_.values();
    finish(ok ? Error{} : s.error());
}

bool Table::setSql(std::string sql)
{
    // Kept before the open check, so the text stays set even when the call fails.
    sql_ = std::move(sql);
    passRows_.clear();
    if (!open_) return finish(runtimeError(kFileNotOpen));
    Session& s = connection_.empty() ? Session::current() : Session::named(connection_);
    bool ok = s.exec(sql_, {}, [&](Row& r) {
        passRows_.push_back(std::move(r.cols));
        return true;
    });
    if (!ok) {
        // Rows that arrived before the failure are dropped, so a failed statement leaves no
        // partial result.
        passRows_.clear();
        return finish(s.error());
    }
    return finish({});
}

}  // namespace rt

// Reading a view: rows come from the database a batch at a time by the keyset statements,
// anchored at the row last read (or at the position or buffer values a reset gave), and are
// handed out one by one into the thread's record buffers.
#include "runtime/view/View_p.h"

#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/view/Position.h"

namespace rt {
namespace {

// Walks a view one row at a time in either direction. step() serves a row from the fetched batch,
// calling fetchBatch() when none is left, and apply() spreads it over the tables' buffers and
// keeps its order values in current, where the next batch continues. The set and reset calls only
// move the starting place and drop the batch, so no statement runs until a row is wanted. With a
// watch armed, step() goes through readByKey(), as reget() does.
constexpr int kDefaultBatch = 16;

}  // namespace

bool View::Impl::failDriver()
{
    // The code is settled before the text, since a missing text is looked up by the code.
    Error e = Session::current().error();
    if (e.code == 0) e.code = kDriverError;
    if (e.text.empty()) e.text = errorText(e.code);
    err = std::move(e);
    return false;
}

void View::Impl::invalidate()
{
    // Only the counters go back: rows keeps its slots, so its size says nothing about what was
    // fetched. mode, anchor and current stay, and the next fetch starts from them.
    rowCount = 0;
    nextRow = 0;
    exhausted = false;
}

// In Anchor mode the anchor's own row belongs to the batch; in Row mode the batch begins beyond
// current. Success with no rows is possible, and step() takes it as the end of the data.
bool View::Impl::fetchBatch(bool forward, int count)
{
    KeysetRequest& r = pageRequest[forward ? 1 : 0];
    r.inclusive = mode == Mode::Anchor;
    if (mode == Mode::Start) r.anchor.reset();
    else r.anchor = mode == Mode::Anchor ? anchor : current;
    // The texts of a shape are made once per open; each page only binds its anchor.
    std::string shape = keysetShape(r);
    auto it = statements.find(shape);
    // A kept shape still holds the anchor values of an earlier page, so they must be replaced
    // before it runs again.
    if (it == statements.end()) it = statements.emplace(shape, keysetStatements(r)).first;
    else if (r.anchor) bindAnchor(it->second, *r.anchor);
    invalidate();
    rows.reserve(static_cast<std::size_t>(count));
    rowsForward = forward;
    int wanted = count;
    // The statements share one count: with 16 wanted and 5 rows from the first, the second runs
    // with 11 as its first parameter.
    for (KeysetStatement& s : it->second) {
        s.params[0] = Value(wanted);
        bool ok = Session::current().exec(s.sql, s.params, [&](Row& row) {
            if (rowCount < rows.size()) rows[rowCount].swap(row.cols);
            else rows.push_back(std::move(row.cols));
            ++rowCount;
            return --wanted > 0;
        });
        if (!ok) {
            invalidate();
            return failDriver();
        }
        // A full batch leaves exhausted false even when it held the last row; the next fetch then
        // brings nothing and sets it.
        if (wanted == 0) return true;
    }
    exhausted = true;
    return true;
}

std::vector<Value> View::Impl::orderValues(const std::vector<Value>& row,
                                           const Layout& layout) const
{
    std::vector<Value> values;
    for (std::size_t i = 0; i < layout.orderAt.size(); ++i) {
        const std::size_t at = layout.orderAt[i];
        values.push_back(at == Layout::kFixed ? *columns[i].fixed : row[at]);
    }
    return values;
}

// Fills the buffers from a row of the layout's select list; takes the row.
void View::Impl::apply(std::vector<Value>& row, const Layout& layout)
{
    const std::vector<FieldRef>& fields = layout.fields;
    // A joined table whose every column came back NULL had no partner row (its first
    // primary key field is always among them).
    present.assign(tables.size(), 0);
    present[0] = 1;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (!row[i].isNull()) present[fields[i].table] = 1;
    for (std::size_t t = 1; t < tables.size(); ++t)
        if (!present[t]) buffers[t]->rec().clear();
    const std::vector<std::size_t>& at = layout.orderAt;
    // Copied before the loop below moves the values out of the row.
    current.resize(at.size());
    for (std::size_t i = 0; i < at.size(); ++i)
        current[i] = at[i] == Layout::kFixed ? *columns[i].fixed : row[at[i]];
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (present[fields[i].table]) buffers[fields[i].table]->rec().set(fields[i].field, std::move(row[i]));
    for (const auto& [f, v] : layout.fixed) buffers[f.table]->rec().set(f.field, v);
    positionStale = true;
    mode = Mode::Row;

    for (std::size_t t = 0; t < tables.size(); ++t) {
        if (!present[t]) continue;
        if (t == 0 && watchArmed) buffers[t]->watch();
        buffers[t]->adopt();
    }
    watchArmed = false;
    err.clear();
}

bool View::Impl::step(bool forward, int batch)
{
    if (!isOpen) return fail(kFileNotOpen);
    if (!hasRows() || rowsForward != forward) {
        // The other direction's exhausted flag must not end this walk: after next() has run out,
        // previous() fetches anew from current.
        if (rowsForward != forward) invalidate();
        if (exhausted) return fail(kEndOfData);
        if (!fetchBatch(forward, batch)) return false;
        if (!hasRows()) return fail(kEndOfData);
    }
    std::vector<Value>& row = rows[nextRow++];
    if (watchArmed) {
        // A watched row is read afresh and whole, as the put that follows will compare it.
        return readByKey(orderValues(row, page), true);
    }
    apply(row, page);
    return true;
}

bool View::Impl::readByKey(const std::vector<Value>& orderValues, bool whole)
{
    const Layout& layout = whole ? this->whole : keyed;
    const std::string& fromSql = layout.from;
    std::string sql = "SELECT " + fromSql + " WHERE ";
    // The parameters of the FROM clause stand before those of the key in the text, so they come
    // first here too.
    std::vector<Value> params = fromParams;
    for (std::size_t i = 0; i < pkInOrder.size(); ++i) {
        if (i) sql += " AND ";
        sql += columns[pkInOrder[i]].sql + " = ?";
        params.push_back(orderValues[pkInOrder[i]]);
    }
    std::optional<std::vector<Value>> found;
    if (!Session::current().exec(sql, params, [&](Row& row) {
            found = std::move(row.cols);
            return false;
        }))
        return failDriver();
    if (!found) return fail(kNotFound);
    // The rest of the batch followed the old place, so the next step must fetch again from this
    // row. Dropping it only now leaves the batch and the place untouched when the read fails.
    invalidate();
    apply(*found, layout);
    return true;
}

void View::set()
{
    d->invalidate();
    d->mode = Impl::Mode::Start;
}

bool View::reset(std::string_view position)
{
    auto values = decodePosition(position, d->columns.size());
    if (!d->isOpen) return d->fail(kFileNotOpen);
    if (!values) return d->fail(kBadPosition);
    d->invalidate();
    d->anchor = std::move(*values);
    d->mode = Impl::Mode::Anchor;
    d->err.clear();
    return true;
}

// Unlike after reset(), the position's row counts as already read, so next() gives the one after
// it. The text is kept as the position, which need not be made again from current.
bool View::resetAfter(std::string_view position)
{
    auto values = decodePosition(position, d->columns.size());
    if (!d->isOpen) return d->fail(kFileNotOpen);
    if (!values) return d->fail(kBadPosition);
    d->invalidate();
    d->current = std::move(*values);
    d->position = std::string(position);
    d->positionStale = false;
    d->mode = Impl::Mode::Row;
    d->err.clear();
    return true;
}

// Fewer columns than the order has give a shorter anchor: with 1, only the first order field's
// value is taken.
void View::resetToBuffer(std::size_t columns)
{
    std::vector<Value> values;
    for (const auto& p : d->fullOrder) {
        if (values.size() >= columns) break;
        values.push_back(Table::of(*d->tables[p.ref.table].def).rec().value(p.ref.field));
    }
    d->invalidate();
    d->anchor = std::move(values);
    d->mode = Impl::Mode::Anchor;
}

bool View::next() { return d->step(true, d->fetch > 0 ? d->fetch : kDefaultBatch); }
bool View::previous() { return d->step(false, d->fetch > 0 ? d->fetch : kDefaultBatch); }

// A step that must fetch asks for the rows still missing: for 20 rows the first step fetches up to
// 20, and with no watch armed the others use that batch. A result below rows means that the data
// ended or a step failed.
int View::read(int rows, bool forward, const std::function<void()>& onRow)
{
    int got = 0;
    while (got < rows && d->step(forward, rows - got)) {
        ++got;
        if (onRow) onRow();
    }
    return got;
}

bool View::reget(std::string_view position)
{
    if (!d->isOpen) return d->fail(kFileNotOpen);
    auto values = decodePosition(position, d->columns.size());
    if (!values) return d->fail(kBadPosition);
    return d->readByKey(*values, d->watchArmed);
}

}  // namespace rt

// Opening a view: the order closed by the primary key, the filter and join conditions compiled
// with the variables as they are now, and the select lists and FROM clause that the reading
// (ViewRead.cpp) runs. Every name comes from a TableDef; values stay parameters.
#include "runtime/view/View_p.h"

#include "runtime/db/Session.h"
#include "runtime/db/Table.h"

#include <mutex>
#include <set>

namespace rt {

bool View::open()
{
    Impl& m = *d;
    m.isOpen = false;
    if (m.reopenWithValues()) return true;
    m.shapeKept = false;
    m.startReading();
    std::vector<FixedField> fixed;
    std::string joins;
    if (!m.closeOrder() || !m.compileFilter(fixed) || !m.compileJoins(joins)) return false;
    m.orderColumns(fixed);
    m.page = m.selectList(false, true, joins);
    m.keyed = m.selectList(false, false, joins);
    m.whole = m.selectList(true, false, joins);
    m.statements.clear();
    m.mode = Impl::Mode::Start;
    m.choosePlan();
    if (!m.checkStatements()) return false;
    m.isOpen = true;
    m.shapeKept = true;
    m.openedOn = Session::connection();
    m.err.clear();
    return true;
}

// The same statements as the last good open with the SQL condition's values now: they are
// bound into the requests, and the statements of each shape made again at the first read.
bool View::Impl::reopenWithValues()
{
    if (!shapeKept || filterKind != FilterKind::Sql || !sqlFixed.empty() ||
        openedOn != Session::connection())
        return false;
    // A join's condition takes the variables as they are at each open.
    for (const Joined& j : joins)
        if (!j.condition.empty()) return false;
    startReading();
    filterParams = sqlFilter->params;
    for (KeysetRequest& r : pageRequest) r.filterParams = filterParams;
    statements.clear();
    mode = Mode::Start;
    isOpen = true;
    err.clear();
    return true;
}

// Nothing read yet: no rows, no current row or position, and this thread's buffers found.
void View::Impl::startReading()
{
    invalidate();
    current.clear();
    position.clear();
    positionStale = false;
    buffers.clear();
    for (const ViewTable& t : tables) buffers.push_back(&Table::of(*t.def));
}

// The order, closed by the primary key so that every row has a place of its own.
bool View::Impl::closeOrder()
{
    fullOrder = order;
    const KeyDef* pk = tables[0].def->primaryKey();
    if (!pk) return fail(kInvalidKey, "no primary key in " + std::string(tables[0].def->name));
    pkInOrder.clear();
    for (std::string_view f : pk->fields) {
        if (!f.empty() && f[0] == '-') f.remove_prefix(1);
        int fi = tables[0].def->fieldIndex(f);
        int found = -1;
        for (std::size_t i = 0; i < fullOrder.size(); ++i)
            if (fullOrder[i].ref.table == 0 && fullOrder[i].ref.field == fi && !fullOrder[i].upper)
                found = static_cast<int>(i);
        if (found < 0) {
            fullOrder.push_back(OrderPart{FieldRef{0, fi}, false, false});
            found = static_cast<int>(fullOrder.size()) - 1;
        }
        pkInOrder.push_back(found);
    }
    return true;
}

// The filter, with the variables as they are now; `fixed` gets the fields it holds to one
// value.
bool View::Impl::compileFilter(std::vector<FixedField>& fixed)
{
    filterSql.clear();
    filterParams.clear();
    if (filterKind == FilterKind::Expression) {
        CompiledFilter c = rt::compileFilter(expression, tables, resolve);
        if (!c.ok)
            return fail(kBadFilter, "Invalid Filter (column " + std::to_string(c.errorColumn) + ": " +
                                        c.errorText + ")");
        filterSql = std::move(c.sql);
        filterParams = std::move(c.params);
        fixed = std::move(c.fixed);
    } else if (filterKind == FilterKind::Sql) {
        filterSql = sqlFilter->text;
        filterParams = sqlFilter->params;
        fixed = sqlFixed;
    }
    return true;
}

// The order as SQL columns: UPPER parts compare a parameter cut to the field, and a field the
// filter holds to one value takes it.
void View::Impl::orderColumns(const std::vector<FixedField>& fixed)
{
    columns.clear();
    for (const auto& p : fullOrder) {
        OrderColumn c;
        const FieldDef& fd = tables[p.ref.table].def->fields[p.ref.field];
        c.sql = columnSql(tables, p.ref);
        if (p.upper) {
            c.sql = "UPPER(" + c.sql + ")";
            int n = fd.type == FieldType::String && fd.size > 0 ? fd.size : 64;
            c.param = "UPPER(CAST(? AS VARCHAR(" + std::to_string(n) + ")))";
        } else {
            for (const FixedField& f : fixed)
                if (f.table == p.ref.table && f.field == p.ref.field) c.fixed = f.value;
        }
        c.descending = p.descending;
        columns.push_back(std::move(c));
    }
}

// The JOIN clauses into `joins`: by key links, or by a condition compiled with the variables
// as they are now (its parameters into fromParams).
bool View::Impl::compileJoins(std::string& joins)
{
    joins.clear();
    fromParams.clear();
    for (std::size_t j = 0; j < this->joins.size(); ++j) {
        const Joined& jn = this->joins[j];
        std::string on;
        if (jn.condition.empty()) {
            for (const auto& [own, partner] : jn.keyLinks) {
                if (!on.empty()) on += " AND ";
                on += jn.alias + "." + std::string(jn.def->fields[own].name) + " = " +
                      columnSql(tables, partner);
            }
        } else {
            std::vector<ViewTable> upto(tables.begin(), tables.begin() + static_cast<long>(j) + 2);
            CompiledFilter c = rt::compileFilter(jn.condition, upto, resolve);
            if (!c.ok)
                return fail(kBadFilter, "Invalid Filter (column " + std::to_string(c.errorColumn) +
                                            ": " + c.errorText + ")");
            on = c.sql;
            fromParams.insert(fromParams.end(), c.params.begin(), c.params.end());
        }
        joins += std::string(jn.inner ? " JOIN " : " LEFT JOIN ") + std::string(jn.def->sqlTable()) +
                 " " + jn.alias + " ON " + on;
    }
    return true;
}

// A select list and FROM clause: the fields the buffers get (`whole`: every field of the
// primary table), then the order's values for the position. With `skipFixed`, an integer
// order field of the primary table that the filter holds to one integer is not read: every
// row holds that value (a page of one owner's rows need not read the owner with each).
Layout View::Impl::selectList(bool whole, bool skipFixed, const std::string& joins) const
{
    Layout out;
    std::vector<FieldRef>& fields = out.fields;
    std::vector<std::size_t>& orderAt = out.orderAt;
    auto fixedValue = [&](FieldRef r) -> const Value* {
        if (!skipFixed || r.table != 0) return nullptr;
        const FieldType type = tables[0].def->fields[r.field].type;
        if (type != FieldType::Long && type != FieldType::Short && type != FieldType::Byte)
            return nullptr;
        for (std::size_t i = 0; i < fullOrder.size(); ++i) {
            const OrderPart& p = fullOrder[i];
            if (p.ref.table == r.table && p.ref.field == r.field && !p.upper && columns[i].fixed &&
                columns[i].fixed->isInt())
                return &*columns[i].fixed;
        }
        return nullptr;
    };
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const TableDef& def = *tables[t].def;
        const KeyDef* tpk = def.primaryKey();
        for (std::size_t f = 0; f < def.fields.size(); ++f) {
            FieldRef r{static_cast<int>(t), static_cast<int>(f)};
            bool must = reads[t].empty() || reads[t][f] || (whole && t == 0);
            for (const auto& p : fullOrder)
                if (p.ref.table == r.table && p.ref.field == r.field) must = true;
            // A joined table's first primary key field tells a partner row from none.
            if (tpk && !tpk->fields.empty() &&
                def.fieldIndex(tpk->fields[0][0] == '-' ? tpk->fields[0].substr(1) : tpk->fields[0]) ==
                    static_cast<int>(f))
                must = true;
            if (!must) continue;
            if (const Value* v = fixedValue(r)) out.fixed.emplace_back(r, *v);
            else fields.push_back(r);
        }
    }
    std::string sql;
    for (const FieldRef& r : fields) sql += (sql.empty() ? "" : ", ") + columnSql(tables, r);
    // A plain field of the order is read once; an expression (UPPER) comes after the fields.
    std::size_t extra = fields.size();
    for (std::size_t i = 0; i < fullOrder.size(); ++i) {
        const OrderPart& p = fullOrder[i];
        std::size_t at = extra;
        for (std::size_t j = 0; j < fields.size() && !p.upper; ++j)
            if (fields[j].table == p.ref.table && fields[j].field == p.ref.field) at = j;
        if (at == extra && !p.upper && fixedValue(p.ref)) {
            at = Layout::kFixed;
        } else if (at == extra) {
            sql += ", " + columns[i].sql;
            ++extra;
        }
        orderAt.push_back(at);
    }
    out.from = sql + " FROM " + std::string(tables[0].def->sqlTable()) + " A" + joins;
    return out;
}

// The plan: joined tables reached through their keys take those keys' indices; a join by
// condition leaves the whole plan to the optimizer. An order that is a key of the primary
// table walks that key's index (its DESCENDING twin backward) by an explicit plan: left to
// itself the optimizer may add a bitmap over the other twin and read every row beyond the
// anchor before the first one comes.
void View::Impl::choosePlan()
{
    walkIndex[0].clear();
    walkIndex[1].clear();
    joinPlan.clear();
    bool planable = true;
    for (const Joined& j : joins) {
        if (j.index.empty()) planable = false;
        else joinPlan.push_back(j.alias + " INDEX (" + j.index + ")");
    }
    if (!planable) {
        joinPlan.clear();
        return;
    }
    for (const KeyDef& key : tables[0].def->keys) {
        if (key.fields.size() != fullOrder.size()) continue;
        bool same = true, flipped = true;
        for (std::size_t i = 0; i < key.fields.size(); ++i) {
            std::string_view f = key.fields[i];
            bool desc = !f.empty() && f[0] == '-';
            if (desc) f.remove_prefix(1);
            const OrderPart& p = fullOrder[i];
            bool match = p.ref.table == 0 && !p.upper && tables[0].def->fieldIndex(f) == p.ref.field;
            same = same && match && desc == p.descending;
            flipped = flipped && match && desc != p.descending;
        }
        if (!same && !flipped) continue;
        std::string_view up = same ? key.index : key.indexDesc, down = same ? key.indexDesc : key.index;
        if (isIdentifier(up)) walkIndex[1] = std::string(up);
        if (isIdentifier(down)) walkIndex[0] = std::string(down);
        break;
    }
}

// The driver sees the statements now, so that one it refuses (an SQL condition naming a
// column that is not there) fails the open rather than the first read. FIRST 0 reads
// nothing, and the prepared statements are the ones the first pages run. A plan the database
// cannot follow (an index it lacks) is dropped, and the optimizer chooses; without an index
// to walk there is no plan (the join's indices are named only beside the walk's).
namespace {

// Plans a database refused, by database, table and plan: a view's plan is refused at every
// open, and each refusal costs a statement the engine prepares and throws away.
struct RefusedPlans {
    std::mutex lock;
    std::set<std::string> keys;
};

RefusedPlans& refusedPlans()
{
    static RefusedPlans r;
    return r;
}

// The texts a view remembers as passed: a list's few filters and orders.
constexpr std::size_t kChecked = 16;

}  // namespace

bool View::Impl::checkStatements()
{
    // Without a plan the backward statement is the forward one reversed: what the forward
    // one passes it passes, so it is prepared when a page first walks backward. Texts this
    // view's driver passed before are not run again: a list opened anew for each new value
    // (a part's lots) would pay a statement per direction at every open.
    auto check = [&] {
        std::string texts = Session::connection();
        std::vector<KeysetStatement> first[2];
        for (int forward : {1, 0}) {
            pageRequest[forward] = request(forward == 1);
            if (forward == 0 && walkIndex[0].empty()) continue;
            first[forward] = keysetStatements(pageRequest[forward]);
            texts += '\n' + first[forward].front().sql;
        }
        if (checked.count(texts)) return true;
        for (int forward : {1, 0})
            if (!first[forward].empty() &&
                !Session::current().exec(first[forward].front().sql, first[forward].front().params))
                return false;
        if (checked.size() >= kChecked) checked.clear();
        checked.insert(std::move(texts));
        return true;
    };
    auto dropPlan = [&] {
        walkIndex[0].clear();
        walkIndex[1].clear();
        joinPlan.clear();
    };
    const bool planned = !walkIndex[0].empty() || !walkIndex[1].empty();
    std::string key;
    if (planned) {
        key = Session::connection() + '\n' + std::string(tables[0].def->sqlTable()) + '\n' +
              walkIndex[0] + '\n' + walkIndex[1];
        for (const std::string& j : joinPlan) key += '\n' + j;
        RefusedPlans& r = refusedPlans();
        std::lock_guard<std::mutex> g(r.lock);
        if (r.keys.count(key)) dropPlan();
    }
    if (check()) return true;
    if (walkIndex[0].empty() && walkIndex[1].empty()) return failDriver();
    // A passing failure (a lost read, a lock) is not the plan's: the plan is tried once more.
    if (check()) return true;
    dropPlan();
    if (!check()) return failDriver();
    // Only a plan refused twice whose statements pass without it was the one refused.
    RefusedPlans& r = refusedPlans();
    std::lock_guard<std::mutex> g(r.lock);
    r.keys.insert(std::move(key));
    return true;
}

void View::close()
{
    d->isOpen = false;
    d->invalidate();
    d->watchArmed = false;
}

KeysetRequest View::keysetRequest(bool forward) const
{
    KeysetRequest r = d->pageRequest[forward ? 1 : 0];
    r.anchor.reset();
    r.inclusive = false;
    return r;
}

KeysetRequest View::Impl::request(bool forward) const
{
    KeysetRequest r;
    r.from = page.from;
    r.fromParams = fromParams;
    r.filter = filterSql;
    r.filterParams = filterParams;
    r.order = columns;
    r.forward = forward;
    r.index = walkIndex[forward ? 1 : 0];
    r.joinPlan = joinPlan;
    return r;
}

}  // namespace rt

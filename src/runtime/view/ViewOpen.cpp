// Opening a view: the order closed by the primary key, the filter and join conditions compiled
// with the variables as they are now, and the select lists and FROM clause that the reading
// (ViewRead.cpp) runs. Every name comes from a TableDef; values stay parameters.
#include "runtime/view/View_p.h"

#include "runtime/db/Session.h"
#include "runtime/db/Table.h"

namespace rt {

bool View::open()
{
    Impl& m = *d;
    m.isOpen = false;
    m.invalidate();
    m.current.clear();
    m.position.clear();
    m.positionStale = false;
    m.buffers.clear();
    for (const ViewTable& t : m.tables) m.buffers.push_back(&Table::of(*t.def));

    // The order, closed by the primary key so that every row has a place of its own.
    std::string why;
    m.fullOrder = m.order;
    const KeyDef* pk = m.tables[0].def->primaryKey();
    if (!pk) return m.fail(kInvalidKey, "no primary key in " + std::string(m.tables[0].def->name));
    m.pkInOrder.clear();
    for (std::string_view f : pk->fields) {
        if (!f.empty() && f[0] == '-') f.remove_prefix(1);
        int fi = m.tables[0].def->fieldIndex(f);
        int found = -1;
        for (std::size_t i = 0; i < m.fullOrder.size(); ++i)
            if (m.fullOrder[i].ref.table == 0 && m.fullOrder[i].ref.field == fi && !m.fullOrder[i].upper)
                found = static_cast<int>(i);
        if (found < 0) {
            m.fullOrder.push_back(OrderPart{FieldRef{0, fi}, false, false});
            found = static_cast<int>(m.fullOrder.size()) - 1;
        }
        m.pkInOrder.push_back(found);
    }

    // Filter and join conditions, with the variables as they are now.
    m.filterSql.clear();
    m.filterParams.clear();
    std::vector<FixedField> fixed;
    if (m.filterKind == Impl::FilterKind::Expression) {
        CompiledFilter c = compileFilter(m.expression, m.tables, m.resolve);
        if (!c.ok)
            return m.fail(kBadFilter, "Invalid Filter (column " + std::to_string(c.errorColumn) + ": " +
                                          c.errorText + ")");
        m.filterSql = std::move(c.sql);
        m.filterParams = std::move(c.params);
        fixed = std::move(c.fixed);
    } else if (m.filterKind == Impl::FilterKind::Sql) {
        m.filterSql = m.sqlFilter->text;
        m.filterParams = m.sqlFilter->params;
    }

    m.columns.clear();
    for (const auto& p : m.fullOrder) {
        OrderColumn c;
        const FieldDef& fd = m.tables[p.ref.table].def->fields[p.ref.field];
        c.sql = columnSql(m.tables, p.ref);
        if (p.upper) {
            c.sql = "UPPER(" + c.sql + ")";
            int n = fd.type == FieldType::String && fd.size > 0 ? fd.size : 64;
            c.param = "UPPER(CAST(? AS VARCHAR(" + std::to_string(n) + ")))";
        } else {
            for (const FixedField& f : fixed)
                if (f.table == p.ref.table && f.field == p.ref.field) c.fixed = f.value;
        }
        c.descending = p.descending;
        m.columns.push_back(std::move(c));
    }

    std::string joins;
    m.fromParams.clear();
    for (std::size_t j = 0; j < m.joins.size(); ++j) {
        const Impl::Joined& jn = m.joins[j];
        std::string on;
        if (jn.condition.empty()) {
            for (const auto& [own, partner] : jn.keyLinks) {
                if (!on.empty()) on += " AND ";
                on += jn.alias + "." + std::string(jn.def->fields[own].name) + " = " +
                      columnSql(m.tables, partner);
            }
        } else {
            std::vector<ViewTable> upto(m.tables.begin(), m.tables.begin() + static_cast<long>(j) + 2);
            CompiledFilter c = compileFilter(jn.condition, upto, m.resolve);
            if (!c.ok)
                return m.fail(kBadFilter, "Invalid Filter (column " + std::to_string(c.errorColumn) +
                                              ": " + c.errorText + ")");
            on = c.sql;
            m.fromParams.insert(m.fromParams.end(), c.params.begin(), c.params.end());
        }
        joins += std::string(jn.inner ? " JOIN " : " LEFT JOIN ") + std::string(jn.def->sqlTable()) +
                 " " + jn.alias + " ON " + on;
    }

    // Select lists: the fields the buffers get, then the order's values for the position.
    auto build = [&](bool whole, std::vector<FieldRef>& fields, std::vector<std::size_t>& orderAt) {
        fields.clear();
        for (std::size_t t = 0; t < m.tables.size(); ++t) {
            const TableDef& def = *m.tables[t].def;
            const KeyDef* tpk = def.primaryKey();
            for (std::size_t f = 0; f < def.fields.size(); ++f) {
                FieldRef r{static_cast<int>(t), static_cast<int>(f)};
                bool must = m.reads[t].empty() || m.reads[t][f] || (whole && t == 0);
                for (const auto& p : m.fullOrder)
                    if (p.ref.table == r.table && p.ref.field == r.field) must = true;
                // A joined table's first primary key field tells a partner row from none.
                if (tpk && !tpk->fields.empty() &&
                    def.fieldIndex(tpk->fields[0][0] == '-' ? tpk->fields[0].substr(1) : tpk->fields[0]) ==
                        static_cast<int>(f))
                    must = true;
                if (must) fields.push_back(r);
            }
        }
        std::string sql;
        for (const FieldRef& r : fields) sql += (sql.empty() ? "" : ", ") + columnSql(m.tables, r);
        // A plain field of the order is read once; an expression (UPPER) comes after the fields.
        orderAt.clear();
        std::size_t extra = fields.size();
        for (std::size_t i = 0; i < m.fullOrder.size(); ++i) {
            const OrderPart& p = m.fullOrder[i];
            std::size_t at = extra;
            for (std::size_t j = 0; j < fields.size() && !p.upper; ++j)
                if (fields[j].table == p.ref.table && fields[j].field == p.ref.field) at = j;
            if (at == extra) {
                sql += ", " + m.columns[i].sql;
                ++extra;
            }
            orderAt.push_back(at);
        }
        return sql + " FROM " + std::string(m.tables[0].def->sqlTable()) + " A" + joins;
    };
    m.from = build(false, m.fieldsRead, m.orderAt);
    m.fromWhole = build(true, m.fieldsWhole, m.orderAtWhole);
    m.statements.clear();
    m.mode = Impl::Mode::Start;

    // An order that is a key of a lone table walks that key's index (its DESCENDING twin
    // backward) by an explicit plan: left to itself the optimizer may add a bitmap over the
    // other twin and read every row beyond the anchor before the first one comes.
    m.walkIndex[0].clear();
    m.walkIndex[1].clear();
    // Joined tables reached through their keys take those keys' indices in the plan; a join
    // by condition leaves the whole plan to the optimizer.
    m.joinPlan.clear();
    bool planable = true;
    for (const Impl::Joined& j : m.joins) {
        if (j.index.empty()) planable = false;
        else m.joinPlan.push_back(j.alias + " INDEX (" + j.index + ")");
    }
    if (!planable) m.joinPlan.clear();
    if (planable) {
        for (const KeyDef& key : m.tables[0].def->keys) {
            if (key.fields.size() != m.fullOrder.size()) continue;
            bool same = true, flipped = true;
            for (std::size_t i = 0; i < key.fields.size(); ++i) {
                std::string_view f = key.fields[i];
                bool desc = !f.empty() && f[0] == '-';
                if (desc) f.remove_prefix(1);
                const OrderPart& p = m.fullOrder[i];
                bool match = p.ref.table == 0 && !p.upper && m.tables[0].def->fieldIndex(f) == p.ref.field;
                same = same && match && desc == p.descending;
                flipped = flipped && match && desc != p.descending;
            }
            if (!same && !flipped) continue;
            std::string_view up = same ? key.index : key.indexDesc, down = same ? key.indexDesc : key.index;
            if (isIdentifier(up)) m.walkIndex[1] = std::string(up);
            if (isIdentifier(down)) m.walkIndex[0] = std::string(down);
            break;
        }
    }

    // The driver sees the statements now, so that one it refuses (an SQL condition naming a
    // column that is not there) fails the open rather than the first read. FIRST 0 reads
    // nothing, and the prepared statements are the ones the first pages run. A plan the
    // database cannot follow (an index it lacks) is dropped, and the optimizer chooses.
    auto check = [&] {
        for (int forward : {1, 0}) {
            m.pageRequest[forward] = m.request(forward == 1, false);
            std::vector<KeysetStatement> first = keysetStatements(m.pageRequest[forward]);
            if (!Session::current().exec(first.front().sql, first.front().params)) return false;
        }
        return true;
    };
    if (!check()) {
        if (m.walkIndex[0].empty() && m.walkIndex[1].empty()) return m.failDriver();
        m.walkIndex[0].clear();
        m.walkIndex[1].clear();
        m.joinPlan.clear();
        if (!check()) return m.failDriver();
    }
    m.isOpen = true;
    m.err.clear();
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

KeysetRequest View::Impl::request(bool forward, bool whole) const
{
    KeysetRequest r;
    r.from = whole ? fromWhole : from;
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

// The view's setup: its tables and joins, the fields it reads, the order and the filter, and
// open(), which turns them into the SQL the reading runs (ViewRead.cpp). Names come from the
// TableDefs and the code; what a filter text holds reaches SQL only as bound values.
#include "runtime/view/View_p.h"

#include "runtime/db/Table.h"
#include "runtime/view/Position.h"

#include <cctype>

namespace rt {
namespace {

bool equalNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool isIdentifier(std::string_view s)
{
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// "PRE:NAME" of a view table, or a bare "NAME" of the primary table.
std::optional<FieldRef> findField(const std::vector<ViewTable>& tables, std::string_view name)
{
    name = trim(name);
    std::size_t colon = name.find(':');
    for (std::size_t t = 0; t < tables.size(); ++t) {
        if (colon == std::string_view::npos ? t != 0
                                            : !equalNoCase(tables[t].def->prefix, name.substr(0, colon)))
            continue;
        int f = tables[t].def->fieldIndex(colon == std::string_view::npos ? name : name.substr(colon + 1));
        if (f >= 0) return FieldRef{static_cast<int>(t), f};
        return std::nullopt;
    }
    return std::nullopt;
}

std::string columnSql(const std::vector<ViewTable>& tables, FieldRef r)
{
    return tables[r.table].alias + "." + std::string(tables[r.table].def->fields[r.field].name);
}

std::optional<std::vector<OrderPart>> parseOrder(const std::vector<ViewTable>& tables,
                                                           std::string_view text, std::string& why)
{
    std::vector<OrderPart> out;
    text = trim(text);
    if (text.empty()) return out;
    const TableDef& primary = *tables[0].def;
    if (text.find(',') == std::string_view::npos && text.find('(') == std::string_view::npos) {
        if (const KeyDef* key = primary.key(text)) {
            for (std::string_view f : key->fields) {
                OrderPart p;
                p.descending = !f.empty() && f[0] == '-';
                if (p.descending) f.remove_prefix(1);
                auto ref = findField(tables, f);
                if (!ref) {
                    why = "key " + std::string(text) + " names an unknown field";
                    return std::nullopt;
                }
                p.ref = *ref;
                out.push_back(p);
            }
            return out;
        }
    }
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string_view item = trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        start = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
        OrderPart p;
        if (!item.empty() && (item[0] == '+' || item[0] == '-')) {
            p.descending = item[0] == '-';
            item = trim(item.substr(1));
        }
        if (item.size() > 7 && equalNoCase(item.substr(0, 5), "UPPER") && item.back() == ')') {
            std::string_view inner = trim(item.substr(5));
            if (!inner.empty() && inner[0] == '(') {
                p.upper = true;
                item = trim(inner.substr(1, inner.size() - 2));
            }
        }
        auto ref = findField(tables, item);
        if (!ref) {
            why = "unknown order field " + std::string(item);
            return std::nullopt;
        }
        p.ref = *ref;
        out.push_back(p);
    }
    return out;
}

}  // namespace

View::Impl::Impl(const TableDef& primary)
{
    tables.push_back(ViewTable{&primary, "A"});
    reads.emplace_back();
}

bool View::Impl::fail(int code, std::string text)
{
    err.clear();
    err.code = code;
    err.text = text.empty() ? (code == kBadFilter ? "Invalid Filter" : errorText(code)) : std::move(text);
    return false;
}

View::View(const TableDef& primary) : d(std::make_unique<Impl>(primary)) {}
View::~View() = default;

bool View::join(const TableDef& def, std::string_view key, const std::vector<std::string_view>& link,
                bool inner, std::string alias)
{
    const KeyDef* k = def.key(key);
    if (!k || link.empty() || link.size() > k->fields.size())
        return d->fail(kInvalidKey, std::string(errorText(kInvalidKey)) + ": " + std::string(key));
    Impl::Joined j;
    j.def = &def;
    j.inner = inner;
    j.alias = alias.empty() ? std::string(def.prefix) : std::move(alias);
    if (!isIdentifier(j.alias)) return d->fail(kBadField, "bad alias " + j.alias);
    for (std::size_t i = 0; i < link.size(); ++i) {
        std::string_view own = k->fields[i];
        if (!own.empty() && own[0] == '-') own.remove_prefix(1);
        int f = def.fieldIndex(own);
        auto partner = findField(d->tables, link[i]);
        if (f < 0 || !partner)
            return d->fail(kBadField, std::string(errorText(kBadField)) + ": " + std::string(link[i]));
        j.keyLinks.emplace_back(f, *partner);
    }
    d->tables.push_back(ViewTable{&def, j.alias});
    d->reads.emplace_back();
    d->joins.push_back(std::move(j));
    d->err.clear();
    return true;
}

bool View::joinOn(const TableDef& def, std::string_view condition, bool inner, std::string alias)
{
    Impl::Joined j;
    j.def = &def;
    j.inner = inner;
    j.alias = alias.empty() ? std::string(def.prefix) : std::move(alias);
    if (!isIdentifier(j.alias)) return d->fail(kBadField, "bad alias " + j.alias);
    j.condition = std::string(condition);
    auto tables = d->tables;
    tables.push_back(ViewTable{&def, j.alias});
    CompiledFilter c = compileFilter(condition, tables, [](std::string_view) { return Value{}; });
    if (!c.ok || c.sql.empty())
        return d->fail(kBadFilter, "Invalid Filter (column " + std::to_string(c.errorColumn) + ": " +
                                       (c.ok ? std::string("empty join condition") : c.errorText) + ")");
    d->tables.push_back(ViewTable{&def, j.alias});
    d->reads.emplace_back();
    d->joins.push_back(std::move(j));
    d->err.clear();
    return true;
}

bool View::project(const std::vector<std::string_view>& fields)
{
    std::vector<std::vector<bool>> reads(d->tables.size());
    for (std::size_t t = 0; t < d->tables.size(); ++t) reads[t].assign(d->tables[t].def->fields.size(), false);
    for (std::string_view n : fields) {
        auto r = findField(d->tables, n);
        if (!r) return d->fail(kBadField, std::string(errorText(kBadField)) + ": " + std::string(n));
        reads[r->table][r->field] = true;
    }
    d->reads = std::move(reads);
    d->err.clear();
    return true;
}

bool View::setOrder(std::string_view order)
{
    std::string why;
    auto parts = parseOrder(d->tables, order, why);
    if (!parts) return d->fail(kBadFilter, "Invalid Filter (" + why + ")");
    d->order = std::move(*parts);
    d->err.clear();
    return true;
}

bool View::setFilter(std::string_view expression)
{
    d->filterKind = Impl::FilterKind::None;
    d->expression.clear();
    d->sqlFilter.reset();
    if (trim(expression).empty()) {
        d->err.clear();
        return true;
    }
    // Syntax now; the variables' values at open().
    CompiledFilter c = compileFilter(expression, d->tables, [](std::string_view) { return Value{}; });
    if (!c.ok)
        return d->fail(kBadFilter, "Invalid Filter (column " + std::to_string(c.errorColumn) + ": " +
                                       c.errorText + ")");
    d->filterKind = Impl::FilterKind::Expression;
    d->expression = std::string(expression);
    d->err.clear();
    return true;
}

void View::setFilter(SqlCondition condition)
{
    d->expression.clear();
    bool empty = trim(condition.text).empty();
    d->filterKind = empty ? Impl::FilterKind::None : Impl::FilterKind::Sql;
    if (empty) d->sqlFilter.reset();
    else d->sqlFilter = std::move(condition);
}

void View::setResolver(VariableResolver resolve) { d->resolve = std::move(resolve); }
void View::setFetchSize(int rows) { d->fetch = rows > 0 ? rows : 0; }
int View::fetchSize() const { return d->fetch; }
bool View::isOpen() const { return d->isOpen; }
const Error& View::error() const { return d->err; }
const std::string& View::position() const
{
    if (d->positionStale) {
        d->position = encodePosition(d->current);
        if (d->position.size() > kMaxPosition) d->position.clear();
        d->positionStale = false;
    }
    return d->position;
}
void View::watch() { d->watchArmed = true; }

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
    auto build = [&](bool whole, std::vector<FieldRef>& fields) {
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
        for (const OrderColumn& c : m.columns) sql += ", " + c.sql;
        return sql + " FROM " + std::string(m.tables[0].def->sqlTable()) + " A" + joins;
    };
    m.from = build(false, m.fieldsRead);
    m.fromWhole = build(true, m.fieldsWhole);
    m.pageRequest[0] = m.request(false, false);
    m.pageRequest[1] = m.request(true, false);
    m.statements.clear();
    m.mode = Impl::Mode::Start;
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

KeysetRequest View::keysetRequest(bool forward) const { return d->request(forward, false); }

KeysetRequest View::Impl::request(bool forward, bool whole) const
{
    KeysetRequest r;
    r.from = whole ? fromWhole : from;
    r.fromParams = fromParams;
    r.filter = filterSql;
    r.filterParams = filterParams;
    r.order = columns;
    r.forward = forward;
    return r;
}

}  // namespace rt

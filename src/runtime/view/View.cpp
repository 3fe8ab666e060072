// The view's setup: its tables and joins, the fields it reads, the order and the filter, each
// checked as it is given; open() (ViewOpen.cpp) turns them into SQL. Names come from the
// TableDefs and the code; what a filter text holds reaches SQL only as bound values.
#include "runtime/view/View_p.h"

#include "runtime/core/UnknownName.h"
#include "runtime/db/Table.h"
#include "runtime/view/Position.h"

#include <algorithm>
#include <cctype>

namespace rt {
namespace {

// Collects a view's tables, joins, fields, order and filter, and resolves the names in them to
// table and field indices. Names are looked up among the tables added so far, so a join must come
// before whatever refers to its table. Each setter that can refuse its input does so through
// fail(), which records the error and returns false. Setters clear `shapeKept` when their change
// could alter the statements; open() looks at it to decide whether the last build can be reused
// with new values.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

// Guards names that go into SQL text unquoted, such as aliases and index names. An empty name is
// refused, so a key without an index name simply gets none.
bool isIdentifier(std::string_view s)
{
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

namespace {

// "PRE:NAME" of a view table, or a bare "NAME" of the primary table.
std::optional<FieldRef> findField(const std::vector<ViewTable>& tables, std::string_view name)
{
    name = trim(name);
    std::size_t colon = name.find(':');
    for (std::size_t t = 0; t < tables.size(); ++t) {
        // A bare name is looked up in the primary table alone; with a colon, the part before it
        // must equal the prefix of the TableDef, not the join's alias.
        if (colon == std::string_view::npos ? t != 0
                                            : !sameName(tables[t].def->prefix, name.substr(0, colon)))
            continue;
        int f = tables[t].def->fieldIndex(colon == std::string_view::npos ? name : name.substr(colon + 1));
        if (f >= 0) return FieldRef{static_cast<int>(t), f};
        // The first table with the prefix decides: an unknown field there ends the search, and
        // later tables with that prefix are not tried.
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::string columnSql(const std::vector<ViewTable>& tables, FieldRef r)
{
    return tables[r.table].alias + "." + std::string(tables[r.table].def->fields[r.field].name);
}

namespace {

// Returns an empty list for an empty text, and nullopt with the reason in `why` when a name is
// unknown. "+SPR:PRIZ_SPR,-UPPER(SPR:S_NAME)" gives two parts, the second descending and upper.
std::optional<std::vector<OrderPart>> parseOrder(const std::vector<ViewTable>& tables,
                                                           std::string_view text, std::string& why)
{
    std::vector<OrderPart> out;
    text = trim(text);
    if (text.empty()) return out;
    const TableDef& primary = *tables[0].def;
    // A text with a comma or parenthesis cannot be a key name. For a single name the keys are
    // tried first, then it is read as a field.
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
    // `<=` lets a trailing comma yield one last, empty item instead of being passed over; after
    // the last item `start` becomes size + 1 and ends the loop.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string_view item = trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        start = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
        OrderPart p;
        if (!item.empty() && (item[0] == '+' || item[0] == '-')) {
            p.descending = item[0] == '-';
            item = trim(item.substr(1));
        }
        // "UPPER(X)" has 8 characters, so anything shorter has no room for a name between the
        // parentheses.
        if (item.size() > 7 && sameName(item.substr(0, 5), "UPPER") && item.back() == ')') {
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
    // The primary table is always entry 0 with alias A, which the FROM clause writes literally.
    tables.push_back(ViewTable{&primary, "A"});
    // An empty `reads` entry means every field of that table is read.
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
    // `link` may be shorter than the key: it then binds the key's leading fields only.
    if (!k || link.empty() || link.size() > k->fields.size())
        return d->fail(kInvalidKey, std::string(errorText(kInvalidKey)) + ": " + std::string(key));
    Impl::Joined j;
    j.def = &def;
    j.inner = inner;
    j.alias = alias.empty() ? std::string(def.prefix) : std::move(alias);
    if (!isIdentifier(j.alias)) return d->fail(kBadField, "bad alias " + j.alias);
    // Without a usable index name the join still works, but choosePlan() then gives no explicit
    // plan for the view.
    if (isIdentifier(k->index)) j.index = std::string(k->index);
    for (std::size_t i = 0; i < link.size(); ++i) {
        std::string_view own = k->fields[i];
        if (!own.empty() && own[0] == '-') own.remove_prefix(1);
        int f = def.fieldIndex(own);
        // The new table is not in `tables` yet, so a link can name only tables that came before
        // it.
        auto partner = findField(d->tables, link[i]);
        if (f < 0 || !partner)
            return d->fail(kBadField, std::string(errorText(kBadField)) + ": " + std::string(link[i]));
        j.keyLinks.emplace_back(f, *partner);
    }
    // Added only after every check has passed, so a refused join leaves the view as it was. The
    // three lists grow together: joins[j] belongs to tables[j + 1].
    d->tables.push_back(ViewTable{&def, j.alias});
    d->reads.emplace_back();
    d->joins.push_back(std::move(j));
    d->shapeKept = false;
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
    // A copy, so that the condition can name the new table while a refusal leaves the view's own
    // list untouched.
    auto tables = d->tables;
    tables.push_back(ViewTable{&def, j.alias});
    // Checks the syntax only, with every variable resolved to an empty Value; compileJoins()
    // compiles the condition again at open() with the real ones.
    CompiledFilter c = compileFilter(condition, tables, [](std::string_view) { return Value{}; });
    if (!c.ok || c.sql.empty())
        return d->fail(kBadFilter, "Invalid Filter (column " + std::to_string(c.errorColumn) + ": " +
                                       (c.ok ? std::string("empty join condition") : c.errorText) + ")");
    d->tables.push_back(ViewTable{&def, j.alias});
    d->reads.emplace_back();
    d->joins.push_back(std::move(j));
    d->shapeKept = false;
    d->err.clear();
    return true;
}

bool View::project(const std::vector<std::string_view>& fields)
{
    // Built aside and swapped in at the end, so an unknown name keeps the previous selection. Each
    // call replaces the last one, and a table joined afterwards is read whole.
    std::vector<std::vector<bool>> reads(d->tables.size());
    for (std::size_t t = 0; t < d->tables.size(); ++t) reads[t].assign(d->tables[t].def->fields.size(), false);
    for (std::string_view n : fields) {
        auto r = findField(d->tables, n);
        if (!r) return d->fail(kBadField, std::string(errorText(kBadField)) + ": " + std::string(n));
        reads[r->table][r->field] = true;
    }
    d->reads = std::move(reads);
    d->shapeKept = false;
    d->err.clear();
    return true;
}

bool View::setOrder(std::string_view order)
{
    std::string why;
    auto parts = parseOrder(d->tables, order, why);
    if (!parts) return d->fail(kBadFilter, "Invalid Filter (" + why + ")");
    auto same = [](const OrderPart& a, const OrderPart& b) {
        return a.ref.table == b.ref.table && a.ref.field == b.ref.field &&
               a.descending == b.descending && a.upper == b.upper;
    };
    // Setting an equal order again keeps the shape, so a caller may repeat it before each open()
    // without forcing a rebuild. Lists of different length compare unequal.
    if (!std::equal(parts->begin(), parts->end(), d->order.begin(), d->order.end(), same))
        d->shapeKept = false;
    d->order = std::move(*parts);
    d->err.clear();
    return true;
}

bool View::setFilter(std::string_view expression)
{
    // The old filter is dropped before the new one is checked, so a refused expression leaves the
    // view unfiltered.
    d->shapeKept = false;
    d->filterKind = Impl::FilterKind::None;
    d->expression.clear();
    d->sqlFilter.reset();
    d->sqlFixed.clear();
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
    // The same text binds its new values at the next open; anything else builds anew.
    if (d->filterKind != Impl::FilterKind::Sql || !d->sqlFilter ||
        d->sqlFilter->text != condition.text || !condition.fixed.empty())
        d->shapeKept = false;
    d->expression.clear();
    bool empty = trim(condition.text).empty();
    d->filterKind = empty ? Impl::FilterKind::None : Impl::FilterKind::Sql;
    d->sqlFixed.clear();
    if (empty) {
        d->sqlFilter.reset();
        return;
    }
    for (const auto& [name, value] : condition.fixed) {
        auto r = findField(d->tables, name);
        if (!r) {
            // An unknown name is reported and skipped; the condition itself still applies, only
            // without that field being treated as fixed.
            unknownName("unknown field \"" + name + "\" fixed by a view's condition");
            continue;
        }
        d->sqlFixed.push_back(FixedField{r->table, r->field, value});
    }
    // Moved last, since the loop above still reads `condition.fixed`.
    d->sqlFilter = std::move(condition);
}

void View::setResolver(VariableResolver resolve)
{
    d->resolve = std::move(resolve);
    d->shapeKept = false;
}
void View::setFetchSize(int rows) { d->fetch = rows > 0 ? rows : 0; }
int View::fetchSize() const { return d->fetch; }
bool View::isOpen() const { return d->isOpen; }
const Error& View::error() const { return d->err; }
const std::string& View::position() const
{
    // Encoded on the first request after a read, so rows whose position nobody asks for cost
    // nothing. A string of 1024 bytes is kept, a longer one becomes "". The reference is to the
    // view's own member, so copy it to keep it across reads.
    if (d->positionStale) {
        d->position = encodePosition(d->current);
        if (d->position.size() > kMaxPosition) d->position.clear();
        d->positionStale = false;
    }
    return d->position;
}
// Only arms the watch for a later read; close() disarms it.
void View::watch() { d->watchArmed = true; }

}  // namespace rt

// SQL texts of the file layer: orders, keyset boundaries and positions.
#include "runtime/db/TableSql.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace rt::detail {

// Builds the SQL fragments for walking a table in key order, and turns a place in that order into
// text and back. orderOf makes the list of components that stages, equality and orderBy index
// directly, so values[i] must belong to comps[i] and each field number must be valid. Conditions
// and their parameters grow side by side: a '?' and its value have to be added in the same order.
// Nothing is kept between calls.
std::string quoteId(std::string_view name)
{
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        // Firebird compares quoted identifiers letter for letter, so the name is raised to the
        // upper case that unquoted names are stored in. The cast is needed because toupper is
        // undefined for a negative char.
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out + "\"";
}

std::string columnList(const TableDef& def)
{
    std::string out;
    for (const auto& f : def.fields) {
        if (!out.empty()) out += ", ";
        out += quoteId(f.name);
    }
    return out;
}

int keyLength(const KeyDef& key)
{
    return static_cast<int>(key.fields.size());
}

std::vector<Comp> orderOf(const TableDef& def, const KeyDef& key)
{
    std::vector<Comp> comps;
    auto add = [&](std::string_view name) {
        Comp c;
        if (!name.empty() && name.front() == '-') {
            c.desc = true;
            name.remove_prefix(1);
        } else if (!name.empty() && name.front() == '+') {
            name.remove_prefix(1);
        }
        c.field = def.fieldIndex(name);
        return c;
    };
    for (auto name : key.fields) {
        Comp c = add(name);
        // One unknown field empties the whole order: a shortened list would shift the components
        // against their values.
        if (c.field < 0) return {};
        comps.push_back(c);
    }
    if (const KeyDef* pk = def.primaryKey(); pk && pk != &key) {
        for (auto name : pk->fields) {
            Comp c = add(name);
            if (c.field < 0) return {};
            bool have = false;
            // Only the field counts here, not its direction: a primary key field the key already
            // holds keeps the key's direction. A key on (B, -A) with primary key (A, C) gives B, A
            // descending, C.
            for (const auto& k : comps) have |= k.field == c.field;
            if (!have) comps.push_back(c);
        }
    }
    return comps;
}

namespace {

std::string equal(const std::string& col, const Value& v, std::vector<Value>& p)
{
    if (v.isNull()) return col + " IS NULL";
    p.push_back(v);
    return col + " = ?";
}

// The bounds of one component, in walking order. Null stands below every value, as in
// Firebird's ascending order (NULLS FIRST) and its descending one (NULLS LAST).
std::vector<std::pair<std::string, bool>> bounds(const std::string& col, const Value& v, bool up,
                                                 bool inclusive)
{
    // second: the bound binds v
    if (up) {
        if (v.isNull()) return {{inclusive ? "1 = 1" : col + " IS NOT NULL", false}};
        return {{col + (inclusive ? " >= ?" : " > ?"), true}};
    }
    if (v.isNull()) {
        if (inclusive) return {{col + " IS NULL", false}};
        return {};
    }
    // Walking down, nulls come after the smallest value, and "col < ?" is never true for them, so
    // they need a stage of their own.
    return {{col + (inclusive ? " <= ?" : " < ?"), true}, {col + " IS NULL", false}};
}

}  // namespace

std::vector<Stage> stages(const TableDef& def, const std::vector<Comp>& comps,
                          const std::vector<Value>& values, bool forward, bool inclusive)
{
    std::vector<Stage> out;
    if (values.empty()) {
        out.push_back({"1 = 1", {}});
        return out;
    }
    // Runs from the deepest component to the first, so the nearest rows come first. For ascending
    // A, B at (5, 7), forward and exclusive, this gives "A" = 5 AND "B" > 7, then "A" > 5. There
    // must be no more values than components.
    for (std::size_t level = values.size(); level-- > 0;) {
        Stage prefix;
        for (std::size_t i = 0; i < level; ++i) {
            if (!prefix.where.empty()) prefix.where += " AND ";
            prefix.where += equal(quoteId(def.fields[comps[i].field].name), values[i], prefix.params);
        }
        std::string col = quoteId(def.fields[comps[level].field].name);
        // Walking forward over a descending component, or backward over an ascending one, goes
        // towards smaller values.
        bool up = forward != comps[level].desc;
        // Only the deepest level may include its bound; on a shallower one it would bring back
        // rows the deeper stages already cover.
        bool incl = inclusive && level + 1 == values.size();
        for (const auto& [text, binds] : bounds(col, values[level], up, incl)) {
            Stage st = prefix;
            st.where += (st.where.empty() ? "" : " AND ") + text;
            if (binds) st.params.push_back(values[level]);
            out.push_back(std::move(st));
        }
    }
    return out;
}

std::string equality(const TableDef& def, const std::vector<Comp>& comps,
                     const std::vector<Value>& values, std::vector<Value>& params)
{
    std::string out;
    for (std::size_t i = 0; i < values.size() && i < comps.size(); ++i) {
        if (!out.empty()) out += " AND ";
        out += equal(quoteId(def.fields[comps[i].field].name), values[i], params);
    }
    return out.empty() ? "1 = 1" : out;
}

std::string orderBy(const TableDef& def, const std::vector<Comp>& comps, bool forward)
{
    std::string out;
    for (const auto& c : comps) {
        if (!out.empty()) out += ", ";
        out += quoteId(def.fields[c.field].name);
        out += (forward != c.desc) ? " ASC" : " DESC";
    }
    return out;
}

// Each value: 'n' null, 'i' integer, 'r' real (round-trip digits), 's' length ':' bytes;
// each ended by ';' (strings carry their length, so any byte may stand inside).
std::string encodePosition(int keyIndex, const std::vector<Value>& values)
{
    std::string out = "K" + std::to_string(keyIndex) + ";";
    for (const auto& v : values) {
        if (v.isNull()) {
            out += "n;";
        } else if (v.isInt()) {
            out += "i" + std::to_string(v.toInt()) + ";";
        } else if (v.isReal()) {
            char buf[40];
            // 17 significant digits bring a double back exactly, so a comparison with the stored
            // value still matches. The longest text stays well below 40 characters.
            std::snprintf(buf, sizeof buf, "r%.17g;", v.toReal());
            out += buf;
        } else {
            std::string s = v.toString();
            out += "s" + std::to_string(s.size()) + ":" + s + ";";
        }
    }
    return out;
}

bool decodePosition(std::string_view pos, int& keyIndex, std::vector<Value>& values)
{
    // On a false answer, values may hold the part read so far and keyIndex may be set already;
    // neither is to be used.
    values.clear();
    if (pos.size() < 3 || pos[0] != 'K') return false;
    auto semi = pos.find(';');
    if (semi == std::string_view::npos) return false;
    keyIndex = std::atoi(std::string(pos.substr(1, semi - 1)).c_str());
    std::size_t i = semi + 1;
    while (i < pos.size()) {
        char kind = pos[i++];
        if (kind == 's') {
            auto colon = pos.find(':', i);
            if (colon == std::string_view::npos) return false;
            std::size_t len = std::strtoull(std::string(pos.substr(i, colon - i)).c_str(), nullptr, 10);
            // Compared without adding to len: a huge length must not wrap round to a place
            // before this one, where the reading would start over and never end.
            if (len >= pos.size() - colon - 1 || pos[colon + 1 + len] != ';') return false;
            values.emplace_back(std::string(pos.substr(colon + 1, len)));
            // Steps over the colon, the text and the ';'. In "K2;s3:a;b;" the colon is at 5 and
            // the length is 3, so reading goes on at 10, the end; the ';' inside the text is never
            // taken for a separator.
            i = colon + 2 + len;
            continue;
        }
        auto end = pos.find(';', i);
        if (end == std::string_view::npos) return false;
        std::string text(pos.substr(i, end - i));
        if (kind == 'n') values.emplace_back();
        else if (kind == 'i') values.emplace_back(static_cast<std::int64_t>(std::strtoll(text.c_str(), nullptr, 10)));
        else if (kind == 'r') values.emplace_back(std::strtod(text.c_str(), nullptr));
        else return false;
        i = end + 1;
    }
    return keyIndex >= 0;
}

}  // namespace rt::detail

// Keyset statements. The rows after an anchor in a k-column order are the union, in order, of
// the stretches "columns 1..j-1 equal the anchor's, column j beyond it" for j = k down to 1.
// The last stretches share one statement, back to the first column that is fixed or NULL at
// the anchor (as one index walk from the anchor, the columns after it a residual test); NULL
// (the smallest value) gets statements of its own where an OR would keep Firebird from
// walking the index from the anchor.
#include "runtime/view/Keyset.h"

#include <algorithm>
#include <cmath>

namespace rt {

int compareValues(const Value& a, const Value& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (a.isString() && b.isString()) {
        std::string x = a.toString(), y = b.toString();
        auto trim = [](std::string& s) {
            while (!s.empty() && s.back() == ' ') s.pop_back();
        };
        trim(x);
        trim(y);
        int c = x.compare(y);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a.isInt() && b.isInt()) {
        std::int64_t x = a.toInt(), y = b.toInt();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    double x = a.toReal(), y = b.toReal();
    return x < y ? -1 : (x > y ? 1 : 0);
}

namespace {

// One statement under construction: conditions joined by AND, their values in order.
struct Conds {
    std::vector<std::string> parts;
    std::vector<Value> params;
    std::vector<int> slots;  // per param: the anchor column it came from

    void add(std::string sql) { parts.push_back(std::move(sql)); }
    void add(std::string sql, const std::vector<Value>& anchor, std::size_t column)
    {
        parts.push_back(std::move(sql));
        params.push_back(anchor[column]);
        slots.push_back(static_cast<int>(column));
    }
};

class Builder {
public:
    explicit Builder(const KeysetRequest& r) : r_(r)
    {
        for (const OrderColumn& c : r.order) ascending_.push_back(r.forward != c.descending);
    }

    std::vector<KeysetStatement> build()
    {
        if (!r_.anchor) {
            emit(Conds{});
            return std::move(out_);
        }
        // An anchor shorter than the order names a group by its leading columns: the rows
        // from (or after) the whole group.
        k_ = std::min(r_.anchor->size(), r_.order.size());
        if (k_ == 0) {
            emit(Conds{});
            return std::move(out_);
        }
        // A column the filter fixes may differ from the anchor only when the anchor came
        // from a buffer (a locate). Then the rows that share the anchor's columns before it
        // all lie beyond the anchor, or none does: the anchor is those columns, taken with or
        // without their group.
        inclusive_ = r_.inclusive;
        for (std::size_t i = 0; i < k_; ++i) {
            const auto& f = r_.order[i].fixed;
            if (!f) continue;
            int c = compareValues(*f, (*r_.anchor)[i]);
            if (c == 0) continue;
            k_ = i;
            inclusive_ = (c > 0) == ascending_[i];
            break;
        }
        if (k_ == 0) {
            if (inclusive_) emit(Conds{});
            return std::move(out_);
        }
        std::vector<Value> v(r_.anchor->begin(), r_.anchor->begin() + static_cast<long>(k_));
        anchor_ = &v;

        std::size_t k = k_;
        std::size_t j = k;  // the stretch still to cover: columns before j equal, column j beyond
        if (k >= 2 && !r_.order[k - 2].fixed && !v[k - 2].isNull()) {
            // One statement walks the index from the anchor across every column before the
            // last that is neither fixed nor NULL there.
            std::size_t i = k - 2;
            while (i > 0 && !r_.order[i - 1].fixed && !v[i - 1].isNull()) --i;
            combined(i);
            j = i;
        } else {
            stretch(k - 1, inclusive_);
            j = k - 1;
        }
        while (j-- > 0)
            if (!r_.order[j].fixed) stretch(j, false);
        return std::move(out_);
    }

private:
    const Value& at(std::size_t i) const { return (*anchor_)[i]; }
    const std::string& col(std::size_t i) const { return r_.order[i].sql; }
    const std::string& param(std::size_t i) const { return r_.order[i].param; }

    Conds prefix(std::size_t n) const
    {
        Conds c;
        for (std::size_t i = 0; i < n; ++i) {
            // A column the filter fixes holds the anchor's value here (the anchor ends before
            // any it differs from): the filter's own equality says it, once per row.
            if (r_.order[i].fixed) continue;
            if (at(i).isNull()) c.add(col(i) + " IS NULL");
            else c.add(col(i) + " = " + param(i), *anchor_, i);
        }
        return c;
    }

    // Columns before i equal the anchor, column i beyond it (or at it, when `from`).
    void stretch(std::size_t i, bool from)
    {
        const Value& v = at(i);
        Conds c = prefix(i);
        if (ascending_[i]) {
            if (v.isNull()) {
                if (!from) c.add(col(i) + " IS NOT NULL");
            } else {
                c.add(col(i) + (from ? " >= " : " > ") + param(i), *anchor_, i);
            }
            emit(std::move(c));
            return;
        }
        // Walking down: smaller values, then the NULLs at the very end.
        if (!v.isNull()) {
            Conds smaller = c;
            smaller.add(col(i) + (from ? " <= " : " < ") + param(i), *anchor_, i);
            emit(std::move(smaller));
        }
        if (!v.isNull() || from) {
            c.add(col(i) + " IS NULL");
            emit(std::move(c));
        }
    }

    // One condition with its values in the order of its parameters.
    struct Cond {
        std::string sql;
        std::vector<Value> params;
        std::vector<int> slots;
    };
    Cond cond(std::string sql, std::initializer_list<std::size_t> columns) const
    {
        Cond c{std::move(sql), {}, {}};
        for (std::size_t i : columns) {
            c.params.push_back(at(i));
            c.slots.push_back(static_cast<int>(i));
        }
        return c;
    }

    // The rows already shown among those whose columns before `from` equal the anchor's (the
    // anchor among them unless the walk is inclusive), as a condition on the columns from
    // `from` on: all of them, none, or those `out` tells. Two-valued whatever NULLs the
    // columns hold, so that NOT keeps its meaning.
    enum class Shown { All, None, Some };
    Shown shownFrom(std::size_t from, Cond& out) const
    {
        const std::string& c = col(from);
        const std::string& p = param(from);
        const bool asc = ascending_[from];
        if (from == k_ - 1) {
            const bool incl = !inclusive_;
            if (at(from).isNull()) {
                if (asc && !incl) return Shown::None;
                if (!asc && incl) return Shown::All;
                out = cond(c + (asc ? " IS NULL" : " IS NOT NULL"), {});
                return Shown::Some;
            }
            const std::string op = asc ? (incl ? " <= " : " < ") : (incl ? " >= " : " > ");
            out = cond(asc ? "(" + c + op + p + " OR " + c + " IS NULL)"
                           : "(" + c + op + p + " AND " + c + " IS NOT NULL)",
                       {from});
            return Shown::Some;
        }
        // A column before the last, not NULL at the anchor: the rows before the anchor's
        // value in the walk, and those at it that the columns after show.
        const std::string before = asc ? "(" + c + " < " + p + " OR " + c + " IS NULL)"
                                       : "(" + c + " > " + p + " AND " + c + " IS NOT NULL)";
        const std::string equal = asc ? c + " = " + p : "(" + c + " = " + p + " AND " + c + " IS NOT NULL)";
        Cond rest;
        switch (shownFrom(from + 1, rest)) {
        case Shown::None: out = cond(before, {from}); break;
        case Shown::All: out = cond("(" + before + " OR " + equal + ")", {from, from}); break;
        case Shown::Some:
            out = cond("(" + before + " OR (" + equal + " AND " + rest.sql + "))", {from, from});
            out.params.insert(out.params.end(), rest.params.begin(), rest.params.end());
            out.slots.insert(out.slots.end(), rest.slots.begin(), rest.slots.end());
            break;
        }
        return Shown::Some;
    }

    // Columns before i equal, column i at or beyond the anchor, except the rows at it that
    // are already shown: the stretches of the columns from i on at once.
    void combined(std::size_t i)
    {
        Conds c = prefix(i);
        c.add(col(i) + (ascending_[i] ? " >= " : " <= ") + param(i), *anchor_, i);
        Cond shown;
        const Shown s = shownFrom(i + 1, shown);
        if (s != Shown::None) {
            Cond n = cond("NOT (" + col(i) + " = " + param(i) + (s == Shown::Some ? " AND " + shown.sql : "") + ")",
                          {i});
            c.parts.push_back(std::move(n.sql));
            c.params.insert(c.params.end(), n.params.begin(), n.params.end());
            c.slots.insert(c.slots.end(), n.slots.begin(), n.slots.end());
            c.params.insert(c.params.end(), shown.params.begin(), shown.params.end());
            c.slots.insert(c.slots.end(), shown.slots.begin(), shown.slots.end());
        }
        emit(std::move(c));
        if (!ascending_[i]) {
            Conds nulls = prefix(i);
            nulls.add(col(i) + " IS NULL");
            emit(std::move(nulls));
        }
    }

    void emit(Conds c)
    {
        KeysetStatement s;
        s.sql = "SELECT FIRST ? " + r_.from;
        s.params.emplace_back(0);
        s.params.insert(s.params.end(), r_.fromParams.begin(), r_.fromParams.end());
        std::vector<std::string> where;
        if (!r_.filter.empty()) {
            where.push_back("(" + r_.filter + ")");
            s.params.insert(s.params.end(), r_.filterParams.begin(), r_.filterParams.end());
        }
        s.anchorSlot.assign(s.params.size(), -1);
        for (auto& p : c.parts) where.push_back(std::move(p));
        s.params.insert(s.params.end(), c.params.begin(), c.params.end());
        s.anchorSlot.insert(s.anchorSlot.end(), c.slots.begin(), c.slots.end());
        for (std::size_t i = 0; i < where.size(); ++i)
            s.sql += (i == 0 ? " WHERE " : " AND ") + where[i];
        if (!r_.index.empty()) {
            if (r_.joinPlan.empty()) {
                s.sql += " PLAN (A ORDER " + r_.index + ")";
            } else {
                s.sql += " PLAN JOIN (A ORDER " + r_.index;
                for (const std::string& j : r_.joinPlan) s.sql += ", " + j;
                s.sql += ")";
            }
        }
        s.sql += " ORDER BY ";
        for (std::size_t i = 0; i < r_.order.size(); ++i) {
            if (i) s.sql += ", ";
            s.sql += r_.order[i].sql;
            if (!ascending_[i]) s.sql += " DESC";
        }
        out_.push_back(std::move(s));
    }

    const KeysetRequest& r_;
    std::vector<bool> ascending_;  // per column: does the walk meet its values ascending
    const std::vector<Value>* anchor_ = nullptr;
    std::size_t k_ = 0;  // the anchor's columns
    bool inclusive_ = false;
    std::vector<KeysetStatement> out_;
};

}  // namespace

std::vector<KeysetStatement> keysetStatements(const KeysetRequest& request)
{
    return Builder(request).build();
}

// What decides the texts: the direction, the anchor's presence, inclusiveness and NULLs, and
// how each fixed column compares with the anchor.
std::string keysetShape(const KeysetRequest& r)
{
    std::string key = r.forward ? "F" : "B";
    if (!r.anchor) return key;
    key += r.inclusive ? 'I' : 'S';
    std::size_t k = std::min(r.anchor->size(), r.order.size());
    for (std::size_t i = 0; i < k; ++i) {
        const Value& v = (*r.anchor)[i];
        key += v.isNull() ? 'n' : 'v';
        if (r.order[i].fixed) {
            int c = compareValues(*r.order[i].fixed, v);
            key += c < 0 ? '<' : (c > 0 ? '>' : '=');
        }
    }
    return key;
}

void bindAnchor(std::vector<KeysetStatement>& statements, const std::vector<Value>& anchor)
{
    for (KeysetStatement& s : statements)
        for (std::size_t i = 0; i < s.params.size(); ++i)
            if (s.anchorSlot[i] >= 0) {
                auto slot = static_cast<std::size_t>(s.anchorSlot[i]);
                s.params[i] = slot < anchor.size() ? anchor[slot] : Value{};
            }
}

}  // namespace rt

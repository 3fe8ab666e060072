// Look-ups in the dictionary: fields and keys by their plain or prefixed names.
#include "runtime/db/TableDef.h"

namespace rt {

namespace {

// The dictionary's names are ASCII; the locale's toupper would cost a call per letter, and
// records look their fields up by name for every row they read.
constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && upper(a[i]) != upper(b[i])) return false;
    return true;
}

namespace {

// "PRE:NAME" with this table's prefix gives "NAME"; a plain name stays; another prefix fails.
bool unprefixed(std::string_view prefix, std::string_view& name)
{
    auto colon = name.find(':');
    if (colon == std::string_view::npos) return true;
    if (!sameName(name.substr(0, colon), prefix)) return false;
    name = name.substr(colon + 1);
    return true;
}

}  // namespace

int TableDef::fieldIndex(std::string_view n) const
{
    if (!unprefixed(prefix, n)) return -1;
    // The lengths first: most fields are told apart without comparing a letter.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.size() == n.size() && sameName(fields[i].name, n)) return static_cast<int>(i);
    return -1;
}

const KeyDef* TableDef::key(std::string_view n) const
{
    if (!unprefixed(prefix, n)) return nullptr;
    for (const auto& k : keys)
        if (sameName(k.name, n)) return &k;
    return nullptr;
}

const KeyDef* TableDef::primaryKey() const
{
    for (const auto& k : keys)
        if (k.primary) return &k;
    return nullptr;
}

}  // namespace rt

// Reading and writing single settings over the file lines of runtime/core/IniFile_p.h, which
// the section writes of runtime/os share: the file is read whole each time, and a write
// replaces it at once while other writers of the same file wait their turn.
#include "runtime/core/Settings.h"

#include <charconv>
#include <limits>
#include <optional>

#include "runtime/core/IniFile_p.h"
#include "runtime/core/Utf8.h"

namespace rt {
namespace {

using ini::trimBlanks;

// A missing file, a section search that ends at the line count and a key search that ends at the
// section's end all give nullopt. A key with an empty value is no miss and gives "".
std::optional<std::string> lookUp(std::string_view file, std::string_view section,
                                  std::string_view key) {
    const auto f = ini::load(localPath(file));
    if (!f) return std::nullopt;
    const ini::Span span = ini::findSection(f->text, section);
    if (span.header == f->text.size()) return std::nullopt;
    const std::size_t at = ini::findKey(f->text, span, key);
    if (at == span.end) return std::nullopt;
    // entryOf is dereferenced unchecked because findKey has just matched this line. The copy is
    // needed since f ends with the call.
    return std::string(ini::unquote(ini::entryOf(f->text[at])->value));
}

}  // namespace

std::string localPath(std::string_view name) {
    // Replacing byte by byte cannot damage a UTF-8 name: no byte of a multi-byte character equals
    // '\'.
    std::string out(utf8::clip(name));
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

std::string getIni(std::string_view file, std::string_view section, std::string_view key,
                   std::string_view defaultValue) {
    if (auto v = lookUp(file, section, key)) return std::move(*v);
    return std::string(defaultValue);
}

std::int64_t getIniInt(std::string_view file, std::string_view section, std::string_view key,
                       std::int64_t defaultValue) {
    const auto v = lookUp(file, section, key);
    if (!v) return defaultValue;
    std::string_view s = trimBlanks(*v);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // "-12abc" arrives here as "12abc" with negative set; two digits are counted and the result is
    // -12.
    std::size_t digits = 0;
    while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9') ++digits;
    std::uint64_t n = 0;
    const auto r = std::from_chars(s.data(), s.data() + digits, n);
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // On overflow from_chars leaves n at 0, so the error code must be checked too. Clamping before
    // the sign is applied keeps the negation in range: "-99999999999999999999" gives
    // -9223372036854775807.
    if (r.ec == std::errc::result_out_of_range || n > kMax) n = kMax;
    const auto value = static_cast<std::int64_t>(n);
    return negative ? -value : value;
}

bool putIni(std::string_view file, std::string_view section, std::string_view key,
            std::string_view value) {
    if (!ini::validSection(section) || !ini::validKey(key)) return false;
    const ini::Entries entry{{std::string(key), std::string(value)}};
    // The new lines are built from those rewrite passes in, not from an earlier load; only an
    // empty result counts as success.
    return ini::rewrite(localPath(file), nullptr, [&](const ini::Lines& f) {
               return ini::withEntries(f, section, entry);
           }).empty();
}

bool putIni(std::string_view file, std::string_view section, std::string_view key,
            std::int64_t value) {
    return putIni(file, section, key, std::string_view(std::to_string(value)));
}

}  // namespace rt

// Date and time pictures: day numbers and clock units to text and back. Typed dates may use
// any of the usual separators and one- or two-digit days and months; a two-digit year takes
// the century that puts it within the picture's window around the current year.
#include <cstdio>
#include <vector>

#include "runtime/core/Clock.h"
#include "runtime/core/Dates.h"
#include "runtime/core/Picture_p.h"
#include "runtime/core/Utf8.h"

namespace rt::pic::detail {
namespace {

// Converts day numbers and clock units to text and back, with one table of part orders serving
// both directions for dates. formatDate walks the form's layout and writes each part; readDate
// splits the typed text into digit groups and matches them one to one against the same layout.
// Times have no table: formatTime derives seconds and marks from the form, while readTime takes
// hours and minutes with optional seconds whatever the form. Both readers give 0 for blank text
// and nothing for text that does not fit.
enum class Part { Day, Month, Year2, Year4 };

// A new form needs an entry here and in the form check of parseDateTime. An unlisted form gives an
// empty layout, which formats as "".
std::vector<Part> layoutOf(int form) {
    using P = Part;
    switch (form) {
        case 1: return {P::Month, P::Day, P::Year2};
        case 2: return {P::Month, P::Day, P::Year4};
        case 5: return {P::Day, P::Month, P::Year2};
        case 6: case 17: return {P::Day, P::Month, P::Year4};
        case 9: case 11: return {P::Year2, P::Month, P::Day};
        case 10: case 12: return {P::Year4, P::Month, P::Day};
        case 13: return {P::Month, P::Year2};
        case 14: return {P::Month, P::Year4};
        case 15: return {P::Year2, P::Month};
        case 16: return {P::Year4, P::Month};
        default: return {};
    }
}

bool joined(int form) { return form == 11 || form == 12; }

// The remainder keeps the result at two characters and also cuts a full year to its last two
// digits: 2026 gives "26".
std::string two(int n, bool zero) {
    char buf[8];
    std::snprintf(buf, sizeof buf, zero ? "%02d" : "%2d", n % 100);
    return buf;
}

// Groups of digits of a typed text; anything else separates them.
std::vector<std::string> digitGroups(std::string_view s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            cur.push_back(c);
        } else if (!cur.empty()) {
            out.push_back(std::move(cur));
            // A moved-from string has unspecified contents, so it is cleared before the next
            // group.
            cur.clear();
        }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

bool onlyDigitsAndSeparators(std::string_view s, const std::string& allowed) {
    for (char c : s)
        if (!(c >= '0' && c <= '9') && allowed.find(c) == std::string::npos) return false;
    return true;
}

// Finds the one year ending in yy within the 100 years from start. If today is in 2026 and
// pastYears is 80, start is 1946: 46 gives 1946, while 45 first gives 1945, lies before start and
// becomes 2045.
int centuryYear(int yy, const Picture& p) {
    const int start = yearOf(rt::today()) - p.pastYears;
    int y = start - ((start % 100) + 100) % 100 + yy;
    if (y < start) y += 100;
    return y;
}

}  // namespace

std::string formatDate(std::int64_t day, const Picture& p) {
    if (day <= 0 || day > kLastValidDay) return {};
    const Ymd d = ymdOf(static_cast<std::int32_t>(day));
    const auto layout = layoutOf(p.form);
    // Form 17 ignores the picture's own padding and separator.
    const bool zero = p.zeroPad || p.form == 17;
    const char sep = p.form == 17 ? '.' : p.separator;
    std::string out;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (i > 0 && !joined(p.form)) out.push_back(sep);
        const bool first = i == 0;
        switch (layout[i]) {
            // A blank may stand only in front of the whole date, so a day or month further in is
            // zero-padded whatever the picture says.
            case Part::Day: out += two(d.day, zero || !first); break;
            case Part::Month: out += two(d.month, zero || !first); break;
            case Part::Year2: out += two(d.year, true); break;
            case Part::Year4: {
                char buf[8];
                std::snprintf(buf, sizeof buf, "%04d", d.year);
                out += buf;
                break;
            }
        }
    }
    return out;
}

std::optional<std::int64_t> readDate(std::string_view text, const Picture& p) {
    const std::string_view t = utf8::trim(text);
    if (t.empty()) return 0;
    // The usual marks are taken whatever the picture's own separator is, and may be mixed:
    // "5.3-2026" reads under "D6/".
    if (!onlyDigitsAndSeparators(t, std::string("./-, ") + p.separator)) return std::nullopt;
    const auto layout = layoutOf(p.form);
    std::vector<std::string> groups = digitGroups(t);
    if (joined(p.form) && groups.size() == 1) {  // yymmdd / yyyymmdd typed without marks
        const std::string g = groups[0];
        const std::size_t yl = p.form == 11 ? 2 : 4;
        // Without marks the split goes by position, so each part needs its full width: six digits
        // for form 11, eight for form 12.
        if (g.size() != yl + 4) return std::nullopt;
        groups = {g.substr(0, yl), g.substr(yl, 2), g.substr(yl + 2, 2)};
    }
    if (groups.size() != layout.size()) return std::nullopt;
    // Forms without a day keep day 1, so "03/2026" under form 14 is the first of March.
    int year = 0, month = 0, day = 1;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const std::string& g = groups[i];
        // The length is tested first so that a long run of digits cannot make std::stoi throw.
        const int n = g.size() <= 4 ? std::stoi(g) : -1;
        switch (layout[i]) {
            case Part::Day:
                if (g.size() > 2) return std::nullopt;
                day = n;
                break;
            case Part::Month:
                if (g.size() > 2) return std::nullopt;
                month = n;
                break;
            case Part::Year2:
            case Part::Year4:
                // The typed length decides, not the layout: a four-digit year is taken as it is
                // even in a two-digit form, and a short one goes through the century window in any
                // form.
                if (g.size() <= 2) year = centuryYear(n, p);
                else if (g.size() == 4) year = n;
                else return std::nullopt;
                break;
        }
    }
    if (!isValidDate(year, month, day)) return std::nullopt;
    return dateOf(year, month, day);
}

std::string formatTime(std::int64_t time, const Picture& p) {
    if (time <= 0) return {};
    // Clock units are hundredths of a second counted from 1 at midnight, which leaves 0 free for
    // "no time". 3780001 gives cs 3780000, that is 10 hours and 30 minutes.
    const std::int64_t cs = (time - 1) % kClockUnitsPerDay;
    const int h = static_cast<int>(cs / 360000);
    const int m = static_cast<int>(cs / 6000 % 60);
    const int s = static_cast<int>(cs / 100 % 60);
    const bool seconds = p.form == 4 || p.form == 5 || p.form == 8;
    const bool marks = p.form != 2 && p.form != 5;
    std::string out = two(h, p.zeroPad);
    if (marks) out.push_back(p.separator);
    out += two(m, true);
    if (seconds) {
        if (marks) out.push_back(p.separator);
        out += two(s, true);
    }
    return out;
}

std::optional<std::int64_t> readTime(std::string_view text, const Picture& p) {
    const std::string_view t = utf8::trim(text);
    if (t.empty()) return 0;
    if (!onlyDigitsAndSeparators(t, std::string(":.- ") + p.separator)) return std::nullopt;
    std::vector<std::string> groups = digitGroups(t);
    if (groups.size() == 1 && groups[0].size() >= 3 && groups[0].size() <= 6) {
        const std::string g = groups[0];  // hhmm or hhmmss typed without marks
        // An odd count means a one-digit hour: "930" is 9:30 and "12345" is 1:23:45.
        const std::size_t hl = g.size() % 2 == 1 ? 1 : 2;
        groups = {g.substr(0, hl), g.substr(hl, 2)};
        if (g.size() > hl + 2) groups.push_back(g.substr(hl + 2, 2));
    }
    if (groups.size() < 2 || groups.size() > 3) return std::nullopt;
    int v[3] = {0, 0, 0};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].size() > 2) return std::nullopt;
        // At most two digits get here, so std::stoi cannot overflow. Seconds that were not typed
        // stay 0.
        v[i] = std::stoi(groups[i]);
    }
    if (v[0] > 23 || v[1] > 59 || v[2] > 59) return std::nullopt;
    return timeOf(v[0], v[1], v[2]);
}

}  // namespace rt::pic::detail

// Picture parsing, and the entry points that send a value to the formatter of its kind.
#include "runtime/core/Picture.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "runtime/core/Picture_p.h"
#include "runtime/core/Utf8.h"

namespace rt::pic {
namespace {

// Turns a picture string into a Picture and sends values through it in both directions.
// Picture::parse picks the kind from the first letter and hands the rest to that kind's parser,
// which moves an index forward and succeeds only when nothing is left over. format and tryDeformat
// switch on the kind; their overloads that take a picture string parse it again on each call.
// digitsOf and numberOfText at the end do the decimal rounding and the plain reading of numbers
// that the formatters and readers build on.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits at s[i]; -1 when there is none.
int readInt(std::string_view s, std::size_t& i) {
    if (i >= s.size() || !isDigit(s[i])) return -1;
    // The bound in the loop keeps n from overflowing. Of "1234567" it takes 123456 and leaves the
    // '7', on which the calling parser then fails.
    int n = 0;
    while (i < s.size() && isDigit(s[i]) && n < 100000) n = n * 10 + (s[i++] - '0');
    return n;
}

// Separator marks of dates and times: '`' writes a comma and '_' a blank.
bool separatorOf(char c, char& out) {
    // When c is no mark, out keeps its value, so the caller can set the default separator first.
    switch (c) {
        case '.': case '-': case '/': case ':': out = c; return true;
        case '`': out = ','; return true;
        case '_': out = ' '; return true;
        default: return false;
    }
}

bool parseDateTime(std::string_view s, Picture& p) {
    std::size_t i = 0;
    // The zero means padding only with a digit behind it: "D06" is form 6 zero-padded, while "D0"
    // has form 0 and is refused below.
    if (s.size() > 1 && s[0] == '0' && isDigit(s[1])) {
        p.zeroPad = true;
        i = 1;
    }
    p.form = readInt(s, i);
    p.separator = p.kind == Kind::Date ? '/' : ':';
    if (i < s.size()) separatorOf(s[i], p.separator) && ++i;
    if (p.kind == Kind::Date && i < s.size() && (s[i] == '<' || s[i] == '>')) {
        const bool past = s[i++] == '<';
        const int range = readInt(s, i);
        if (range < 0 || range > 99) return false;
        // Both directions are stored as years back in a window of 100 years: "<30" gives 30 back
        // and 69 ahead, ">30" gives 69 back and 30 ahead.
        p.pastYears = past ? range : 99 - range;
    }
    if (i < s.size() && upper(s[i]) == 'B') {
        p.blankZero = true;
        ++i;
    }
    if (i != s.size()) return false;
    // These forms have to match layoutOf in the date formatter; a date form let through without a
    // layout would format as "".
    if (p.kind == Kind::Date)
        return (p.form >= 1 && p.form <= 2) || (p.form >= 5 && p.form <= 6) ||
               (p.form >= 9 && p.form <= 17);
    return p.form == 1 || p.form == 2 || p.form == 4 || p.form == 5 || p.form == 7 ||
           p.form == 8;
}

// False means an opening '~' without its partner. Having no currency here is no error: i stays put
// and the result is true.
bool readCurrency(std::string_view s, std::size_t& i, Picture& p) {
    if (i < s.size() && s[i] == '$') {
        p.currency = "$";
        ++i;
        return true;
    }
    if (i < s.size() && s[i] == '~') {
        const std::size_t close = s.find('~', i + 1);
        if (close == std::string_view::npos) return false;
        p.currency = std::string(s.substr(i + 1, close - i - 1));
        i = close + 1;
    }
    return true;
}

// The parts come in a fixed order, and each step either takes its part or leaves i where it is.
// "$-12.2" gives currency "$", a leading sign, size 12 and 2 places.
bool parseNumber(std::string_view s, Picture& p) {
    std::size_t i = 0;
    if (!readCurrency(s, i, p)) return false;
    bool parens = false;
    if (i < s.size() && s[i] == '-') {
        p.sign = Picture::Sign::Leading;
        ++i;
    } else if (i < s.size() && s[i] == '(') {
        parens = true;
        ++i;
    }
    // A '0' right before more digits is the zero fill; "@N0" alone would be size 0.
    if (i < s.size() && (s[i] == '_' || s[i] == '*' ||
                         (s[i] == '0' && i + 1 < s.size() && isDigit(s[i + 1])))) {
        p.fill = s[i] == '*' ? '*' : s[i] == '0' ? '0' : ' ';
        p.explicitFill = true;
        p.groupMark = 0;
        ++i;
    }
    p.size = readInt(s, i);
    if (p.size <= 0) return false;
    // A group mark is '.', '-' or '_' not followed by a digit ('.' then digits is the places).
    if (i < s.size() && (s[i] == '.' || s[i] == '-' || s[i] == '_') &&
        !(i + 1 < s.size() && isDigit(s[i + 1]))) {
        if (!(s[i] == '-' && i + 1 == s.size())) {  // a final '-' is the trailing sign
            p.groupMark = s[i] == '_' ? ' ' : s[i];
            ++i;
        }
    }
    // A picture cannot name ',' as its group mark, so a value other than ',' and 0 must have been
    // written in it.
    bool explicitGroup = p.groupMark != ',' && p.groupMark != 0;
    if (i < s.size() && (s[i] == '.' || s[i] == '`' || upper(s[i]) == 'V') && i + 1 < s.size() &&
        isDigit(s[i + 1])) {
        // A "v" stores 0: the places are shown without a mark, so 12.34 under "N8v2" shows the
        // digits 1234.
        p.decimalMark = s[i] == '.' ? '.' : s[i] == '`' ? ',' : 0;
        ++i;
        p.places = readInt(s, i);
        // At least one position has to remain beside the decimals, so "N3.3" is refused.
        if (p.places >= p.size) return false;
        // A decimal comma makes the default thousands mark a period.
        if (p.decimalMark == ',' && !p.explicitFill && !explicitGroup) p.groupMark = '.';
    }
    // A sign place already chosen blocks this one: in "N-10-" the last '-' stays unread and the
    // picture fails. An open '(' must find its ')' here.
    if (i < s.size() && s[i] == '-' && p.sign == Picture::Sign::None && !parens) {
        p.sign = Picture::Sign::Trailing;
        ++i;
    } else if (i < s.size() && s[i] == ')' && parens) {
        p.sign = Picture::Sign::Parens;
        ++i;
    } else if (parens) {
        return false;
    }
    // A currency behind the number is read only when none stood before it.
    if (p.currency.empty() && i < s.size() && (s[i] == '$' || s[i] == '~')) {
        if (!readCurrency(s, i, p)) return false;
        p.currencyAfter = true;
    }
    if (i < s.size() && upper(s[i]) == 'B') {
        p.blankZero = true;
        ++i;
    }
    return i == s.size();
}

bool parseText(std::string_view s, Picture& p) {
    std::size_t i = 0;
    p.size = readInt(s, i);
    return p.size > 0 && i == s.size();
}

}  // namespace

Picture Picture::parse(std::string_view picture) {
    Picture p;
    p.text = std::string(picture);
    std::string_view s = utf8::trim(picture);
    if (!s.empty() && s.front() == '@') s.remove_prefix(1);
    if (s.empty()) return p;
    const char k = upper(s.front());
    s.remove_prefix(1);
    bool ok = false;
    switch (k) {
        case 'D': p.kind = Kind::Date; ok = parseDateTime(s, p); break;
        case 'T': p.kind = Kind::Time; ok = parseDateTime(s, p); break;
        case 'N': p.kind = Kind::Number; ok = parseNumber(s, p); break;
        case 'S': p.kind = Kind::Text; ok = parseText(s, p); break;
        default: break;
    }
    if (!ok) {
        // A failed parser may already have set the kind and other fields, so a fresh Picture is
        // returned that carries over just the text.
        Picture invalid;
        invalid.text = p.text;
        return invalid;
    }
    return p;
}

// Dates and times are rounded to whole units first, since their formatters take integers.
std::string format(double value, const Picture& p) {
    switch (p.kind) {
        case Kind::Date: return detail::formatDate(std::llround(value), p);
        case Kind::Time: return detail::formatTime(std::llround(value), p);
        case Kind::Number: return detail::formatNumber(value, p);
        case Kind::Text: return detail::formatText(plainNumber(value), p);
        case Kind::Invalid: break;
    }
    return plainNumber(value);
}

std::string format(double value, std::string_view picture) {
    return format(value, Picture::parse(picture));
}

// A text picture gets the text itself, not a number made from it, so "007" keeps its zeros. Under
// a number picture the same text becomes 7.
std::string format(std::string_view text, const Picture& p) {
    if (p.kind == Kind::Text) return detail::formatText(text, p);
    if (p.kind == Kind::Invalid) return std::string(text);
    return format(detail::numberOfText(text), p);
}

std::string format(std::string_view text, std::string_view picture) {
    return format(text, Picture::parse(picture));
}

// The type held by the result depends on the picture: int64 for dates, times and numbers without
// places, double for numbers with places, string for the rest.
std::optional<Parsed> tryDeformat(std::string_view text, const Picture& p) {
    switch (p.kind) {
        case Kind::Date:
            if (auto d = detail::readDate(text, p)) return Parsed{*d};
            return std::nullopt;
        case Kind::Time:
            if (auto t = detail::readTime(text, p)) return Parsed{*t};
            return std::nullopt;
        case Kind::Number: return detail::readNumber(text, p);
        case Kind::Text:
            if (auto s = detail::readText(text, p)) return Parsed{std::move(*s)};
            return std::nullopt;
        case Kind::Invalid: break;
    }
    return Parsed{std::string(text)};
}

std::optional<Parsed> tryDeformat(std::string_view text, std::string_view picture) {
    return tryDeformat(text, Picture::parse(picture));
}

double deformatNumber(std::string_view text, std::string_view picture) {
    const auto v = tryDeformat(text, picture);
    if (!v) return 0;
    if (auto i = std::get_if<std::int64_t>(&*v)) return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&*v)) return *d;
    return detail::numberOfText(std::get<std::string>(*v));
}

// A date comes out as its day number in digits, not as a date text.
std::string deformatText(std::string_view text, std::string_view picture) {
    const auto v = tryDeformat(text, picture);
    if (!v) return {};
    if (auto i = std::get_if<std::int64_t>(&*v)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&*v)) return plainNumber(*d);
    return std::get<std::string>(*v);
}

// Runs the full reading and drops the value, so this answer and tryDeformat cannot disagree.
bool accepts(std::string_view picture, std::string_view text) {
    return tryDeformat(text, picture).has_value();
}

// Looks at one character without its position or neighbours. "--" passes here character by
// character, so the finished text still needs accepts.
bool acceptsChar(std::string_view picture, char32_t ch) {
    const Picture p = Picture::parse(picture);
    if (p.kind == Kind::Invalid || p.kind == Kind::Text) return ch >= 0x20 && ch != 0x7F;
    if (ch >= '0' && ch <= '9') return true;
    if (ch == ' ') return true;
    // A character outside ASCII becomes 0 and matches no mark. The tests against c != 0 below are
    // needed because a groupMark of 0 means no grouping.
    const auto c = ch < 0x80 ? static_cast<char>(ch) : '\0';
    if (p.kind == Kind::Date)
        return c == p.separator || c == '.' || c == '/' || c == '-' || c == ',';
    if (p.kind == Kind::Time) return c == p.separator || c == ':' || c == '.';
    // numbers
    if (c == '-') return true;
    if ((c == '(' || c == ')') && p.sign == Picture::Sign::Parens) return true;
    if (c != 0 && c == p.groupMark) return true;
    // With a "v" picture the point is typed although it is not shown; readNumber makes the same
    // substitution.
    if (p.places > 0 && c != 0 && c == (p.decimalMark ? p.decimalMark : '.')) return true;
    if (c == '*' && p.fill == '*') return true;
    if (!p.currency.empty()) {
        // The currency is stored as UTF-8, so the character is encoded before the search: U+20AC
        // becomes the bytes E2 82 AC. Any single character of the currency text is accepted.
        std::string utf;
        if (ch < 0x80) utf.push_back(static_cast<char>(ch));
        else if (ch < 0x800) {
            utf.push_back(static_cast<char>(0xC0 | (ch >> 6)));
            utf.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        } else {
            utf.push_back(static_cast<char>(0xE0 | (ch >> 12)));
            utf.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
            utf.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        }
        return p.currency.find(utf) != std::string::npos;
    }
    return false;
}

std::string plainNumber(double value) {
    const auto d = detail::digitsOf(value, 15);
    // Values without digits, which are NaN, the infinities and magnitudes from 1e18 up, are
    // written as "0".
    if (!d) return "0";
    std::string frac = d->fraction;
    // Keep 15 significant digits in all: drop what lies past them, then trailing zeros.
    std::size_t significant = d->whole == "0" ? 0 : d->whole.size();
    // Zeros directly after the point of a number below 1 do not count as significant. In 12.5 the
    // whole part has used two digits, so 13 decimals may stay.
    std::size_t keep = 0;
    for (; keep < frac.size(); ++keep) {
        if (significant >= 15) break;
        if (significant > 0 || frac[keep] != '0') ++significant;
    }
    frac.resize(keep);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    // A value whose kept digits are all zero gets no '-', so -1e-16 is written "0".
    const bool zero = d->whole == "0" && frac.empty();
    std::string out = (value < 0 && !zero) ? "-" : "";
    out += d->whole;
    if (!frac.empty()) out += "." + frac;
    return out;
}

namespace detail {

// Gives the value's magnitude as decimal digits, rounded half up at the given places; callers add
// the sign. Rounding works on text, because the double nearest 2.675 lies just below it: its 15
// digits are 267500000000000, the digit after "267" is 5, and two places give "2" and "68".
std::optional<Digits> digitsOf(double value, int places) {
    if (!std::isfinite(value)) return std::nullopt;
    const double a = std::fabs(value);
    if (a >= 1e18) return std::nullopt;
    Digits out;
    if (a == 0) {
        out.whole = "0";
        out.fraction.assign(static_cast<std::size_t>(places), '0');
        return out;
    }
    // 15 significant digits: d.dddddddddddddde±x
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", a);
    std::string mant;
    const char* q = buf;
    for (; *q && *q != 'e'; ++q)
        if (isDigit(*q)) mant.push_back(*q);
    const int exp = std::atoi(q + 1);
    // Digits placed around the point: position of the point after mant[pointAt - 1].
    int pointAt = exp + 1;
    std::string digits = mant;
    // Below 1 the point lies left of the first digit, so zeros go in front: 0.05 has exponent -2,
    // pointAt -1, and becomes "005..." with the point after the first zero.
    if (pointAt <= 0) {
        digits.insert(0, static_cast<std::size_t>(-pointAt + 1), '0');
        pointAt = 1;
    }
    const std::size_t want = static_cast<std::size_t>(pointAt + places);
    // The digit after the last one kept decides the rounding, so it has to exist.
    if (digits.size() < want + 1) digits.append(want + 1 - digits.size(), '0');
    const bool roundUp = digits[want] >= '5';
    digits.resize(want);
    if (roundUp) {
        int i = static_cast<int>(want) - 1;
        for (; i >= 0; --i) {
            if (digits[static_cast<std::size_t>(i)] == '9') {
                digits[static_cast<std::size_t>(i)] = '0';
            } else {
                ++digits[static_cast<std::size_t>(i)];
                break;
            }
        }
        // The carry ran through every digit: 9.96 to one place goes from "99" to "00", gets a '1'
        // in front, and the point moves along to give "10" and "0".
        if (i < 0) {
            digits.insert(0, 1, '1');
            ++pointAt;
        }
    }
    out.whole = digits.substr(0, static_cast<std::size_t>(pointAt));
    out.fraction = digits.substr(static_cast<std::size_t>(pointAt));
    const std::size_t nz = out.whole.find_first_not_of('0');
    out.whole = nz == std::string::npos ? "0" : out.whole.substr(nz);
    out.zero = out.whole == "0" && out.fraction.find_first_not_of('0') == std::string::npos;
    return out;
}

// Takes either ',' or '.' as the decimal mark, so "1,5" is 1.5. There are no thousands marks:
// "1,234.5" turns into "1.234.5", is not read to its end and gives 0.
double numberOfText(std::string_view text) {
    std::string s(utf8::trim(text));
    for (char& c : s)
        if (c == ',') c = '.';
    if (s.empty()) return 0;
    // std::from_chars takes a '-' but no leading '+'.
    if (s.front() == '+') s.erase(0, 1);
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    // The whole text has to be a number; "12 kg" gives 0, not 12.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return 0;
    return v;
}

}  // namespace detail
}  // namespace rt::pic

// Number pictures: right-aligned decimal text with the picture's sign, fill, thousands and
// decimal marks, and the reading of typed numbers back (marks removed, rounded to places).
#include <cmath>
#include <string>

#include "runtime/core/Picture_p.h"
#include "runtime/core/Utf8.h"

namespace rt::pic::detail {
namespace {

// Builds the fixed-width text of a number and reads such text back. formatNumber takes rounded
// digits from digitsOf, adds marks, sign and currency, and fills up to the picture's size or shows
// '#' when they do not fit. readNumber strips the same decoration, rounds through digitsOf as
// well, and calls formatNumber on the result, so that an entry is refused when its value could not
// be displayed.
std::string grouped(const std::string& whole, char mark) {
    if (mark == 0 || whole.size() <= 3) return whole;
    std::string out;
    const std::size_t first = whole.size() % 3 == 0 ? 3 : whole.size() % 3;
    out = whole.substr(0, first);
    for (std::size_t i = first; i < whole.size(); i += 3) {
        out.push_back(mark);
        out += whole.substr(i, 3);
    }
    return out;
}

}  // namespace

std::string formatNumber(double value, const Picture& p) {
    const std::size_t size = static_cast<std::size_t>(p.size);
    const auto d = digitsOf(value, p.places);
    if (!d) return std::string(size, '#');
    if (d->zero && p.blankZero) return std::string(size, ' ');
    // The sign follows the rounded digits: -0.004 with two places is zero and shows no '-'.
    const bool negative = value < 0 && !d->zero;

    // A fill switches grouping off even when a group mark follows the size.
    std::string number = grouped(d->whole, p.explicitFill ? 0 : p.groupMark);
    if (p.places > 0) {
        if (p.decimalMark) number.push_back(p.decimalMark);
        number += d->fraction;
    }
    std::string before, after;
    switch (p.sign) {
        // A positive number gets a blank in the sign's place, so its digits line up with those of
        // negative ones.
        case Picture::Sign::Trailing: after = negative ? "-" : " "; break;
        case Picture::Sign::Parens:
            before = negative ? "(" : "";
            after = negative ? ")" : " ";
            break;
        case Picture::Sign::Leading:
        case Picture::Sign::None: before = negative ? "-" : ""; break;
    }
    if (p.currencyAfter) after += p.currency;
    const std::string lead = p.currencyAfter ? before : p.currency + before;

    // Width counts characters, not bytes, so a currency sign of several bytes takes one position.
    const std::size_t used = utf8::length(lead) + number.size() + utf8::length(after);
    if (used > size) return std::string(size, '#');
    const std::size_t pad = size - used;
    // Zeros and asterisks go between sign and digits: -42 under "N-08" is "-0000042". Blanks go in
    // front of the sign instead.
    if (p.fill == '0' || p.fill == '*')
        return lead + std::string(pad, p.fill) + number + after;
    return std::string(pad, ' ') + lead + number + after;
}

std::optional<Parsed> readNumber(std::string_view text, const Picture& p) {
    std::string s(utf8::trim(text));
    // The currency goes first, since its characters would otherwise be refused or taken for marks.
    if (!p.currency.empty()) {
        const std::size_t at = s.find(p.currency);
        if (at != std::string::npos) s.erase(at, p.currency.size());
    }
    bool negative = false;
    std::string digits;
    bool seenMark = false;
    bool parenOpen = false, parenClose = false, minus = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        } else if (c == '-' && !minus) {
            // A '-' counts wherever it stands and whatever sign place the picture has.
            minus = negative = true;
        } else if (c == '(' && p.sign == Picture::Sign::Parens && !parenOpen) {
            parenOpen = negative = true;
        } else if (c == ')' && parenOpen && !parenClose) {
            parenClose = true;
        } else if (p.places > 0 && c == (p.decimalMark ? p.decimalMark : '.') && !seenMark) {
            seenMark = true;
            // The picture's decimal mark is stored as '.', the form std::stod gets below.
            digits.push_back('.');
        } else if (c != 0 && c == p.groupMark && !p.explicitFill) {
            // thousands mark: dropped
        } else if ((c == '*' && p.fill == '*') || c == ' ') {
            // fill
        } else {
            return std::nullopt;
        }
    }
    if (parenOpen != parenClose) return std::nullopt;
    if (digits.empty() || digits == ".") {
        // Blank text is zero, but a lone '-' or decimal mark is an unfinished number and is
        // refused.
        if (digits == "." || minus) return std::nullopt;
        if (p.places == 0) return Parsed{std::int64_t{0}};
        return Parsed{0.0};
    }
    if (digits.size() > 40) return std::nullopt;  // wider than any picture, and past stod's range
    double v = std::stod(digits);
    if (negative) v = -v;
    const auto rounded = digitsOf(v, p.places);
    if (!rounded) return std::nullopt;
    // The value must show within the picture's width.
    Picture shown = p;
    // With blankZero left on, a zero would format as blanks and slip past the width test.
    shown.blankZero = false;
    if (formatNumber(v, shown).find('#') != std::string::npos) return std::nullopt;
    // The result is built from the rounded digits, not from v: "12.345" with two places returns
    // 12.35.
    const std::string exact = (negative && !rounded->zero ? "-" : "") + rounded->whole +
                              (p.places > 0 ? "." + rounded->fraction : "");
    if (p.places == 0) return Parsed{static_cast<std::int64_t>(std::stoll(exact))};
    return Parsed{std::stod(exact)};
}

}  // namespace rt::pic::detail

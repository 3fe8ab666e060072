// Display pictures of entry fields, list columns and report texts: parse one, format a value
// with it, read typed text back (deformat), and tell an entry whether a character may be
// typed. The "@" is optional and letters may be of either case: "D6.", "@d6." and "@D6."
// are one picture. Kinds and the forms they take:
//
//   dates  @D[0]n[sep][B]  n: 1 mm/dd/yy, 2 mm/dd/yyyy, 5 dd/mm/yy, 6 dd/mm/yyyy,
//          9 yy/mm/dd, 10 yyyy/mm/dd, 11 yymmdd, 12 yyyymmdd, 13 mm/yy, 14 mm/yyyy,
//          15 yy/mm, 16 yyyy/mm, 17 the workstation's short date (dd.mm.yyyy here).
//          sep: '/' when absent, '.' '-', '`' = comma, '_' = blank. Without the 0 the first
//          number is blank-padded to two places (" 5.03.2026"); with it, zero-padded
//          ("05.03.2026"). Day 0 formats as "". Two-digit years read back into the 80 years
//          before and 19 after the current year.
//   times  @T[0]n[sep][B]  n: 1 hh:mm, 2 hhmm, 4 hh:mm:ss, 5 hhmmss, 7 = 1, 8 = 4; separators
//          as for dates, ':' when absent. The hour is blank- or zero-padded as for dates.
//          Time 0 formats as "".
//   numbers @N[$|~text~][-|(][0|_|*]size[.|-|_][.|`|v places][-|)][$|~text~][B]
//          right-aligned in `size` characters (every character counts). Thousands are
//          grouped by ',' (by '.' when the decimal mark is '`', a comma) unless a fill
//          (0, _, *) is given or another group mark follows the size. '-' or '(' ')' says
//          where the sign of a negative goes; without either a leading '-' is shown, so
//          no value ever displays as its opposite. B: blanks for zero. A value that does
//          not fit shows `size` '#' characters. Rounding is half away from zero.
//          "n-14": 14 wide, grouped; "n_10.3": 10 wide, no grouping, 3 decimals;
//          "N_15`6B": 15 wide, no grouping, 6 decimals after a comma, blank for zero.
//   texts  @S n            the first n characters, blank-padded to n (UTF-8 aware); a
//          number given to a text picture is written in plain decimal first. Reading
//          back drops trailing blanks and refuses more than n characters.
//
// Dates in SQL texts ('YYYY-MM-DD') are the picture "@D10-" both ways.
// A picture that cannot be parsed formats a value as plain text and accepts any entry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace rt::pic {

enum class Kind { Invalid, Date, Time, Number, Text };

struct Picture {
    Kind kind = Kind::Invalid;
    int form = 0;          // date or time form number (1..17)
    bool zeroPad = false;  // dates, times: leading 0
    char separator = 0;    // dates, times: the character put between the parts
    bool blankZero = false;
    int pastYears = 80;    // dates: two-digit years fall within this many years back, the rest ahead
    // numbers
    int size = 0;          // numbers: total width; texts: the number of characters
    int places = 0;
    char decimalMark = '.';  // '.', ',' or 0 for "v" (no mark)
    char groupMark = ',';    // 0 for no grouping
    char fill = ' ';         // ' ', '0', '*' (fill of the leading positions)
    bool explicitFill = false;
    enum class Sign { None, Leading, Trailing, Parens } sign = Sign::None;
    std::string currency;         // currency text
    bool currencyAfter = false;   // currency after the number rather than before it
    std::string text;             // the picture as written

    static Picture parse(std::string_view picture);
    bool operator==(const Picture&) const = default;
};

// What a deformat gives: a day number, clock units or a whole number (std::int64_t), a
// number with decimals (double), or a text (std::string).
using Parsed = std::variant<std::int64_t, double, std::string>;

// Formats a number (date, time, number pictures; a text picture writes it in decimal).
std::string format(double value, const Picture& picture);
std::string format(double value, std::string_view picture);
// Formats a text: text pictures cut and pad it; other pictures read it as a number first
// (a text that is not a number is 0).
std::string format(std::string_view text, const Picture& picture);
std::string format(std::string_view text, std::string_view picture);

// Reads typed or displayed text back. Blank text is 0 (or "" for texts). Nothing when the
// text is not a value of the picture: a date that does not exist, letters in a number,
// more digits than the width holds, more characters than a text picture takes.
// Numbers are rounded to the picture's places; a picture without places gives an int64.
std::optional<Parsed> tryDeformat(std::string_view text, const Picture& picture);
std::optional<Parsed> tryDeformat(std::string_view text, std::string_view picture);

// tryDeformat's value as a number: 0 when the text is refused; a text picture's text read
// as a number.
double deformatNumber(std::string_view text, std::string_view picture);
// tryDeformat's value as text ("" when refused; numbers written in plain decimal).
std::string deformatText(std::string_view text, std::string_view picture);

// Whether an entry with this picture takes the whole text (tryDeformat would succeed).
bool accepts(std::string_view picture, std::string_view text);
// Whether a character may be typed at all into an entry with this picture: digits, the
// picture's separators, marks and sign for dates, times and numbers; any printable
// character for texts. A refused character makes the entry beep.
bool acceptsChar(std::string_view picture, char32_t ch);

// A number in plain decimal: at most 15 significant digits, no exponent, no trailing zeros
// ("12.5", "3", "-0.001").
std::string plainNumber(double value);

}  // namespace rt::pic

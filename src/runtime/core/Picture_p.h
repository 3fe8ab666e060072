// Private to the picture code: the formatters and readers of each kind, which Picture.cpp
// chooses between. Each takes a picture already parsed to its kind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/Picture.h"

namespace rt::pic::detail {

std::string formatDate(std::int64_t day, const Picture& p);
std::optional<std::int64_t> readDate(std::string_view text, const Picture& p);
std::string formatTime(std::int64_t time, const Picture& p);
std::optional<std::int64_t> readTime(std::string_view text, const Picture& p);
std::string formatNumber(double value, const Picture& p);
std::optional<Parsed> readNumber(std::string_view text, const Picture& p);
std::string formatText(std::string_view text, const Picture& p);
std::optional<std::string> readText(std::string_view text, const Picture& p);

// The digits of |value| rounded half away from zero to `places` decimals, worked out on
// the value's 15 significant decimal digits (so 1.005 rounds to 1.01, as written).
// Nothing when the value is not finite or too large to write.
struct Digits {
    std::string whole;     // at least "0"
    std::string fraction;  // exactly `places` digits
    bool zero = true;      // every digit 0
};
std::optional<Digits> digitsOf(double value, int places);

// A text read as a number the way the runtime converts text: blanks around it allowed, the
// whole text must be a decimal number (point or comma), otherwise 0.
double numberOfText(std::string_view text);

}  // namespace rt::pic::detail

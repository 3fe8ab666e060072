// KALENDAR: the date picker over one month's grid, and the editor of the plant's work
// calendar (KALEN) for the branch and for "ЦП", whose dates are kept 40000 days back.
#pragma once

#include <cstdint>

namespace cal {
inline constexpr std::int32_t kCpShift = 40000;  // "ЦП" dates are stored this many days back
}  // namespace cal

// date > 0 opens on its month, 0 on today's, < 0 on no month (the window only keeps the
// calendar). Returns the date picked, today after "Сегодня", else the caller's value.
std::int32_t KALENDAR(std::int32_t date);

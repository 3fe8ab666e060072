// Day numbers from calendar dates and back, by the civil-calendar day count (days since
// 1 March of year 0), shifted so that 28 December 1800 is day 0.
#include "runtime/core/Dates.h"

namespace rt {
namespace {

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
constexpr std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is shifted first: -1 gives era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Days before the month, March being 0: April gives (153 + 2) / 5 = 31, May (306 + 2) / 5 =
    // 61.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr std::int64_t kOrigin = daysFromCivil(1800, 12, 28);

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

std::int32_t dateOf(int year, int month, int day) {
    const std::int64_t m0 = static_cast<std::int64_t>(month) - 1;  // months after January
    // Month 0 has m0 = -1, so years = -1 and m = 12, December of the year before; month 13 gives
    // years = 1 and m = 1.
    const std::int64_t years = m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);  // floor(m0 / 12)
    const int m = static_cast<int>(m0 - years * 12) + 1;
    return static_cast<std::int32_t>(daysFromCivil(year + years, m, 1) - kOrigin + day - 1);
}

bool isValidDate(int year, int month, int day) {
    // Tested before dateOf, which would turn 31 February into a day in March instead of refusing
    // it.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return false;
    const std::int32_t n = dateOf(year, month, day);
    return n >= kFirstValidDay && n <= kLastValidDay;
}

Ymd ymdOf(std::int32_t dayNumber) {
    const std::int64_t z = dayNumber + kOrigin + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365: doe 1460, the 29 February closing the fourth
    // year, gives 1459 / 365 = 3, where 1460 / 365 would give 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
    return {y, m, d};
}

int yearOf(std::int32_t dayNumber) { return ymdOf(dayNumber).year; }
int monthOf(std::int32_t dayNumber) { return ymdOf(dayNumber).month; }
int dayOf(std::int32_t dayNumber) { return ymdOf(dayNumber).day; }

int weekdayOf(std::int32_t dayNumber) {
    // The remainder keeps the sign of the day number: -1 gives -1, moved up to 6, Saturday.
    const int w = dayNumber % 7;
    return w < 0 ? w + 7 : w;
}

}  // namespace rt

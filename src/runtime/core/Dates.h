// Day numbers as the procedures count dates: day 0 is 28 December 1800 (a Sunday), so
// 1 January 1801 is day 4; valid dates run to 31 December 9999. Day number % 7 is the
// weekday, 0 = Sunday .. 6 = Saturday. Times of day are clock units (Clock.h).
#pragma once

#include <cstdint>

namespace rt {

struct Ymd {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    bool operator==(const Ymd&) const = default;
};

constexpr std::int32_t kFirstValidDay = 4;         // 1 January 1801
constexpr std::int32_t kLastValidDay = 2994626;    // 31 December 9999

bool isLeapYear(int year);
int daysInMonth(int year, int month);  // 0 for a month outside 1..12

// The day number of a calendar date, with the runtime's forgiveness: months outside 1..12
// roll into the neighbouring years, and a day outside the month counts on from the 1st
// (day 0 is the last day of the previous month, 32 January is 1 February). The year is
// taken as written (no century guess; the pictures do that for two-digit input).
std::int32_t dateOf(int year, int month, int day);

// True when year/month/day name a real date within the valid range.
bool isValidDate(int year, int month, int day);

// The calendar date of a day number (proleptic Gregorian for any value).
Ymd ymdOf(std::int32_t dayNumber);
int yearOf(std::int32_t dayNumber);
int monthOf(std::int32_t dayNumber);
int dayOf(std::int32_t dayNumber);

// 0 = Sunday .. 6 = Saturday, also for negative day numbers.
int weekdayOf(std::int32_t dayNumber);

}  // namespace rt

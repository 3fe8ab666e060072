// Day numbers: the fixed points users and the database rely on, leap years, the runtime's
// roll-over of months and days, and a day-by-day walk that checks both directions.
#include <gtest/gtest.h>

#include "runtime/core/Dates.h"

namespace {

// The two directions are listed apart, so a mistake shared by dateOf and ymdOf, which a round trip
// would hide, still shows.
struct Known {
    int y, m, d;
    std::int32_t n;
    // Day 0 is a Sunday, so this equals n % 7: 61730 = 7 * 8818 + 4 makes 1 January 1970 a
    // Thursday.
    int weekday;  // 0 = Sunday
};

// Counted independently of the code (days after 28 December 1800).
const Known kKnown[] = {
    {1800, 12, 28, 0, 0},        {1801, 1, 1, 4, 4},          {1900, 2, 28, 36221, 3},
    {1900, 3, 1, 36222, 4},      {1970, 1, 1, 61730, 4},      {2000, 2, 29, 72746, 2},
    {2000, 3, 1, 72747, 3},      {2026, 3, 5, 82247, 4},      {2026, 12, 31, 82548, 4},
    {9999, 12, 31, 2994626, 5},
};

TEST(Dates, KnownDaysBothWays) {
    for (const auto& k : kKnown) {
        SCOPED_TRACE(testing::Message() << k.y << "-" << k.m << "-" << k.d);
        EXPECT_EQ(rt::dateOf(k.y, k.m, k.d), k.n);
        // The outer parentheses are needed: the preprocessor would split the macro's arguments at
        // the commas inside the braces.
        EXPECT_EQ(rt::ymdOf(k.n), (rt::Ymd{k.y, k.m, k.d}));
        EXPECT_EQ(rt::weekdayOf(k.n), k.weekday);
    }
    EXPECT_EQ(rt::kLastValidDay, rt::dateOf(9999, 12, 31));
    // This is day 4. Day 0 in the table converts both ways although it lies before the first valid
    // day.
    EXPECT_EQ(rt::kFirstValidDay, rt::dateOf(1801, 1, 1));
}

TEST(Dates, LeapYearsFollowTheGregorianRule) {
    EXPECT_FALSE(rt::isLeapYear(1900));
    EXPECT_TRUE(rt::isLeapYear(2000));
    EXPECT_TRUE(rt::isLeapYear(2024));
    EXPECT_FALSE(rt::isLeapYear(2026));
    EXPECT_FALSE(rt::isValidDate(1900, 2, 29));
    EXPECT_TRUE(rt::isValidDate(2000, 2, 29));
    // 1900 has no 29 February, so 1 March comes one day after the 28th; in 2000 it comes two days
    // after.
    EXPECT_EQ(rt::dateOf(1900, 3, 1) - rt::dateOf(1900, 2, 28), 1);
    EXPECT_EQ(rt::dateOf(2000, 3, 1) - rt::dateOf(2000, 2, 28), 2);
    EXPECT_EQ(rt::daysInMonth(1900, 2), 28);
    EXPECT_EQ(rt::daysInMonth(2000, 2), 29);
    // A month outside 1 to 12 has no days here; it does not roll over as it does in dateOf.
    EXPECT_EQ(rt::daysInMonth(2026, 13), 0);
}

TEST(Dates, ValidRangeAndImpossibleDates) {
    EXPECT_FALSE(rt::isValidDate(1800, 12, 31));  // before 1 January 1801
    EXPECT_TRUE(rt::isValidDate(1801, 1, 1));
    EXPECT_TRUE(rt::isValidDate(9999, 12, 31));
    EXPECT_FALSE(rt::isValidDate(10000, 1, 1));
    EXPECT_FALSE(rt::isValidDate(2026, 4, 31));
    EXPECT_FALSE(rt::isValidDate(2026, 0, 10));
    EXPECT_FALSE(rt::isValidDate(2026, 1, 0));
}

// Month 0 is December of the year before and day 0 the last day of the month before, counting back
// from there. Month -11 of 2026 is 11 months before December 2025, so January 2025; day -30 of
// January 2026 is 30 days before 31 December, so 1 December 2025.
TEST(Dates, MonthsAndDaysRollOver) {
    struct Case {
        int y, m, d;
        rt::Ymd is;
    } cases[] = {
        {2026, 13, 1, {2027, 1, 1}},  {2026, 0, 1, {2025, 12, 1}},
        {2026, -11, 1, {2025, 1, 1}}, {2026, -12, 1, {2024, 12, 1}},
        {2026, 25, 1, {2028, 1, 1}},  {2026, 3, 0, {2026, 2, 28}},
        {2024, 3, 0, {2024, 2, 29}},  {2026, 1, 32, {2026, 2, 1}},
        {2026, 12, 32, {2027, 1, 1}}, {2026, 1, -30, {2025, 12, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "/" << c.m << "/" << c.d);
        EXPECT_EQ(rt::ymdOf(rt::dateOf(c.y, c.m, c.d)), c.is);
    }
}

TEST(Dates, EveryDayFollowsTheOneBefore) {
    // Starts at 31 December 1800, so the first step already crosses a year end.
    rt::Ymd prev = rt::ymdOf(rt::kFirstValidDay - 1);
    // 1801 to 2200 is one whole 400-year Gregorian cycle, with 1900, 2100 and 2200 as common years
    // and 2000 as a leap year.
    for (std::int32_t n = rt::kFirstValidDay; n <= rt::dateOf(2200, 12, 31); ++n) {
        const rt::Ymd cur = rt::ymdOf(n);
        const bool nextDay = cur.year == prev.year && cur.month == prev.month && cur.day == prev.day + 1;
        const bool nextMonth = cur.day == 1 && prev.day == rt::daysInMonth(prev.year, prev.month) &&
                               ((cur.year == prev.year && cur.month == prev.month + 1) ||
                                (cur.year == prev.year + 1 && cur.month == 1 && prev.month == 12));
        // ASSERT stops at the first bad day; one slip would otherwise fail on every later day too.
        ASSERT_TRUE(nextDay || nextMonth) << "day " << n;
        ASSERT_EQ(rt::dateOf(cur.year, cur.month, cur.day), n);
        ASSERT_EQ(rt::weekdayOf(n), n % 7);
        prev = cur;
    }
}

TEST(Dates, WeekdayOfDaysBeforeTheOrigin) {
    // The C++ remainder keeps the sign, so -1 % 7 is -1; a weekday must still come out as 0 to 6.
    EXPECT_EQ(rt::weekdayOf(-1), 6);  // 27 December 1800, a Saturday
    EXPECT_EQ(rt::weekdayOf(-7), 0);
    EXPECT_EQ(rt::ymdOf(-1), (rt::Ymd{1800, 12, 27}));
}

}  // namespace

// The time axis and the finish rule, seen through one root module computed at a set hour:
// shifts, work through days off, KALEN overrides, and a calendar that has to grow.
#include "ScheduleFixture.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

struct FinishCase {
    const char* name;
    double trud;
    int smen;
    int pvd;
    std::map<int, std::uint8_t> kalenDays;  // day of the axis -> day type
    int todayDay, nowHour;
    int xpf, xkf;  // expected, in hours of the axis
};

class FinishRule : public ::testing::TestWithParam<FinishCase> {};

TEST_P(FinishRule, NotBegunRootEndsWhereTheShiftsTakeIt)
{
    const FinishCase& c = GetParam();
    Plant p;
    p.today = p.origin + c.todayDay;
    p.hour = c.nowHour;
    for (auto [day, type] : c.kalenDays) p.kalen[p.origin + day] = type;
    QofEntry& m = p.module(1, c.trud, c.smen);
    m.PVD = static_cast<std::uint8_t>(c.pvd);
    const Schedule s = p.compute();
    EXPECT_EQ(entry(s, 1).XPF, c.xpf);
    EXPECT_EQ(entry(s, 1).XKF, c.xkf);
}

// Monday 09:00 unless said: one shift works 08-16, two 08-24, three all day.
INSTANTIATE_TEST_SUITE_P(Shifts, FinishRule, ::testing::Values(
    FinishCase{"OneShiftWithinTheDay", 4, 1, 0, {}, 0, 9, 9, 13},
    FinishCase{"OneShiftToTheDaysEnd", 7, 1, 0, {}, 0, 9, 9, 16},
    FinishCase{"OneShiftOneHourIntoTuesday", 8, 1, 0, {}, 0, 9, 9, 24 + 9},
    FinishCase{"OneShiftWholeTuesday", 15, 1, 0, {}, 0, 9, 9, 24 + 16},
    FinishCase{"OneShiftOverTheWeekend", 42, 1, 0, {}, 0, 9, 9, 7 * 24 + 11},
    FinishCase{"TwoShifts", 20, 2, 0, {}, 0, 9, 9, 24 + 13},
    FinishCase{"TwoShiftsToMidnight", 31, 2, 0, {}, 0, 9, 9, 48},
    FinishCase{"ThreeShifts", 30, 3, 0, {}, 0, 9, 9, 24 + 15},
    FinishCase{"ThreeShiftsStartAtNight", 30, 3, 0, {}, 0, 3, 3, 24 + 9},
    FinishCase{"OneShiftBeforeEightStartsAtEight", 4, 1, 0, {}, 0, 5, 8, 12},
    FinishCase{"OneShiftAfterFourStartsTomorrow", 4, 1, 0, {}, 0, 17, 32, 36},
    FinishCase{"TwoShiftsInTheEvening", 4, 2, 0, {}, 0, 17, 17, 21}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(DaysOff, FinishRule, ::testing::Values(
    FinishCase{"ThroughDaysOffOneShift", 49, 1, 1, {}, 0, 9, 9, 6 * 24 + 10},
    FinishCase{"ThroughDaysOffWholeDaysEndAtFour", 23, 1, 1, {}, 0, 9, 9, 2 * 24 + 16},
    FinishCase{"ThroughDaysOffTwoShiftsWholeDays", 15 + 32, 2, 1, {}, 0, 9, 9, 3 * 24},
    FinishCase{"ListedSaturdayOfTypeZeroWorks", 42, 1, 0, {{5, 0}}, 0, 9, 9, 5 * 24 + 11},
    FinishCase{"ListedWeekdayOfTypeOneIsOff", 8, 1, 0, {{1, 1}}, 0, 9, 9, 2 * 24 + 9},
    FinishCase{"StartOnSaturdayMovesToMonday", 4, 1, 0, {}, 5, 10, 7 * 24 + 8, 7 * 24 + 12},
    FinishCase{"StartOnListedWorkingSunday", 4, 1, 0, {{6, 0}}, 6, 10, 6 * 24 + 10, 6 * 24 + 14},
    FinishCase{"StartOnAHolidayMovesOnThreeShifts", 4, 3, 0, {{2, 1}}, 2, 10, 3 * 24, 3 * 24 + 4},
    FinishCase{"ThroughDaysOffStartsOnSaturday", 4, 1, 1, {}, 5, 10, 5 * 24 + 10, 5 * 24 + 14}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeAxis, NowIsTodaysWholeHourAndZeroBeforeTheOrigin)
{
    Plant p;
    p.today = p.origin + 3;
    p.hour = 14;
    EXPECT_EQ(p.compute().NOW, 3 * 24 + 14);
    p.today = p.origin - 1;
    EXPECT_EQ(p.compute().NOW, 0);
}

TEST(TimeAxis, CalendarCoversThreeHundredDaysOrTwoHundredPastToday)
{
    Plant p;
    p.module(1, 4);
    EXPECT_EQ(p.compute().QM.end(), p.origin + 300);
    p.today = p.origin + 400;
    EXPECT_EQ(p.compute().QM.end(), p.today + 200);
}

TEST(TimeAxis, LongWalkGrowsTheCalendarByAppendingHundredDaySteps)
{
    Plant p;
    // 7 hours on Monday, then 250 working days: 50 weeks, ending on a Monday at 16:00.
    p.module(1, 7 + 8 * 250, 1);
    const Schedule s = p.compute();
    EXPECT_EQ(entry(s, 1).XKF, 350 * 24 + 16);
    EXPECT_EQ(s.QM.end(), p.origin + 400);
    EXPECT_EQ(s.QM.size(), 401u);
    EXPECT_EQ(p.reads, 2);  // the first 300 days, then the appended 100
    EXPECT_TRUE(s.QM.isDayOffDate(p.origin + 398));    // a Sunday past the first load
    EXPECT_FALSE(s.QM.isDayOffDate(p.origin + 393));   // a Tuesday past the first load
}

TEST(TimeAxis, StartBeyondTheLoadedCalendarOnASundayMovesToMonday)
{
    Plant p;
    // Day 307 is a Sunday past the first 300 days; the stop delay puts the start there.
    QofEntry& m = p.module(1, 4, 1);
    m.PLDATF = p.origin + 307;
    const Schedule s = p.compute();
    EXPECT_EQ(entry(s, 1).XPF, 308 * 24 + 8);
    EXPECT_EQ(entry(s, 1).XKF, 308 * 24 + 12);
    EXPECT_GE(s.QM.end(), p.origin + 308);
}

TEST(TimeAxis, WhoGrowsTheCalendarFirstChangesNoResult)
{
    // The long walk grows the table; the late start must land the same either way round.
    for (bool longFirst : {true, false}) {
        Plant p;
        auto addLong = [&] { p.module(1, 7 + 8 * 250, 1); };
        auto addLate = [&] { p.module(2, 4, 1).PLDATF = p.origin + 307; };
        if (longFirst) { addLong(); addLate(); } else { addLate(); addLong(); }
        const Schedule s = p.compute();
        EXPECT_EQ(entry(s, 2).XPF, 308 * 24 + 8) << longFirst;
        EXPECT_EQ(entry(s, 1).XKF, 350 * 24 + 16) << longFirst;
    }
}

}  // namespace

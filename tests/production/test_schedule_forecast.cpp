// The four cases of a root, the successors along critical links, and the completion date,
// on small plants computed at Monday 09:00 unless a case says otherwise.
#include "ScheduleFixture.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

TEST(RootInProgress, FortyPercentEndsAtTheShiftsEndNotAtStartPlusWork)
{
    Plant p;
    QofEntry& m = p.module(1, 10, 1);
    m.PROC = 40;  // six hours remain; seven are left until 16:00
    const Schedule s = p.compute();
    // Nine plus the six remaining hours would be 15. A root whose remaining work fits into today
    // is given the shift's end instead, 16; a successor in progress is treated differently, see
    // InProgressEndsAtStartPlusRemainingWork.
    EXPECT_EQ(entry(s, 1).XKF, 16);
    EXPECT_EQ(entry(s, 1).XPR, 9);
    EXPECT_EQ(entry(s, 1).XPF, 9 - 3);  // 40% of the planned 8 hours, fraction dropped
}

struct AcrossCase {
    const char* name;
    int pvd;
    bool saturdayListedWorking;
    int xkf;
};

class RootInProgressAcross : public ::testing::TestWithParam<AcrossCase> {};

TEST_P(RootInProgressAcross, TwelveHoursLeftFromFridayNine)
{
    const AcrossCase& c = GetParam();
    Plant p;
    p.today = p.origin + 4;  // Friday
    // A 0 in the calendar lists this Saturday as a working day.
    if (c.saturdayListedWorking) p.kalen[p.origin + 5] = 0;
    QofEntry& m = p.module(1, 20, 1);
    // Sixty percent of 20 hours is 12. Friday takes seven of them, 09:00 to 16:00, and the other
    // five run from 08:00 to 13:00 on the next day worked: Monday is day 7, Saturday day 5.
    m.PROC = 40;
    m.PVD = static_cast<std::uint8_t>(c.pvd);
    EXPECT_EQ(entry(p.compute(), 1).XKF, c.xkf);
}

INSTANTIATE_TEST_SUITE_P(Weekend, RootInProgressAcross, ::testing::Values(
    AcrossCase{"PassesTheWeekend", 0, false, 7 * 24 + 13},
    AcrossCase{"WorksThroughDaysOff", 1, false, 5 * 24 + 13},
    AcrossCase{"SaturdayListedAsWorking", 0, true, 5 * 24 + 13}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RootInProgress, NextWorkingDayOnTuesday)
{
    Plant p;
    QofEntry& m = p.module(1, 20, 1);
    m.PROC = 40;
    // The same 12 hours from Monday: seven today, five on Tuesday from 08:00, so hour 24 + 13 =
    // 37.
    EXPECT_EQ(entry(p.compute(), 1).XKF, 24 + 13);
}

TEST(RootInProgress, AfterItsShiftNoHoursAreLeftThatDay)
{
    // At 17:00 a one-shift day is over: the five hours left take Tuesday 08:00 to 13:00,
    // not an hour more for a day that had minus one hour left.
    Plant p;
    p.hour = 17;
    QofEntry& m = p.module(1, 10, 1);
    m.PROC = 50;
    const Schedule s = p.compute();
    // XPR is the hour of the computation, not the 08:00 at which work resumes.
    EXPECT_EQ(entry(s, 1).XPR, 17);
    EXPECT_EQ(entry(s, 1).XKF, 24 + 13);
}

TEST(RootFinished, ActualEndOnOrBeforeTheOriginKeepsThePlan)
{
    Plant p;
    QofEntry& m = p.module(1);
    // Days and hours count from the origin's midnight, so earlier times are negative: the plan
    // runs from -64 to -32.
    p.plan(m, -3, 8, -2, 16);
    // The day decides, not the hour: an end at 10:00 on the origin's own day still keeps the plan.
    m.DATF = p.origin;
    m.TIMF = 10;
    const Schedule s = p.compute();
    EXPECT_EQ(entry(s, 1).XPF, -3 * 24 + 8);
    EXPECT_EQ(entry(s, 1).XKF, -2 * 24 + 16);
    EXPECT_EQ(s.factDate, 0);  // nothing ends after the origin: no forecast
}

TEST(RootFinished, LaterActualEndKeepsThePlannedLength)
{
    Plant p;
    QofEntry& m = p.module(1);
    p.plan(m, 0, 8, 1, 16);  // 32 hours planned
    m.DATF = p.origin + 2;
    m.TIMF = 11;
    const Schedule s = p.compute();
    EXPECT_EQ(entry(s, 1).XKF, 2 * 24 + 11);
    // The start is the actual end less the planned length: 59 - 32 = 27.
    EXPECT_EQ(entry(s, 1).XPF, 2 * 24 + 11 - 32);
}

TEST(RootFinished, StartExactlyAtZeroFallsBackToThePlan)
{
    Plant q;
    QofEntry& n = q.module(1);
    q.plan(n, 1, 0, 2, 0);  // 24 hours long
    n.DATF = q.origin + 1;  // ends at hour 24: start would be exactly 0
    n.TIMF = 0;
    const Schedule s = q.compute();
    // The start would be 24 - 24 = 0, and then both ends come from the plan: 24 to 48, not 0 to
    // 24.
    EXPECT_EQ(entry(s, 1).XPF, 24);
    EXPECT_EQ(entry(s, 1).XKF, 48);
}

struct LaterCase {
    const char* name;
    int smen;
    int pldatfDay;  // 0 = no stop factor
    int xpf, xkf;
};

class RootPlannedLater : public ::testing::TestWithParam<LaterCase> {};

TEST_P(RootPlannedLater, KeepsItsPlanUnlessAStopFactorIsRemovedLater)
{
    const LaterCase& c = GetParam();
    Plant p;
    QofEntry& m = p.module(1, 8, c.smen);
    p.plan(m, 1, 8, 1, 16);  // Tuesday, after today
    // PLDATF is left untouched when the case has no factor.
    if (c.pldatfDay) m.PLDATF = p.origin + c.pldatfDay;
    const Schedule s = p.compute();
    EXPECT_EQ(entry(s, 1).XPF, c.xpf);
    EXPECT_EQ(entry(s, 1).XKF, c.xkf);
}

// The plan is Tuesday 08:00 to 16:00, hours 32 to 40. A factor removed on Tuesday changes nothing;
// one removed on Thursday moves the start to 72 + 8 = 80, or to midnight, 72, with three shifts.
// The eight hours of length are kept.
INSTANTIATE_TEST_SUITE_P(StopDelay, RootPlannedLater, ::testing::Values(
    LaterCase{"NoFactor", 1, 0, 32, 40},
    LaterCase{"RemovedBeforeThePlan", 1, 1, 32, 40},
    LaterCase{"RemovedLaterOneShift", 1, 3, 80, 88},
    LaterCase{"RemovedLaterTwoShifts", 2, 3, 80, 88},
    LaterCase{"RemovedLaterThreeShifts", 3, 3, 72, 80}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RootPlannedLater, PlannedStartAtZeroStillTakesItsPlan)
{
    Plant p;
    p.today = p.origin - 5;  // the origin lies ahead: the plan starts at hour 0
    QofEntry& m = p.module(1);
    p.plan(m, 0, 0, 0, 16);
    // Now is hour -111 (five days back, at 09:00), so a plan starting at 0 still lies ahead. Here
    // a start of 0 is a real value, unlike in the case of a finished root.
    const Schedule s = p.compute();
    EXPECT_EQ(entry(s, 1).XPF, 0);
    EXPECT_EQ(entry(s, 1).XKF, 16);
    EXPECT_EQ(s.factDate, p.origin);
}

struct StopCase {
    const char* name;
    int smen;
    int xpf;
};

class RootNotBegunStopped : public ::testing::TestWithParam<StopCase> {};

TEST_P(RootNotBegunStopped, StartsWhenTheFactorIsRemoved)
{
    Plant p;
    QofEntry& m = p.module(1, 4, GetParam().smen);
    // There is no plan here, so the removal day alone sets the start: 56 at 08:00, or 48 at
    // midnight with three shifts.
    m.PLDATF = p.origin + 2;  // Wednesday
    const Schedule s = p.compute();
    EXPECT_EQ(entry(s, 1).XPF, GetParam().xpf);
    EXPECT_EQ(entry(s, 1).XKF, GetParam().xpf + 4);
}

INSTANTIATE_TEST_SUITE_P(Shifts, RootNotBegunStopped, ::testing::Values(
    StopCase{"OneShiftAtEight", 1, 2 * 24 + 8},
    StopCase{"TwoShiftsAtEight", 2, 2 * 24 + 8},
    StopCase{"ThreeShiftsAtMidnight", 3, 2 * 24}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Successor, InProgressEndsAtStartPlusRemainingWork)
{
    Plant p;
    QofEntry& pred = p.module(1);
    // The predecessor ended before the origin, so it does not hold the successor back, which
    // counts from the current hour 9.
    p.plan(pred, -2, 8, -2, 16);
    pred.DATF = p.origin - 2;
    QofEntry& succ = p.module(2, 10, 1);
    succ.PROC = 40;
    p.link(1, 2);
    const Schedule s = p.compute();
    EXPECT_EQ(entry(s, 2).XPR, 9);
    // Nine plus six remaining hours, without the rounding up to the shift's end that a root gets.
    EXPECT_EQ(entry(s, 2).XKF, 15);
}

struct AfterCase {
    const char* name;
    int smen;
    int xpf, xkf;
};

class SuccessorAfterFivePm : public ::testing::TestWithParam<AfterCase> {};

TEST_P(SuccessorAfterFivePm, StartsByItsShifts)
{
    Plant p;
    QofEntry& pred = p.module(1);
    p.plan(pred, 0, 8, 1, 16);
    pred.DATF = p.origin + 1;  // Tuesday 17:00
    pred.TIMF = 17;
    p.module(2, 4, GetParam().smen);
    p.link(1, 2);
    const Schedule s = p.compute();
    EXPECT_EQ(entry(s, 1).XKF, 24 + 17);
    EXPECT_EQ(entry(s, 2).XPF, GetParam().xpf);
    EXPECT_EQ(entry(s, 2).XKF, GetParam().xkf);
}

// The predecessor ends at hour 41, after the first shift. One shift waits for Wednesday 08:00,
// hour 56; two shifts go on at once, 41 to 45.
INSTANTIATE_TEST_SUITE_P(Shifts, SuccessorAfterFivePm, ::testing::Values(
    AfterCase{"OneShiftNextMorning", 1, 2 * 24 + 8, 2 * 24 + 12},
    AfterCase{"TwoShiftsSameEvening", 2, 24 + 17, 24 + 21}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Successor, FinishedBeforeTheOriginMovesToItsPredecessorsEnd)
{
    Plant p;
    // Seven hours on Monday and eight on Tuesday end at hour 40.
    p.module(1, 15, 1);  // ends Tuesday 16:00
    QofEntry& succ = p.module(2);
    p.plan(succ, -3, 8, -2, 16);  // 32 hours long
    succ.DATF = p.origin - 1;
    p.link(1, 2);
    const Schedule s = p.compute();
    // Although it finished earlier, the successor takes its predecessor's end, 40, and its start
    // goes 32 hours back from there, to 8.
    EXPECT_EQ(entry(s, 2).XKF, 24 + 16);
    EXPECT_EQ(entry(s, 2).XPF, 24 + 16 - 32);
}

TEST(Successor, FinishedAfterTheOriginEndsAtItsActualEnd)
{
    Plant p;
    p.module(1, 4, 1);
    QofEntry& succ = p.module(2);
    p.plan(succ, 1, 8, 1, 16);
    succ.DATF = p.origin + 3;
    succ.TIMF = 12;
    p.link(1, 2);
    const Schedule s = p.compute();
    EXPECT_EQ(entry(s, 2).XKF, 3 * 24 + 12);
    // The actual end, 84, stands although the predecessor ends at 13; the planned length of eight
    // hours gives the start, 76.
    EXPECT_EQ(entry(s, 2).XPF, 3 * 24 + 4);
}

TEST(Successor, StopDelayAppliesAfterThePredecessor)
{
    Plant p;
    p.module(1, 4, 1);
    QofEntry& succ = p.module(2, 4, 3);
    succ.PLDATF = p.origin + 1;
    p.link(1, 2);
    const Schedule s = p.compute();
    // The predecessor ends at 13, but the factor holds the work until Tuesday, and three shifts
    // can start at midnight.
    EXPECT_EQ(entry(s, 2).XPF, 24);
    EXPECT_EQ(entry(s, 2).XKF, 28);
}

TEST(Successor, WhosePredecessorIsNeverComputedKeepsAZeroForecast)
{
    Plant p;
    p.module(2, 4, 1);
    p.link(99, 2);  // 99 was not loaded: 2 is no root and nothing reaches it
    const Schedule s = p.compute();
    EXPECT_EQ(entry(s, 2).XPF, 0);
    EXPECT_EQ(entry(s, 2).XKF, 0);
    EXPECT_EQ(s.factDate, 0);
}

TEST(Successor, ChainOfThreeCarriesEndsForward)
{
    Plant p;
    p.module(1, 7, 1);   // Monday 09-16
    p.module(2, 8, 1);   // Tuesday 08-16
    p.module(3, 8, 2);   // two shifts: Tuesday 16-24
    p.link(1, 2);
    p.link(2, 3);
    const Schedule s = p.compute();
    EXPECT_EQ(entry(s, 2).XPF, 32);
    EXPECT_EQ(entry(s, 2).XKF, 40);
    // With two shifts the work goes on at 16:00, the hour its predecessor ends; a single shift
    // would wait for the next morning.
    EXPECT_EQ(entry(s, 3).XPF, 40);
    EXPECT_EQ(entry(s, 3).XKF, 48);
    // H is the latest end of all modules.
    EXPECT_EQ(s.H, 48);
}

// Two roots ending Tuesday 16:00 and Thursday 16:00 feed one successor; the later one
// rules whichever root is computed first and whichever link stands first.
TEST(Successor, TwoPredecessorsEndingOnDifferentDaysInBothOrders)
{
    for (bool laterFirst : {false, true}) {
        Plant p;
        // The module with id 1 is added first in both passes; the swap decides whether it is the
        // short or the long one.
        const std::int32_t early = laterFirst ? 2 : 1, late = laterFirst ? 1 : 2;
        if (laterFirst) p.module(late, 31, 1); else p.module(early, 15, 1);
        if (laterFirst) p.module(early, 15, 1); else p.module(late, 31, 1);
        p.module(3, 4, 1);
        p.link(early, 3);
        p.link(late, 3);
        const Schedule s = p.compute();
        // 31 hours are 7 + 8 + 8 + 8, Monday to Thursday, ending at hour 88. The successor has one
        // shift and so starts on Friday at 08:00, hour 104.
        EXPECT_EQ(entry(s, late).XKF, 3 * 24 + 16) << laterFirst;
        EXPECT_EQ(entry(s, 3).XPF, 4 * 24 + 8) << laterFirst;
        EXPECT_EQ(entry(s, 3).XKF, 4 * 24 + 12) << laterFirst;
    }
}

TEST(Successor, InProgressWithLessThanAnHourEndsOneHourAfterItsStart)
{
    Plant p;
    p.module(1, 4, 1);  // ends 13:00
    QofEntry& succ = p.module(2, 1, 1);
    succ.PROC = 50;     // half an hour left
    p.link(1, 2);
    const Schedule s = p.compute();
    // XPR is the predecessor's end here, because that is later than the current hour 9.
    EXPECT_EQ(entry(s, 2).XPR, 13);
    // Ends are whole hours, so half an hour of work still takes one.
    EXPECT_EQ(entry(s, 2).XKF, 14);
}

struct DateCase {
    int endHour;  // H
    int factDay;  // days after the origin
};

class CompletionDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(CompletionDate, IsTheDayOfTheLastHour)
{
    Plant p;
    QofEntry& m = p.module(1);
    // The plan is eight hours long and the ends tested are 24 or later, so the start is at least
    // 16 and never reaches the fallback for a start of 0.
    p.plan(m, 0, 0, 0, 8);
    // The end hour is split into day and hour: 49 becomes day 2, 01:00.
    m.DATF = p.origin + GetParam().endHour / 24;
    m.TIMF = static_cast<std::uint8_t>(GetParam().endHour % 24);
    const Schedule s = p.compute();
    EXPECT_EQ(s.H, GetParam().endHour);
    EXPECT_EQ(s.factDate, p.origin + GetParam().factDay);
}

// An end at midnight belongs to the day before: 24 gives day 0 and 48 day 1, while 25 and 49
// already fall on the next day.
INSTANTIATE_TEST_SUITE_P(Hours, CompletionDate, ::testing::Values(
    DateCase{24, 0}, DateCase{25, 1}, DateCase{47, 1}, DateCase{48, 1}, DateCase{49, 2}));

// An empty plant gives no hours, and a zero date means no forecast rather than the origin.
TEST(CompletionDate, NothingForecastLeavesZero)
{
    Plant p;
    const Schedule s = p.compute();
    EXPECT_EQ(s.H, 0);
    EXPECT_EQ(s.factDate, 0);
}

}  // namespace

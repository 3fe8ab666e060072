// The inputs that would make the computation endless or wrong: cycles of critical links,
// shift counts out of range, links to modules that were not loaded.
#include "ScheduleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace fixture;

namespace {

// Each test fills a Plant with modules and critical links, runs the computation and checks what it
// left behind. Faulty input is not refused: the computation still returns, and the ScheduleIssues
// passed in names the cycle's modules, the corrected shift counts or the links left out. The cases
// that also read the Schedule check that the rest of the plant is still forecast.
TEST(Guards, CycleOfLinksIsFoundAndNamed)
{
    Plant p;
    for (std::int32_t id : {1, 2, 3, 4}) p.module(id);
    p.link(4, 1);
    p.link(1, 2);
    p.link(2, 3);
    p.link(3, 1);
    ScheduleIssues issues;
    p.compute(&issues);
    // Module 4 leads into the ring but is not on it, so it must not be named. Sorting a copy
    // leaves the reported order open.
    auto cycle = issues.cycle;
    std::sort(cycle.begin(), cycle.end());
    EXPECT_EQ(cycle, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(Guards, LinkToItselfIsACycle)
{
    Plant p;
    p.module(7);
    p.link(7, 7);
    ScheduleIssues issues;
    p.compute(&issues);
    EXPECT_EQ(issues.cycle, (std::vector<std::int32_t>{7}));
}

// Module 4 is reached twice, through 2 and through 3. A search that took every repeated visit for
// a cycle would fail here.
TEST(Guards, DiamondIsNoCycle)
{
    Plant p;
    for (std::int32_t id : {1, 2, 3, 4}) p.module(id);
    p.link(1, 2);
    p.link(1, 3);
    p.link(2, 4);
    p.link(3, 4);
    ScheduleIssues issues;
    p.compute(&issues);
    EXPECT_TRUE(issues.cycle.empty());
}

struct ShiftCase {
    int smen;
    int expected;
    bool corrected;
};

class ShiftCount : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftCount, IsBroughtIntoOneToThree)
{
    Plant p;
    p.module(1, 4, GetParam().smen);
    ScheduleIssues issues;
    const Schedule s = p.compute(&issues);
    EXPECT_EQ(entry(s, 1).SMEN, GetParam().expected);
    EXPECT_EQ(issues.shiftsCorrected.size(), GetParam().corrected ? 1u : 0u);
    EXPECT_GT(entry(s, 1).XKF, 0);
}

// Values outside 1 to 3 go to the nearer bound, 0 to 1 and 200 to 3, and are reported once; both
// bounds pass unreported.
INSTANTIATE_TEST_SUITE_P(Values, ShiftCount, ::testing::Values(
    ShiftCase{0, 1, true}, ShiftCase{1, 1, false}, ShiftCase{3, 3, false},
    ShiftCase{4, 3, true}, ShiftCase{200, 3, true}));

TEST(Guards, LinkToAnUnloadedSuccessorIsLeftOutAndReported)
{
    Plant p;
    p.module(1, 4);
    p.module(2, 4);
    p.link(1, 50);
    p.link(1, 2);
    ScheduleIssues issues;
    const Schedule s = p.compute(&issues);
    ASSERT_EQ(issues.unloadedSuccessors.size(), 1u);
    EXPECT_EQ(issues.unloadedSuccessors[0].IDCH, 50);
    EXPECT_EQ(s.QRF.size(), 1u);
    // Module 1 starts at hour 9 and takes 4 hours, so the remaining link still holds module 2
    // until 13.
    EXPECT_EQ(entry(s, 2).XPF, 13);
}

TEST(Guards, OriginZeroBuildsNoCalendarAndForecastsNothing)
{
    Plant p;
    p.origin = 0;
    p.module(1, 4);
    const Schedule s = p.compute();
    EXPECT_EQ(s.QM.size(), 0u);
    EXPECT_EQ(s.factDate, 0);
    // The calendar reader must not be called even once.
    EXPECT_EQ(p.reads, 0);
}

}  // namespace

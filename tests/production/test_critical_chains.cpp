// The critical chains of a computed schedule: which ends head a chain, how a trace follows
// the latest predecessors, and the rows of a chosen chain.
#include "ScheduleFixture.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

// Keeps row order and repeats, so comparing against a literal list checks the order of the trace
// and would expose a module listed twice.
std::vector<std::int32_t> ids(const std::vector<ChainRow>& rows)
{
    std::vector<std::int32_t> out;
    for (const ChainRow& r : rows) out.push_back(r.IDO4);
    return out;
}

TEST(ChainList, UnfinishedModuleInNoLinkIsAChainOfItsOwn)
{
    Plant p;
    p.module(1, 4);
    const Schedule s = p.compute();
    const auto list = buildChainList(s);
    // The fatal form stops the test here; with an empty list, list[0] below would read out of
    // range.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].NOM, 1);
    EXPECT_EQ(list[0].IDO2, 1);
    EXPECT_EQ(list[0].IDOROD, 1);
    EXPECT_EQ(list[0].NAIM, "M1");
    const auto rows = buildChainRows(s, list[0]);
    EXPECT_EQ(ids(rows), (std::vector<std::int32_t>{1}));
    // The count is two more than the rows: 1 row gives 3 here, and the 3 rows of a later test give
    // 5.
    EXPECT_EQ(chainRowCount(rows), 3);
}

TEST(ChainList, TwoEndsWithOneHeadGiveOneRowWithTheLaterEnd)
{
    Plant p;
    p.module(1, 4);      // head, ends 13:00
    p.module(2, 4);      // Tuesday 09:00
    p.module(3, 20);     // the later end
    p.link(1, 2);
    p.link(1, 3);
    const Schedule s = p.compute();
    // Guards the premise: unless 3 ends after 2, the IDOROD check below would not show that the
    // later end wins.
    ASSERT_GT(entry(s, 3).XKF, entry(s, 2).XKF);
    const auto list = buildChainList(s);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].IDO2, 1);
    EXPECT_EQ(list[0].IDOROD, 3);
}

TEST(ChainList, LatestEndingChainComesFirst)
{
    Plant p;
    p.module(1, 4);
    p.module(2, 40);
    p.module(3, 12);
    // The temporary Schedule is gone after this statement, so the fields read below must not refer
    // back into it.
    const auto list = buildChainList(p.compute());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].IDOROD, 2);
    EXPECT_EQ(list[1].IDOROD, 3);
    EXPECT_EQ(list[2].IDOROD, 1);
    // NOM follows the sorted order, not the order of adding: lengths 40, 12 and 4 put modules 2, 3
    // and 1 at places 1, 2 and 3.
    EXPECT_EQ(list[2].NOM, 3);
}

TEST(ChainRows, PredecessorsEndedBeforeNowAreNotFollowed)
{
    Plant p;
    p.hour = 12;
    QofEntry& done = p.module(1);
    p.plan(done, 0, 8, 0, 10);
    done.DATF = p.origin;  // ended at 10:00, before NOW
    p.module(2, 4);
    p.link(1, 2);
    const Schedule s = p.compute();
    const auto list = buildChainList(s);
    ASSERT_EQ(list.size(), 1u);
    // With its only predecessor dropped, module 2 is both head and end.
    EXPECT_EQ(list[0].IDO2, 2);
    EXPECT_EQ(ids(buildChainRows(s, list[0])), (std::vector<std::int32_t>{2}));
}

TEST(ChainRows, PredecessorsEndingAtTheSameHourAreBothTraced)
{
    Plant p;
    p.module(1, 4);
    p.module(2, 4);
    p.module(3, 4);
    p.link(1, 3);
    p.link(2, 3);
    const Schedule s = p.compute();
    const auto list = buildChainList(s);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].IDO2, 2);  // the last one appended
    const auto rows = buildChainRows(s, list[0]);
    EXPECT_EQ(ids(rows), (std::vector<std::int32_t>{2, 1, 3}));
    // Rows run from head to end, but NOM counts back from the end: module 3 has 1 and the head,
    // module 2, has 3.
    EXPECT_EQ(rows.front().NOM, 3);
    EXPECT_EQ(rows.back().NOM, 1);
    EXPECT_EQ(chainRowCount(rows), 5);
}

TEST(ChainRows, OnlyTheLatestPredecessorIsFollowed)
{
    Plant p;
    p.module(1, 4);   // 13:00
    p.module(2, 15);  // Tuesday 16:00
    p.module(4, 2);   // before 1
    p.module(3, 4);
    p.link(4, 1);
    p.link(1, 3);
    p.link(2, 3);
    const Schedule s = p.compute();
    const auto list = buildChainList(s);
    ASSERT_EQ(list.size(), 1u);
    // Module 1's branch takes 2 + 4 = 6 against 15 for module 2, so 1 is not followed, and 4,
    // reachable only through 1, drops out with it.
    EXPECT_EQ(ids(buildChainRows(s, list[0])), (std::vector<std::int32_t>{2, 3}));
}

TEST(ChainList, AllFinishedGivesNoChain)
{
    Plant p;
    for (std::int32_t id : {1, 2}) {
        QofEntry& m = p.module(id);
        m.DATF = p.origin;
    }
    p.link(1, 2);
    EXPECT_TRUE(buildChainList(p.compute()).empty());
}

TEST(ChainRows, AChainThroughADiamondListsEachModuleOnce)
{
    Plant p;
    p.module(1, 4);
    p.module(2, 4);
    p.module(3, 4);
    p.module(4, 4);
    p.link(1, 2);
    p.link(1, 3);
    p.link(2, 4);
    p.link(3, 4);
    const Schedule s = p.compute();
    const auto list = buildChainList(s);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].IDO2, 1);
    // Both 2 and 3 lead back to 1, which must still appear once, ahead of them.
    EXPECT_EQ(ids(buildChainRows(s, list[0])), (std::vector<std::int32_t>{1, 3, 2, 4}));
}

}  // namespace

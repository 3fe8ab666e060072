// RAS_FACT as the host calls it, played through the headless driver: the date alone, the
// guards with their messages, the stand-in chains window, and two computations at once.
#include "ScheduleDb.h"
#include "ScheduleFixture.h"

#include "production/RAS_FACT.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Settings.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace scheduledb;
using fixture::kMonday;
using namespace std::chrono_literals;

namespace {

// Object 5: section 101 (4 h, 09-13), modules 102 (8 h, to Tuesday 09:00) and 103 after it
// (Tuesday 09-13). Object 6: a cycle. Object 8: five shifts. Object 9: a link to a module
// of another kind. Object 10: a larger plant for the threads.
class RasFact : public Suite {
protected:
    // The plants are built once for the whole suite. Each has its own object number, so a test
    // picks its case by the object it passes.
    static void SetUpTestSuite()
    {
        Suite::SetUpTestSuite();
        service(1, 0);
        aircraft(100, 5);
        module({101, 2, 5, "01", "Секция", 1, 4});
        module({102, 4, 5, "02", "Модуль Б", 1, 8});
        module({103, 4, 5, "03", "Модуль В", 1, 4});
        structure(100, 101);
        structure(101, 102);
        structure(101, 103);
        critical(102, 103);

        aircraft(300, 6);
        module({301, 4, 6, "01", "A", 1});
        module({302, 4, 6, "02", "B", 1});
        structure(300, 301);
        structure(300, 302);
        // The two links point at each other, so neither module is without a predecessor and there
        // is nowhere to start.
        critical(301, 302);
        critical(302, 301);

        aircraft(350, 8);
        // The last value is the number of shifts, 5 here, which is more than the three the
        // computation accepts.
        module({351, 4, 8, "01", "Пять смен", 1, 8, 0, 5});
        structure(350, 351);

        aircraft(400, 9);
        module({401, 4, 9, "01", "Начало", 1, 4});
        // Kind 3 is not loaded into the schedule, so the link from 401 ends at a module the
        // computation does not have.
        module({402, 3, 9, "02", "Не тот вид", 1});
        structure(400, 401);
        structure(400, 402);
        critical(401, 402);

        aircraft(500, 10);
        for (int i = 1; i <= 40; ++i) {
            // Hours run from 4 to 22: i = 6 gives 4 + 6 * 3 = 22, and i = 7 falls back to 4.
            // Shifts cycle through 1, 2 and 3.
            module({500 + i, 4, 10, std::to_string(10 + i), "M", 1, 4.0 + i % 7 * 3, 1 + i % 2,
                    1 + i % 3});
            structure(500, 500 + i);
            // Links run from a lower id to a higher one, so this plant has no cycle. Modules 501
            // to 503 are the roots; 508, for example, follows both 505 and 501.
            if (i > 3) critical(500 + i - 3, 500 + i);
            if (i > 7 && i % 2 == 0) critical(500 + i - 7, 500 + i);
        }
    }
    static void aircraft(int id, int object) { module({id, 10, object, "", "ВС", 1}); }

    void SetUp() override
    {
        Suite::SetUp();
        // The expected hours below all count from this fixed clock, which TearDown gives back.
        rt::setNow(kMonday, rt::timeOf(9, 0));
        // The serial number appears in the title of the chains window.
        glo::SN_MD.set("64051");
    }
    void TearDown() override { rt::resetNow(); }

    // Runs RAS_FACT on a procedure thread; answers its GLOBALRESPONSE.
    int start(int object, std::int32_t origin, std::uint8_t show)
    {
        // -1 means that the procedure has not returned yet.
        response_ = -1;
        // RAS_FACT runs on its own thread because it may wait in a message or window that the test
        // has to answer. The arguments are captured by value, since start() returns while that
        // thread is still running.
        thread_ = rt::start([=, this] {
            RAS_FACT(object, origin, kMonday + 30, show);
            // The response is copied on the procedure's thread as soon as RAS_FACT returns; the
            // tests read the copy after finish().
            response_ = glo::GLOBALRESPONSE;
            scheduledb::releaseSession();
        });
        return thread_;
    }
    void finish()
    {
        // ASSERT_TRUE needs a function returning void, and a timeout leaves only this helper, not
        // the test that called it.
        ASSERT_TRUE(rt::waitThreadEnd(thread_, 10s)) << "RAS_FACT did not return";
    }

    rt::headless::Driver ui;
    std::atomic<int> response_{-1};
    int thread_ = 0;
};

TEST_F(RasFact, ShowZeroLeavesTheDateAndOpensNoWindow)
{
    // The 1 is a marker: a date left over from before would show up as 1 instead of the forecast.
    glo::DAT_FAKT = 1;
    start(5, kMonday, 0);
    finish();
    // Module 102 takes seven hours on Monday, 09:00 to 16:00, and one on Tuesday from 08:00; 103
    // then ends on Tuesday at 13:00, one day after the origin.
    EXPECT_EQ(glo::DAT_FAKT, kMonday + 1);
    EXPECT_EQ(response_, 2);
    EXPECT_TRUE(ui.messagesShown().empty());
    EXPECT_TRUE(ui.titles().empty());
}

TEST_F(RasFact, NowDropsTheFractionOfTheHour)
{
    // One second before ten still counts as hour 9, and a root not yet begun starts at that hour.
    rt::setNow(kMonday, rt::timeOf(9, 59, 59));
    const production::RasFactRun run = production::computeRasFact(5, kMonday, {});
    EXPECT_EQ(run.schedule.NOW, 9);
    EXPECT_EQ(run.schedule.find(101)->XPF, 9);
}

TEST_F(RasFact, OriginZeroIsRefused)
{
    glo::DAT_FAKT = 1;
    start(5, 0, 1);
    const rt::MessageSpec m = ui.answerMessage(rt::Ok);
    EXPECT_EQ(m.text, production::kNoOriginMessage);
    EXPECT_EQ(m.caption, "Внимание !");
    finish();
    // A refusal overwrites the old date with 0 and still responds with 2.
    EXPECT_EQ(glo::DAT_FAKT, 0);
    EXPECT_EQ(response_, 2);
    EXPECT_TRUE(ui.titles().empty());
}

TEST_F(RasFact, CycleIsNamedAndNothingIsForecast)
{
    glo::DAT_FAKT = 1;
    start(6, kMonday, 1);
    const rt::MessageSpec m = ui.answerMessage(rt::Ok);
    // The path is written until it returns to the module it began with, so .01 A stands at both
    // ends.
    EXPECT_NE(m.text.find(".01 A -> .02 B -> .01 A"), std::string::npos) << m.text;
    finish();
    EXPECT_EQ(glo::DAT_FAKT, 0);
    EXPECT_TRUE(ui.titles().empty());
    EXPECT_EQ(ui.messagesShown().size(), 1u);
}

TEST_F(RasFact, ShiftsOutOfRangeAreNamedAfterTheComputation)
{
    // Even with show 0, when no window opens, the corrected shifts are reported.
    start(8, kMonday, 0);
    const rt::MessageSpec m = ui.answerMessage(rt::Ok);
    EXPECT_NE(m.text.find(".01 Пять смен"), std::string::npos) << m.text;
    finish();
    EXPECT_EQ(glo::DAT_FAKT, kMonday);  // as three shifts: 09:00 to 17:00 the same day
}

TEST_F(RasFact, LinkToAModuleNotLoadedIsNamedAndLeftOut)
{
    start(9, kMonday, 0);
    const rt::MessageSpec m = ui.answerMessage(rt::Ok);
    // The successor is named by its id, since a module that was not loaded has no name to show.
    EXPECT_NE(m.text.find(".01 Начало -> 402"), std::string::npos) << m.text;
    finish();
    // The link is dropped but 401 is still computed: four hours from 09:00 end on Monday.
    EXPECT_EQ(glo::DAT_FAKT, kMonday);
    EXPECT_EQ(ui.messagesShown().size(), 1u);
}

TEST_F(RasFact, StandInWindowListsChainsAndTheChosenChainsRows)
{
    // The settings file is removed first, so the Width found at the end was written by this run.
    std::remove("MIRTA.INI");
    start(5, kMonday, 1);
    // The planned date is the origin 01.03.2027 plus the 30 days passed by start(); the actual one
    // is the forecast.
    auto w = ui.window("ВС 64051          Дата готовности:  План - 31.03.2027    Факт - 02.03.2027");
    ASSERT_EQ(w.rowCount("?LIST1"), 2);
    // A chain is listed under its first module. 102 and 103 form one chain, and 101, which has no
    // critical link, forms another.
    EXPECT_EQ(w.row("?LIST1", 1), (std::vector<std::string>{"1", "01.02 Модуль Б"}));
    EXPECT_EQ(w.row("?LIST1", 2), (std::vector<std::string>{"2", ".01 Секция"}));
    EXPECT_EQ(w.selected("?LIST1"), 1);
    ASSERT_EQ(w.rowCount("?CHAIN"), 2);
    EXPECT_EQ(w.row("?CHAIN", 1), (std::vector<std::string>{"01.02 Модуль Б", "01.03.2027 09:00",
                                                            "02.03.2027 09:00", ""}));
    // 103 begins at the very hour its predecessor ends.
    EXPECT_EQ(w.row("?CHAIN", 2), (std::vector<std::string>{"01.03 Модуль В", "02.03.2027 09:00",
                                                            "02.03.2027 13:00", ""}));
    // Choosing another chain refills the lower list with that chain's modules.
    w.click("?LIST1", 2);
    ASSERT_EQ(w.rowCount("?CHAIN"), 1);
    EXPECT_EQ(w.cell("?CHAIN", 1, 1), ".01 Секция");
    w.close();
    finish();
    EXPECT_EQ(response_, 2);
    EXPECT_EQ(glo::DAT_FAKT, kMonday + 1);
    EXPECT_FALSE(rt::getIni(".\\MIRTA.INI", "RAS_FACT", "Width").empty());
}

TEST_F(RasFact, TwoComputationsOnTwoThreadsShareNothing)
{
    // The result holds the end of each module, then the forecast date, then the number of chains.
    // The date is therefore at size() - 2 and the chain count at back().
    auto baseline = [](int object) {
        production::RasFactRun r = production::computeRasFact(object, kMonday, {});
        std::vector<std::int32_t> ends;
        for (const auto& m : r.schedule.QOF) ends.push_back(m.XKF);
        ends.push_back(r.schedule.factDate);
        ends.push_back(static_cast<std::int32_t>(production::buildChainList(r.schedule).size()));
        return ends;
    };
    // The expected results are computed one after the other before any other thread runs.
    const auto want5 = baseline(5), want10 = baseline(10);
    std::atomic<int> mismatches{0};
    auto worker = [&](int object, const std::vector<std::int32_t>& want) {
        // Fifteen rounds give the two computations many chances to overlap.
        for (int k = 0; k < 15; ++k)
            if (baseline(object) != want) ++mismatches;
        scheduledb::releaseSession();
    };
    // std::thread copies its arguments, so std::cref passes the vectors by reference; they outlive
    // both joins.
    std::thread a(worker, 5, std::cref(want5)), b(worker, 10, std::cref(want10));
    a.join();
    b.join();
    EXPECT_EQ(mismatches, 0);
    // Makes sure that the larger plant has chains, so the comparison was not between empty
    // results.
    EXPECT_GT(want10.back(), 0);

    // Both procedures at once: DAT_FAKT is written once, at the end, by each.
    const int t1 = rt::start([] { RAS_FACT(5, kMonday, kMonday, 0); scheduledb::releaseSession(); });
    const int t2 = rt::start([] { RAS_FACT(10, kMonday, kMonday, 0); scheduledb::releaseSession(); });
    ASSERT_TRUE(rt::waitThreadEnd(t1, 10s));
    ASSERT_TRUE(rt::waitThreadEnd(t2, 10s));
    const std::int32_t last = glo::DAT_FAKT;
    // Either procedure may finish last, so both dates are accepted, but nothing else.
    EXPECT_TRUE(last == want5[want5.size() - 2] || last == want10[want10.size() - 2]) << last;
}

// A statement that fails is told, and the computation goes on with what was read: here
// the stop factors cannot be read at all.
class RasFactWithoutFactors : public Suite {
protected:
    static void SetUpTestSuite()
    {
        Suite::SetUpTestSuite();
        // The table is dropped for the whole suite, which is why this case has a plant and a
        // fixture of its own.
        ASSERT_TRUE(db_->run("DROP TABLE FACTOR;")) << db_->log();
        service(1, 0);
        module({100, 10, 5, "", "ВС", 1});
        module({101, 4, 5, "01", "Модуль", 1, 8});
        structure(100, 101);
    }
    rt::headless::Driver ui;
};

TEST_F(RasFactWithoutFactors, FailedMarksAreReportedAndTheForecastStands)
{
    rt::setNow(kMonday, rt::timeOf(9, 0));
    const int t = rt::start([] {
        RAS_FACT(5, kMonday, kMonday, 0);
        scheduledb::releaseSession();
    });
    const rt::MessageSpec m = ui.answerMessage(rt::Ok);
    EXPECT_NE(m.text.find("FACTOR"), std::string::npos) << m.text;
    ASSERT_TRUE(rt::waitThreadEnd(t, 10s));
    rt::resetNow();
    // Eight hours from Monday 09:00 end on Tuesday at 09:00, the same as with no stop factor at
    // all.
    EXPECT_EQ(glo::DAT_FAKT, kMonday + 1);
    EXPECT_EQ(ui.messagesShown().size(), 1u);
}

}  // namespace

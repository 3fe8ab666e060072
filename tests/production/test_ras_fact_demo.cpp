// The demo plant as a new user meets it: two aircraft to choose from, each with a forecast,
// its critical chains and its stop marks, and the text the host shows afterwards.
#include "support/TestDb.h"

#include "production/RAS_FACT.h"
#include "production/RasFactHost.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Dates.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "ScheduleDb.h"

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;
using namespace production;

namespace {

using scheduledb::DemoPlant;

TEST_F(DemoPlant, TwoAircraftEachWithAForecastChainsAndStopMarks)
{
    const std::vector<Aircraft> list = listAircraft();
    // The list must hold both aircraft before its elements are read by index.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].serial, "64051");
    EXPECT_EQ(list[1].serial, "64052");
    EXPECT_NE(list[0].object, list[1].object);
    for (const Aircraft& a : list) {
        RasFactRun run = computeRasFact(a.object, today_, {});
        // The schedule is examined only after a completed computation; otherwise this aircraft's
        // checks would have nothing to stand on.
        ASSERT_TRUE(run.computed) << a.serial;
        EXPECT_EQ(run.schedule.QOF.size(), 20u) << a.serial;
        // With both issue lists empty, the demo plant gives no cause for messages about dropped
        // links or corrected shifts.
        EXPECT_TRUE(run.issues.unloadedSuccessors.empty());
        EXPECT_TRUE(run.issues.shiftsCorrected.empty());
        EXPECT_GT(run.schedule.factDate, today_) << a.serial;
        EXPECT_FALSE(buildChainList(run.schedule).empty()) << a.serial;
        const std::int32_t base = a.id;  // the modules' ids follow the aircraft's
        // The count includes factors attached below the module, on a structure child or a work
        // item, as well as on the module itself.
        EXPECT_EQ(run.schedule.find(base + 14)->NALFAC, 1) << "factor on its structure child";
        EXPECT_EQ(run.schedule.find(base + 22)->NALFAC, 1) << "factor on the module";
        EXPECT_EQ(run.schedule.find(base + 23)->NALFAC, 1) << "factor on a work item";
        EXPECT_EQ(run.schedule.find(base + 12)->NALFAC, 0) << "only removed and never-counted";
        // A counted factor also brings its planned removal date into the entry.
        EXPECT_GT(run.schedule.find(base + 14)->PLDATF, 0);
    }
}

TEST_F(DemoPlant, MenuCallLeavesTheDateForTheHost)
{
    rt::headless::Driver ui;
    const std::vector<Aircraft> list = listAircraft();
    ASSERT_FALSE(list.empty());
    // The direct computation supplies the expected date, so the test does not depend on a fixed
    // one.
    const std::int32_t want = computeRasFact(list[0].object, today_, {}).schedule.factDate;
    std::int32_t got = -1;
    // The lambda writes got by reference; it is read only after the thread has ended.
    const int t = rt::start([&] {
        got = runRasFact(list[0], today_, today_ + 60, false);
        scheduledb::releaseSession();
    });
    ASSERT_TRUE(rt::waitThreadEnd(t, 10s));
    EXPECT_EQ(got, want);
    // The call itself puts the chosen aircraft's serial number into the shared global.
    EXPECT_EQ(glo::SN_MD.get(), "64051");
    EXPECT_TRUE(ui.messagesShown().empty());
    EXPECT_EQ(forecastText(rt::dateOf(2027, 2, 5)), "Прогнозируемая дата готовности: 05.02.2027");
    // 0 stands for no forecast and gets its own sentence instead of a date.
    EXPECT_EQ(forecastText(0), "Прогноз готовности не рассчитан.");
}

}  // namespace

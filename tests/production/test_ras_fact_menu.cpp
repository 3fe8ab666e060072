// The host's RAS_FACT dialog as a user meets it: a missing date keeps the dialog open on
// that entry; a good choice runs the forecast and tells its date.
#include "support/TestDb.h"

#include "production/RAS_FACT.h"
#include "production/RasFactHost.h"
#include "production/RasFactMenu.h"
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

constexpr const char* kTitle = "Прогноз готовности самолёта";

class RasFactMenu : public scheduledb::DemoPlant {
protected:
    int startMenu()
    {
        return rt::start([] {
            RAS_FACT_MENU();
            scheduledb::releaseSession();
        });
    }
};

TEST_F(RasFactMenu, OffersTheAircraftAndTodayAndWantsAPlannedDate)
{
    rt::headless::Driver ui;
    const int t = startMenu();
    auto w = ui.window(kTitle);
    EXPECT_EQ(w.rowCount("?AIRCRAFT"), 2);
    EXPECT_EQ(w.value("?ORIGIN"), "31.12.2026");
    EXPECT_EQ(w.value("?SHOW"), "1");

    w.press("?OK");  // no planned date yet
    EXPECT_EQ(ui.answerMessage(rt::Ok).text, "Неверная дата.");
    w.settle();
    EXPECT_TRUE(w.isOpen());
    EXPECT_EQ(w.focus(), "?PLAN");

    w.press("?Cancel");
    ASSERT_TRUE(rt::waitThreadEnd(t, 10s));
    EXPECT_EQ(glo::DAT_FAKT.load(), 0);
}

TEST_F(RasFactMenu, RunsTheForecastAndTellsItsDate)
{
    rt::headless::Driver ui;
    const std::vector<Aircraft> list = listAircraft();
    ASSERT_EQ(list.size(), 2u);
    const std::int32_t want = computeRasFact(list[1].object, today_, {}).schedule.factDate;
    ASSERT_GT(want, today_);

    const int t = startMenu();
    auto w = ui.window(kTitle);
    w.choose("?AIRCRAFT", 2);
    w.type("?PLAN", "01.06.2027");
    w.press("?SHOW");  // no chains window: the forecast alone
    w.press("?OK");
    EXPECT_EQ(ui.answerMessage(rt::Ok).text, forecastText(want));
    ASSERT_TRUE(rt::waitThreadEnd(t, 10s));
    EXPECT_EQ(glo::DAT_FAKT.load(), want);
    EXPECT_EQ(glo::SN_MD.get(), list[1].serial);
}

}  // namespace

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

#include <filesystem>
#include <memory>

using namespace std::chrono_literals;
using namespace production;

namespace {

constexpr const char* kTitle = "Прогноз готовности самолёта";

class RasFactMenu : public scheduledb::DemoPlant {
protected:
    // The settings files the dialog and the aircraft picker write go to a folder of the
    // test's own.
    void SetUp() override
    {
        DemoPlant::SetUp();
        home_ = std::filesystem::current_path();
        const auto work = std::filesystem::path(db_->path()).parent_path() / "menu";
        std::filesystem::create_directories(work);
        std::filesystem::current_path(work);
    }
    void TearDown() override
    {
        std::filesystem::current_path(home_);
        DemoPlant::TearDown();
    }
    std::filesystem::path home_;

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
    EXPECT_EQ(w.value("?AIRCRAFT"), listAircraft()[0].serial + "  " + listAircraft()[0].name);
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
    // The aircraft picker opens on the object of the aircraft shown; the other object's
    // machines come through its assembly-object picker.
    w.press("?PICK");
    auto vm = ui.window("Перечень машин").settle();
    vm.press("?Object");
    auto objects = ui.window("Объекты сборки").settle();
    objects.doubleClick("?List", 2);
    ASSERT_TRUE(ui.waitNoWindow("Объекты сборки"));
    vm.settle();
    ASSERT_EQ(vm.column("?List", 2), (std::vector<std::string>{list[1].serial}));
    vm.press("?Select");
    ASSERT_TRUE(ui.waitNoWindow("Перечень машин"));
    w.settle();
    EXPECT_EQ(w.value("?AIRCRAFT"), list[1].serial + "  " + list[1].name);
    w.type("?PLAN", "01.06.2027");
    w.press("?SHOW");  // no chains window: the forecast alone
    w.press("?OK");
    EXPECT_EQ(ui.answerMessage(rt::Ok).text, forecastText(want));
    ASSERT_TRUE(rt::waitThreadEnd(t, 10s));
    EXPECT_EQ(glo::DAT_FAKT.load(), want);
    EXPECT_EQ(glo::SN_MD.get(), list[1].serial);
}

}  // namespace

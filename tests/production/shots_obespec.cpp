// The stock window drawn by the Qt desktop (offscreen) over the demo database: the part list
// searched, the demo bolt's lots, and its provision tab, saved as screenshots.
#include "QtPlay.h"

#include "production/OBESPEC.h"
#include "production/OBESPEC_p.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Dates.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "support/TestDb.h"
#include "support/WorkFolder.h"

#include <QImage>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace std::chrono_literals;

bool save(desktop::WindowView* view, const std::string& file)
{
    QImage shot = view->outer()->grab().toImage();
    return !shot.isNull() && shot.save(QString::fromStdString(testsupport::shotPath(file)));
}

TEST(ObespecShots, TheDemoBoltIsDrawnWithItsLotsAndProvision)
{
    auto db = testsupport::TestDb::fromProject(true);
    ASSERT_TRUE(db.ok()) << db.log();
    glo::resetAll();
    glo::IDSOTR = 1;
    glo::PDAT = rt::dateOf(2026, 12, 31);
    rt::setNow(rt::dateOf(2026, 12, 1), rt::timeOf(10, 0));
    const auto home = std::filesystem::current_path();
    const auto work = std::filesystem::path(db.path()).parent_path() / "work";
    std::filesystem::create_directories(work);
    std::filesystem::current_path(work);
    {
        desktop::QtFrontend fe;
        qtplay::QtPlayer ui(fe);
        const int thread = rt::start([] {
            glo::TREAD_OBES = rt::currentThread();
            OBESPEC("ОСТ 1 31133-80", "0");
            rt::Session::release();
        });
        desktop::WindowView* w = ui.window(QString::fromUtf8(obespec::kTitle));
        ASSERT_TRUE(w);
        ASSERT_TRUE(qtplay::waitFor([&] { return ui.column(obespec::kLotList, 10).size() == 3; }));
        EXPECT_EQ(ui.column(obespec::kPartList, 2).front(), "ОСТ 1 31133-80");
        EXPECT_TRUE(save(w, "obespec.png"));
        ASSERT_TRUE(w->model()->userTab(obespec::kSheet, obespec::kTabProvision));
        ASSERT_TRUE(qtplay::waitFor([&] { return ui.column(obespec::kProvList, 9).size() == 3; }));
        EXPECT_EQ(ui.column(obespec::kProvList, 9).front(), "1904");
        EXPECT_TRUE(save(w, "obespec-provision.png"));
        ui.press(obespec::kClose);
        ASSERT_TRUE(ui.waitClosed());
        EXPECT_TRUE(rt::waitThreadEnd(thread, 10s));
    }
    rt::resetNow();
    rt::Session::release();
    std::filesystem::current_path(home);
}

}  // namespace

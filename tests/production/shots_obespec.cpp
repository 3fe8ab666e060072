// The stock window drawn by the Qt desktop (offscreen) over the demo database: the part list
// searched, the demo bolt's lots, and its provision tab, saved as screenshots.
#include "support/ShotTest.h"

#include "production/OBESPEC.h"
#include "production/OBESPEC_p.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Dates.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"

namespace {

using namespace std::chrono_literals;

using ObespecShots = testsupport::ShotTest;

// Runs the stock window on a thread of its own while the test thread plays the user through
// QtPlayer. The clock and glo::PDAT are set before that thread starts, so the window opens on
// known dates. Each screenshot waits until its list has three rows.
TEST_F(ObespecShots, TheDemoBoltIsDrawnWithItsLotsAndProvision)
{
    glo::PDAT = rt::dateOf(2026, 12, 31);
    rt::setNow(rt::dateOf(2026, 12, 1), rt::timeOf(10, 0));
    {
        desktop::QtFrontend fe;
        qtplay::QtPlayer ui(fe);
        const int thread = start([] {
            glo::TREAD_OBES = rt::currentThread();
            OBESPEC("ОСТ 1 31133-80", "0");
        });
        desktop::WindowView* w = ui.window(QString::fromUtf8(obespec::kTitle));
        ASSERT_TRUE(w);
        // The rows arrive while the test runs, so their number is awaited before a first row is
        // read.
        ASSERT_TRUE(qtplay::waitFor([&] { return ui.column(obespec::kLotList, 10).size() == 3; }));
        EXPECT_EQ(ui.column(obespec::kPartList, 2).front(), "ОСТ 1 31133-80");
        EXPECT_TRUE(save(w, "obespec.png"));
        ASSERT_TRUE(w->model()->userTab(obespec::kSheet, obespec::kTabProvision));
        ASSERT_TRUE(qtplay::waitFor([&] { return ui.column(obespec::kProvList, 9).size() == 3; }));
        EXPECT_EQ(ui.column(obespec::kProvList, 9).front(), "1904");
        EXPECT_TRUE(save(w, "obespec-provision.png"));
        ui.press(obespec::kClose);
        ASSERT_TRUE(ui.waitClosed());
        // Awaited inside the block, before ui and fe go out of scope, because the window is drawn
        // through them.
        EXPECT_TRUE(rt::waitThreadEnd(thread, 10s));
    }
    rt::resetNow();
}

}  // namespace

// A list click with Ctrl or Shift on the Qt desktop: the list hands it to the procedure as the
// alerted stroke with the row clicked, and the highlight stays; a plain click still moves it.
#include "QtPlay.h"

#include "desktop/ListView.h"
#include "desktop/QtFrontend.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"

#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

// Clicks list rows with Ctrl, with Shift and plainly, and checks what the procedure was told
// against the row the model holds selected. The procedure alerts the two modified clicks and
// stores the events it accepts; the test thread searches that store under the same mutex once a
// click has settled.
constexpr const char* kTitle = "Отметки";

struct Seen {
    std::mutex m;
    std::vector<rt::Event> events;
    // Searches everything stored so far and removes nothing, so each check needs its own pair of
    // stroke and row.
    bool has(const rt::KeyStroke& k, int row)
    {
        std::lock_guard lock(m);
        for (auto& e : events)
            if (e.is(rt::EventKind::AlertKey, "?List") && e.key == k && e.row == row) return true;
        return false;
    }
};

void marks(Seen& seen)
{
    rt::Window w(kTitle, {10, 10, 200, 120}, "~MARKS");
    w.addList("?List", {4, 4, 190, 100}, {{"Машина", 80}});
    w.setRows("?List", {{{"64051"}}, {{"64052"}}, {{"64053"}}, {{"64054"}}});
    // Row 1 is the starting highlight that the Ctrl and Shift clicks must leave alone.
    w.setSelected("?List", 1);
    w.alert("?List", rt::KeyStroke(rt::Key::MouseLeft, rt::Ctrl));
    w.alert("?List", rt::KeyStroke(rt::Key::MouseLeft, rt::Shift));
    w.open();
    while (auto e = w.accept()) {
        // Locked per event, after accept has returned; held across the wait, it would shut out the
        // test thread's search.
        std::lock_guard lock(seen.m);
        seen.events.push_back(e);
    }
}

TEST(QtMarks, CtrlAndShiftClicksReachTheProcedureAndLeaveTheHighlight)
{
    desktop::QtFrontend fe;
    qtplay::QtPlayer ui{fe};
    Seen seen;
    const int thread = rt::start([&] { marks(seen); });
    auto* view = ui.window(kTitle);
    ASSERT_TRUE(view);
    auto* lv = ui.widget<desktop::ListView>("?List");
    ASSERT_TRUE(lv);
    auto click = [&](int row, Qt::KeyboardModifiers mods) {
        QTest::mouseClick(lv->tree()->viewport(), Qt::LeftButton, mods, lv->rowRect(row).center());
        ui.settle();
    };
    click(3, Qt::ControlModifier);
    EXPECT_TRUE(seen.has(rt::KeyStroke(rt::Key::MouseLeft, rt::Ctrl), 3));
    EXPECT_EQ(view->model()->control("?List")->selected, 1);
    click(4, Qt::ShiftModifier);
    EXPECT_TRUE(seen.has(rt::KeyStroke(rt::Key::MouseLeft, rt::Shift), 4));
    EXPECT_EQ(view->model()->control("?List")->selected, 1);
    click(2, Qt::NoModifier);
    EXPECT_EQ(view->model()->control("?List")->selected, 2);
    rt::postClose(thread);
    // The thread holds a reference to seen, a local here, so its end is awaited.
    EXPECT_TRUE(qtplay::waitFor([&] { return !rt::threadRunning(thread); }));
}

}  // namespace

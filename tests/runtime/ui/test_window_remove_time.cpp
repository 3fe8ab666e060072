// Controls taken out of an open window, a button's text colour as the driver reads it,
// and the spin box of hours and minutes.
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The window lives on its own thread, which loops in accept() while the test thread drives it, so
// the removals run inside the handler for ?Drop.
TEST(WindowRemove, AControlGoesFromTheOpenWindowAndItsFocusWithIt)
{
    rt::headless::Driver ui{5s};
    int t = rt::start([] {
        rt::Window win("Кнопки", {0, 0, 120, 60});
        win.addButton("?A", {4, 4, 20, 14}, "1");
        win.addButton("?B", {30, 4, 20, 14}, "2");
        // Only ?B is given a colour, so the driver later reads 0xFF0000 for it and -1 for ?A.
        win.setColour("?B", 0xFF0000);
        win.addButton("?Drop", {4, 30, 40, 14}, "Убрать");
        win.open();
        while (auto e = win.accept()) {
            if (e.is(rt::EventKind::Accepted, "?Drop")) {
                EXPECT_TRUE(win.remove("?A"));
                // The control is already gone, so a second removal reports false.
                EXPECT_FALSE(win.remove("?A"));
                // The focus is put on ?B just before its removal; the empty focus checked below
                // therefore comes from remove() itself.
                win.select("?B");
                EXPECT_TRUE(win.remove("?B"));
            }
        }
    });
    auto w = ui.window("Кнопки");
    EXPECT_EQ(w.control("?B").colour, 0xFF0000);
    EXPECT_EQ(w.control("?A").colour, -1);
    w.press("?Drop");
    EXPECT_FALSE(w.model()->has("?A"));
    EXPECT_FALSE(w.model()->has("?B"));
    EXPECT_EQ(w.focus(), "");
    EXPECT_EQ(w.state().controls.size(), 1u);
    w.close();
    EXPECT_TRUE(rt::waitThreadEnd(t, 5s));
}

TEST(TimeSpin, StepsByTheMinuteFromBlankWithinTheDay)
{
    rt::headless::Driver ui{5s};
    int t = rt::start([] {
        rt::Window win("Время", {0, 0, 120, 60});
        // The value is held in minutes: low 0, high 24 * 60 = 1440, step 1. Since the high end is
        // included, 24:00 can be reached.
        win.addSpin("?T", {4, 4, 40, 12}, 0, 24 * 60, 1, "@T01");
        win.addButton("?OK", {4, 30, 40, 14}, "OK");
        win.open();
        while (win.accept()) {
        }
    });
    auto w = ui.window("Время");
    EXPECT_EQ(w.value("?T"), "");  // blank when empty
    w.spin("?T", 1);
    EXPECT_EQ(w.value("?T"), "00:00");  // the first step starts at the low end
    w.spin("?T", 2);
    EXPECT_EQ(w.value("?T"), "00:02");
    w.type("?T", "23:59");
    EXPECT_EQ(w.value("?T"), "23:59");
    // 23:59 is 1439, so three steps would give 1442; the value stops at 1440.
    w.spin("?T", 3);
    EXPECT_EQ(w.value("?T"), "24:00");  // the end of the day is the top
    w.type("?T", "07:00");
    // Steps work on the minute count, not on the two parts: 07:00 is 420, and 420 - 61 = 359,
    // which shows as 05:59.
    w.spin("?T", -61);
    EXPECT_EQ(w.value("?T"), "05:59");
    w.close();
    EXPECT_TRUE(rt::waitThreadEnd(t, 5s));
}

TEST(TimeSpin, LeavesWithBlankOrATimeFromNoughtToTheEndOfTheDay)
{
    rt::headless::Driver ui{5s};
    int t = rt::start([] {
        rt::Window win("Время", {0, 0, 120, 60});
        win.addSpin("?T", {4, 4, 40, 12}, 0, 24 * 60, 1, "@T01");
        win.open();
        while (win.accept()) {
        }
    });
    auto w = ui.window("Время");
    struct Case { const char* text; bool leaves; };
    // Refused texts are either past the top (24:01 is 1441) or not a whole time: minutes missing,
    // or 60 and above. A one-digit hour is accepted.
    const Case cases[] = {
        {"", true},       {"00:00", true},  {"24:00", true}, {"7:05", true},
        {"24:01", false}, {"25:00", false}, {"7:", false},   {"7", false}, {"12:60", false},
    };
    for (const Case& c : cases) {
        w.type("?T", c.text);
        EXPECT_EQ(w.commit("?T"), c.leaves) << c.text;
    }
    w.close();
    EXPECT_TRUE(rt::waitThreadEnd(t, 5s));
}

}  // namespace

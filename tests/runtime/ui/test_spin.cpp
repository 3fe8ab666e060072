// The spin box: typed as an entry, stepped by Up/Down within its range.
#include "EventLog.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using rt::EventKind;
using Lines = std::vector<std::string>;

struct Spin : ::testing::Test {
    uitest::EventLog log;
    rt::headless::Driver ui{5s};
    int thread = 0;
    std::optional<rt::headless::Win> w;

    void SetUp() override
    {
        thread = rt::start([this] {
            rt::Window win("Шаг", {0, 0, 120, 60});
            win.addSpin("?GRADE", {4, 4, 24, 12}, 1, 99, 1, "@n2b");
            win.addSpin("?HALF", {4, 20, 40, 12}, 0, 2, 0.5);
            win.addButton("?OK", {4, 40, 40, 14}, "OK");
            win.setValue("?GRADE", "98");
            win.open();
            while (auto e = win.accept())
                if (e.kind != EventKind::OpenWindow && e.kind != EventKind::GainFocus) log.add(e);
        });
        w.emplace(ui.window("Шаг"));
    }
    void TearDown() override
    {
        if (w && w->isOpen()) w->close();
        EXPECT_TRUE(rt::waitThreadEnd(thread, 5s));
    }
};

TEST_F(Spin, UpAndDownStepWithinTheRangeAndStopAtItsEnds)
{
    w->spin("?GRADE", 3);  // 99 is the top: the third step changes nothing
    EXPECT_EQ(w->value("?GRADE"), "99");
    EXPECT_EQ(log.lines(), (Lines{"NewSelection ?GRADE"}));
    w->spin("?GRADE", -2);
    EXPECT_EQ(w->value("?GRADE"), "97");
    // A step from a text that is no number starts at the low end; a fraction steps as one.
    w->type("?GRADE", "");
    w->spin("?GRADE", -1);
    EXPECT_EQ(w->value("?GRADE"), "1");
    w->spin("?GRADE", -1);
    EXPECT_EQ(w->value("?GRADE"), "1");
    w->spin("?HALF", 1).spin("?HALF", 1);
    EXPECT_EQ(w->value("?HALF"), "0.5");
    w->spin("?HALF", 5);
    EXPECT_EQ(w->value("?HALF"), "2");
}

TEST_F(Spin, TypingIsCheckedByThePictureAndLeavingAcceptsAStep)
{
    int beeps = ui.beeps();
    EXPECT_EQ(w->type("?GRADE", "1x2"), 1);
    EXPECT_EQ(w->value("?GRADE"), "12");
    EXPECT_GT(ui.beeps(), beeps);
    EXPECT_EQ(log.lines(), (Lines{"Accepted ?GRADE"}));
    log.clear();
    // The value stepped to is the control's own until it is left: then it is accepted.
    w->spin("?GRADE", 1).key(rt::keys::Tab);
    EXPECT_EQ(w->value("?GRADE"), "13");
    EXPECT_EQ(log.lines(), (Lines{"NewSelection ?GRADE", "Accepted ?GRADE"}));
    EXPECT_EQ(w->focus(), "?HALF");
}

}  // namespace

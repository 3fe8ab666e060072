// The accept loop: the events of opening, input, closing; keepOpen; windows stacked on one
// thread; the system's focus moving between windows; the timer.
#include "EventLog.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using namespace std::chrono_literals;
using rt::EventKind;
using Lines = std::vector<std::string>;

// A window with an OK button; every event goes to the log; OK posts the close.
// `extra` sees each event first (and may ask to stop the default handling by returning true).
void runWindow(const std::string& title, uitest::EventLog& log,
               std::function<bool(rt::Window&, const rt::Event&)> extra = {})
{
    rt::Window w(title, {10, 10, 120, 80}, "~TEST");
    w.addButton("?OK", {4, 60, 40, 14}, "OK");
    w.addEntry("?NAME", {4, 4, 80, 10}, "@s10");
    w.open();
    while (auto e = w.accept()) {
        log.add(e);
        if (extra && extra(w, e)) continue;
        if (e.is(EventKind::Accepted, "?OK")) w.post(EventKind::CloseWindow);
    }
}

struct AcceptLoop : ::testing::Test {
    uitest::EventLog log;       // outlives the driver, which waits for the threads
    rt::headless::Driver ui{5s};
};

TEST_F(AcceptLoop, OpensAcceptsAndClosesInOrder)
{
    int t = rt::start([&] { runWindow("Окно", log); });
    auto w = ui.window("Окно");
    w.press("?OK");
    ASSERT_TRUE(w.waitClosed());
    ASSERT_TRUE(rt::waitThreadEnd(t, 5s));
    EXPECT_EQ(log.lines(), (Lines{"OpenWindow", "GainFocus", "Accepted ?OK", "CloseWindow"}));
}

TEST_F(AcceptLoop, EscAndTheFrameCloseAskToClose)
{
    for (auto how : {0, 1}) {
        log.clear();
        int t = rt::start([&] { runWindow("Окно", log); });
        auto w = ui.window("Окно");
        if (how == 0) w.key(rt::keys::Esc);
        else w.close();
        ASSERT_TRUE(w.waitClosed()) << how;
        ASSERT_TRUE(rt::waitThreadEnd(t, 5s));
        EXPECT_EQ(log.lines().back(), "CloseWindow") << how;
    }
}

TEST_F(AcceptLoop, KeepOpenRefusesOneClose)
{
    std::atomic<int> asked{0};
    int t = rt::start([&] {
        runWindow("Окно", log, [&](rt::Window& w, const rt::Event& e) {
            if (e.kind == EventKind::CloseWindow && asked++ == 0) w.keepOpen();
            return false;
        });
    });
    auto w = ui.window("Окно");
    w.close();
    EXPECT_TRUE(w.isOpen());
    w.press("?OK");  // still takes input
    ASSERT_TRUE(w.waitClosed());
    ASSERT_TRUE(rt::waitThreadEnd(t, 5s));
    EXPECT_EQ(log.lines(), (Lines{"OpenWindow", "GainFocus", "CloseWindow", "Accepted ?OK",
                                  "CloseWindow"}));
}

TEST_F(AcceptLoop, AWindowOverAnotherOnItsThreadTakesTheInput)
{
    uitest::EventLog formLog;
    int t = rt::start([&] {
        runWindow("Список", log, [&](rt::Window&, const rt::Event& e) {
            if (e.is(EventKind::Accepted, "?OK")) {
                runWindow("Форма", formLog);  // a form called from the browse
                return true;
            }
            return false;
        });
    });
    auto browse = ui.window("Список");
    browse.press("?OK");
    auto form = ui.window("Форма");
    EXPECT_FALSE(browse.state().active);
    EXPECT_FALSE(browse.model()->userPress("?OK"));  // covered: refused
    EXPECT_EQ(rt::activeWindow(), form.model());
    browse.activate();  // a click on the covered browse: the form keeps the focus
    EXPECT_EQ(rt::activeWindow(), form.model());
    form.press("?OK");
    ASSERT_TRUE(form.waitClosed());
    browse.settle();
    EXPECT_TRUE(browse.state().active);
    EXPECT_EQ(rt::activeWindow(), browse.model());
    // The browse regains the focus when the form closes.
    EXPECT_EQ(log.lines(), (Lines{"OpenWindow", "GainFocus", "Accepted ?OK", "GainFocus"}));
    browse.close();
    ASSERT_TRUE(rt::waitThreadEnd(t, 5s));
}

TEST_F(AcceptLoop, GainFocusComesOncePerChangeOfTheActiveWindow)
{
    uitest::EventLog other;
    int a = rt::start([&] { runWindow("A", log); });
    auto wa = ui.window("A");
    int b = rt::start([&] { runWindow("B", other); });
    auto wb = ui.window("B");
    EXPECT_EQ(rt::activeWindow(), wb.model());
    wa.activate();
    wa.activate();  // already active: nothing new
    wb.activate();
    EXPECT_EQ(log.lines(), (Lines{"OpenWindow", "GainFocus", "GainFocus"}));
    EXPECT_EQ(other.lines(), (Lines{"OpenWindow", "GainFocus", "GainFocus"}));
    // Closing the active window hands the focus to the one focused before.
    wb.press("?OK");
    ASSERT_TRUE(wb.waitClosed());
    wa.settle();
    EXPECT_EQ(rt::activeWindow(), wa.model());
    EXPECT_EQ(log.lines().back(), "GainFocus");
    wa.close();
    ASSERT_TRUE(rt::waitThreadEnd(a, 5s));
    ASSERT_TRUE(rt::waitThreadEnd(b, 5s));
}

TEST_F(AcceptLoop, TimerTicksUntilStopped)
{
    std::atomic<int> ticks{0};
    int t = rt::start([&] {
        runWindow("Часы", log, [&](rt::Window& w, const rt::Event& e) {
            if (e.kind == EventKind::OpenWindow) w.setTimer(1);
            if (e.kind == EventKind::Timer && ++ticks == 3) w.setTimer(0);
            return false;
        });
    });
    auto w = ui.window("Часы");
    w.tick(3);  // under the driver the timer fires on its ticks, never by the clock
    ASSERT_TRUE(ui.waitUntil([&] { return ticks.load() >= 3; }));
    w.press("?OK");
    ASSERT_TRUE(rt::waitThreadEnd(t, 5s));
    EXPECT_EQ(ticks.load(), 3);
}

TEST_F(AcceptLoop, EventsPostedToItselfComeInOrder)
{
    int t = rt::start([&] {
        runWindow("Окно", log, [&](rt::Window& w, const rt::Event& e) {
            if (e.kind == EventKind::OpenWindow) {
                w.post(rt::kRetargetEvent);
                w.post(EventKind::Accepted, "?OK");
            }
            return false;
        });
    });
    ASSERT_TRUE(rt::waitThreadEnd(t, 5s));
    EXPECT_EQ(log.lines(), (Lines{"OpenWindow", "GainFocus", "Posted 4095", "Accepted ?OK",
                                  "CloseWindow"}));
}

TEST_F(AcceptLoop, AcceptAfterCloseAnswersEmpty)
{
    std::atomic<bool> empty{false};
    int t = rt::start([&] {
        rt::Window w("Окно");
        w.open();
        w.close();
        empty = !w.accept();
    });
    ASSERT_TRUE(rt::waitThreadEnd(t, 5s));
    EXPECT_TRUE(empty);
    EXPECT_TRUE(ui.waitNoWindow("Окно"));
}

}  // namespace

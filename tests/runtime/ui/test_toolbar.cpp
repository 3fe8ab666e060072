// The record toolbar: list mode and form mode with their tips and enabled buttons, presses
// reaching the active window of the system, and the buttons kept by each window.
#include "EventLog.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Toolbar.h"
#include "runtime/ui/Window.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using rt::EventKind;

// "2000+ 2001- ..." : each button's number and whether it is enabled.
std::string enabled()
{
    std::string out;
    // Asked from the test's thread, which has no window, this gives the toolbar the frame shows:
    // the active window's, or the frame's own if that window set none.
    auto t = rt::toolbar();
    for (auto& b : t.buttons) out += (out.empty() ? "" : " ") + std::to_string(b.number) + (b.enabled ? "+" : "-");
    return out;
}

TEST(Toolbar, ListModeFollowsTheBrowseButtons)
{
    // The four flags decide 2000 to 2003 only. The moves 2004 to 2009 stay enabled in list mode,
    // as do 2010 and 2012, and 2011 stays off.
    rt::toolbarListMode(true, false, false, false);
    EXPECT_EQ(rt::toolbar().mode, rt::ToolbarState::Mode::List);
    EXPECT_EQ(enabled(), "2000+ 2001- 2002- 2003- 2004+ 2005+ 2006+ 2007+ 2008+ 2009+ 2010+ 2011- 2012+");
    rt::toolbarListMode(true, true, true, true);
    EXPECT_EQ(enabled(), "2000+ 2001+ 2002+ 2003+ 2004+ 2005+ 2006+ 2007+ 2008+ 2009+ 2010+ 2011- 2012+");
}

TEST(Toolbar, FormModeByRequest)
{
    // Request 1 is an insert form: of the buttons 2000 to 2009 only 2000 and 2008 work, and both
    // save the record and add another.
    rt::toolbarFormMode(1);
    EXPECT_EQ(enabled(), "2000+ 2001- 2002- 2003- 2004- 2005- 2006- 2007- 2008+ 2009- 2010- 2011+ 2012+");
    // Request 2 is a change form: the moves 2004 to 2009 work too, since each saves the changes
    // before it goes on.
    rt::toolbarFormMode(2);
    EXPECT_EQ(enabled(), "2000+ 2001- 2002- 2003- 2004+ 2005+ 2006+ 2007+ 2008+ 2009+ 2010- 2011+ 2012+");
    // Request 3 leaves only 2011 and 2012 enabled.
    rt::toolbarFormMode(3);
    EXPECT_EQ(enabled(), "2000- 2001- 2002- 2003- 2004- 2005- 2006- 2007- 2008- 2009- 2010- 2011+ 2012+");
}

struct TipCase {
    // A value other than 0 is handed to toolbarFormMode as its request.
    int mode;  // 0 list, 1 insert form, 2 change form
    int number;
    const char* tip;
};

class ToolbarTips : public ::testing::TestWithParam<TipCase> {};

TEST_P(ToolbarTips, AreTheFramesOwn)
{
    auto c = GetParam();
    // Each case sets the mode itself, so the result does not depend on what an earlier test left
    // in the toolbar.
    if (c.mode == 0) rt::toolbarListMode(true, true, true, false);
    else rt::toolbarFormMode(c.mode);
    EXPECT_EQ(rt::toolbar().button(c.number).tip, c.tip);
}

// One button changes its tip with the mode: 2008 goes to the next record in a list, adds another
// record on an insert form, and saves before moving on a change form.
INSTANTIATE_TEST_SUITE_P(
    Tips, ToolbarTips,
    ::testing::Values(TipCase{0, 2000, "Insert a new Record"}, TipCase{0, 2004, "Go to the Last Page"},
                      TipCase{0, 2005, "Go to the First Page"}, TipCase{0, 2006, "Go to the Next Page"},
                      TipCase{0, 2007, "Go to the Prior Page"}, TipCase{0, 2008, "Go to the Next Record"},
                      TipCase{0, 2009, "Go to the Prior Record"},
                      TipCase{1, 2000, "Save record and add another"},
                      TipCase{1, 2008, "Save record and add another"},
                      TipCase{2, 2000, "Save this record and add a new one"},
                      TipCase{2, 2004, "Save changes and go to last record"},
                      TipCase{2, 2005, "Save changes and go to first record"},
                      TipCase{2, 2006, "Save changes and page down to record"},
                      TipCase{2, 2007, "Save changes and page up to record"},
                      TipCase{2, 2008, "Save changes and go to next record"},
                      TipCase{2, 2009, "Save changes and go to previous record"}));

TEST(Toolbar, APressReachesTheActiveWindowOnly)
{
    // The procedures write into these logs by reference, so both threads are waited for at the end
    // of the test.
    uitest::EventLog a, b;
    rt::headless::Driver ui{5s};
    auto run = [](const char* title, uitest::EventLog& log) {
        return rt::start([title, &log] {
            rt::Window w(title, {0, 0, 100, 60}, "~T");
            w.open();
            while (auto e = w.accept())
                if (e.kind != EventKind::OpenWindow && e.kind != EventKind::GainFocus) log.add(e);
        });
    };
    // A is found before B is started, which fixes the order: B opens last and is the active
    // window.
    int ta = run("A", a);
    auto wa = ui.window("A");
    int tb = run("B", b);
    auto wb = ui.window("B");
    // Called from a thread without a window, this sets the frame's own toolbar. Neither window
    // sets one, so it shows for both.
    rt::toolbarListMode(true, false, false, false);
    EXPECT_TRUE(ui.pressToolbar(rt::vcr::Insert));
    EXPECT_FALSE(ui.pressToolbar(rt::vcr::Change));  // disabled: nothing sent
    wa.activate();
    EXPECT_TRUE(ui.pressToolbar(rt::vcr::Next));
    // Help counts as pressed but reaches no accept loop: it shows the active window's help topic,
    // and A's log stays at one line.
    EXPECT_TRUE(ui.pressToolbar(rt::vcr::Help));     // as F1
    // The logs are compared before the closes are posted, because the procedures would log
    // CloseWindow as well.
    EXPECT_EQ(b.lines(), std::vector<std::string>{"Accepted 2000"});
    EXPECT_EQ(a.lines(), std::vector<std::string>{"Accepted 2008"});
    EXPECT_EQ(ui.helpShown(), std::vector<std::string>{"~T"});
    rt::postClose(ta);
    rt::postClose(tb);
    EXPECT_TRUE(rt::waitThreadEnd(ta, 5s));
    EXPECT_TRUE(rt::waitThreadEnd(tb, 5s));
}

// Each window keeps the toolbar it set; the frame shows the active window's.
namespace own {

// A window that sets list mode (insert only, or everything) when it opens, form mode when
// its thread is sent 1, and opens a form (form mode for an insert) over itself when sent 2;
// the form closes when sent 3.
int run(const char* title, bool all)
{
    return rt::start([title, all] {
        rt::Window w(title, {0, 0, 100, 60});
        w.open();
        while (auto e = w.accept()) {
            // Set from the window's own thread, so it belongs to this window and not to the frame.
            if (e.kind == EventKind::OpenWindow) rt::toolbarListMode(true, all, all, all);
            if (e.kind == EventKind::Posted && e.number == 1) rt::toolbarFormMode(2);
            if (e.kind == EventKind::Posted && e.number == 2) {
                // The form runs its own accept loop inside the list's handler. Until it closes,
                // the list's loop does not go on, and events posted to the thread arrive at the
                // form; that is why 3 is handled there.
                rt::Window form(std::string(title) + " форма", {0, 0, 80, 40});
                form.open();
                while (auto f = form.accept()) {
                    // The same thread now has the form on top, so this sets the form's toolbar and
                    // leaves the list's as it was.
                    if (f.kind == EventKind::OpenWindow) rt::toolbarFormMode(1);
                    if (f.kind == EventKind::Posted && f.number == 3) form.close();
                }
            }
        }
    });
}

TEST(ToolbarPerWindow, ABackgroundWindowsChangeLeavesTheFrontOnes)
{
    rt::headless::Driver ui{5s};
    int ta = run("A", false);
    // Settled before B starts, so that A has set its list mode and B then comes up in front of it.
    auto wa = ui.window("A").settle();
    int tb = run("B", true);
    auto wb = ui.window("B").settle();
    const std::string front = enabled();
    EXPECT_EQ(front, "2000+ 2001+ 2002+ 2003+ 2004+ 2005+ 2006+ 2007+ 2008+ 2009+ 2010+ 2011- 2012+");
    rt::post(1, ta);  // A, behind, goes to form mode
    // A's own toolbar is read while A is behind. Without this wait the checks below could pass
    // simply because A had not yet handled the post.
    ASSERT_TRUE(ui.waitUntil([&] { return rt::toolbarOf(*wa.model()).mode == rt::ToolbarState::Mode::Form; }));
    wa.settle();
    EXPECT_EQ(enabled(), front);
    EXPECT_EQ(rt::shownToolbar().mode, rt::ToolbarState::Mode::List);
    // Select tells the two toolbars apart: it is enabled in B, which was opened with everything
    // on, and disabled in A's form mode, where the same press is refused below.
    EXPECT_TRUE(ui.pressToolbar(rt::vcr::Select));  // B's button, pressed into B

    wa.activate();  // A comes forward with its own buttons
    EXPECT_EQ(rt::shownToolbar().mode, rt::ToolbarState::Mode::Form);
    EXPECT_FALSE(ui.pressToolbar(rt::vcr::Select));
    wb.activate();
    EXPECT_EQ(enabled(), front);
    rt::postClose(ta);
    rt::postClose(tb);
    EXPECT_TRUE(rt::waitThreadEnd(ta, 5s));
    EXPECT_TRUE(rt::waitThreadEnd(tb, 5s));
}

TEST(ToolbarPerWindow, AFormClosingBringsBackItsListsButtons)
{
    rt::headless::Driver ui{5s};
    int t = run("Список", false);
    auto list = ui.window("Список").settle();
    // Kept for the comparison after the form has closed.
    const std::string own = enabled();
    EXPECT_EQ(own, "2000+ 2001- 2002- 2003- 2004+ 2005+ 2006+ 2007+ 2008+ 2009+ 2010+ 2011- 2012+");
    rt::post(2, t);
    auto form = ui.window("Список форма").settle();
    EXPECT_EQ(rt::shownToolbar().mode, rt::ToolbarState::Mode::Form);
    rt::post(3, t);
    ASSERT_TRUE(form.waitClosed());
    list.settle();
    EXPECT_EQ(rt::activeWindow(), list.model());
    // The list sets its mode only on OpenWindow, which does not come again, so equal buttons mean
    // that its toolbar was kept while the form was open.
    EXPECT_EQ(enabled(), own) << "the list did not set it again: it is its own";
    rt::postClose(t);
    EXPECT_TRUE(rt::waitThreadEnd(t, 5s));
}

TEST(ToolbarPerWindow, AWindowThatSetNoneShowsTheFramesOwn)
{
    rt::headless::Driver ui{5s};
    rt::toolbarFormMode(3);  // the test's thread has no window: the frame's own
    int t = rt::start([] {
        rt::Window w("Без панели", {0, 0, 100, 60});
        w.open();
        while (w.accept()) {
        }
    });
    auto w = ui.window("Без панели").settle();
    // None marks a window that never set a toolbar; the frame then falls back to its own, here
    // form mode with request 3.
    EXPECT_EQ(rt::toolbarOf(*w.model()).mode, rt::ToolbarState::Mode::None);
    EXPECT_EQ(rt::shownToolbar().mode, rt::ToolbarState::Mode::Form);
    EXPECT_EQ(enabled(), "2000- 2001- 2002- 2003- 2004- 2005- 2006- 2007- 2008- 2009- 2010- 2011+ 2012+");
    rt::postClose(t);
    EXPECT_TRUE(rt::waitThreadEnd(t, 5s));
}

}  // namespace own

}  // namespace

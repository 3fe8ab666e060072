// The record toolbar: list mode and form mode with their tips and enabled buttons, and
// presses reaching the active window of the system.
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
    auto t = rt::toolbar();
    for (auto& b : t.buttons) out += (out.empty() ? "" : " ") + std::to_string(b.number) + (b.enabled ? "+" : "-");
    return out;
}

TEST(Toolbar, ListModeFollowsTheBrowseButtons)
{
    rt::toolbarListMode(true, false, false, false);
    EXPECT_EQ(rt::toolbar().mode, rt::ToolbarState::Mode::List);
    EXPECT_EQ(enabled(), "2000+ 2001- 2002- 2003- 2004+ 2005+ 2006+ 2007+ 2008+ 2009+ 2010+ 2011- 2012+");
    rt::toolbarListMode(true, true, true, true);
    EXPECT_EQ(enabled(), "2000+ 2001+ 2002+ 2003+ 2004+ 2005+ 2006+ 2007+ 2008+ 2009+ 2010+ 2011- 2012+");
}

TEST(Toolbar, FormModeByRequest)
{
    rt::toolbarFormMode(1);
    EXPECT_EQ(enabled(), "2000+ 2001- 2002- 2003- 2004- 2005- 2006- 2007- 2008+ 2009- 2010- 2011+ 2012+");
    rt::toolbarFormMode(2);
    EXPECT_EQ(enabled(), "2000+ 2001- 2002- 2003- 2004+ 2005+ 2006+ 2007+ 2008+ 2009+ 2010- 2011+ 2012+");
    rt::toolbarFormMode(3);
    EXPECT_EQ(enabled(), "2000- 2001- 2002- 2003- 2004- 2005- 2006- 2007- 2008- 2009- 2010- 2011+ 2012+");
}

struct TipCase {
    int mode;  // 0 list, 1 insert form, 2 change form
    int number;
    const char* tip;
};

class ToolbarTips : public ::testing::TestWithParam<TipCase> {};

TEST_P(ToolbarTips, AreTheFramesOwn)
{
    auto c = GetParam();
    if (c.mode == 0) rt::toolbarListMode(true, true, true, false);
    else rt::toolbarFormMode(c.mode);
    EXPECT_EQ(rt::toolbar().button(c.number).tip, c.tip);
}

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
    int ta = run("A", a);
    auto wa = ui.window("A");
    int tb = run("B", b);
    auto wb = ui.window("B");
    rt::toolbarListMode(true, false, false, false);
    EXPECT_TRUE(ui.pressToolbar(rt::vcr::Insert));
    EXPECT_FALSE(ui.pressToolbar(rt::vcr::Change));  // disabled: nothing sent
    wa.activate();
    EXPECT_TRUE(ui.pressToolbar(rt::vcr::Next));
    EXPECT_TRUE(ui.pressToolbar(rt::vcr::Help));     // as F1
    EXPECT_EQ(b.lines(), std::vector<std::string>{"Accepted 2000"});
    EXPECT_EQ(a.lines(), std::vector<std::string>{"Accepted 2008"});
    EXPECT_EQ(ui.helpShown(), std::vector<std::string>{"~T"});
    rt::postClose(ta);
    rt::postClose(tb);
    EXPECT_TRUE(rt::waitThreadEnd(ta, 5s));
    EXPECT_TRUE(rt::waitThreadEnd(tb, 5s));
}

}  // namespace

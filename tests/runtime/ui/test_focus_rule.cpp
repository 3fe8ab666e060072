// Which controls take the focus: one rule (rt::takesFocus) for the first focus of a window,
// Tab, and the focus the user gives, played for every kind of control; a disabled, hidden or
// other-tab control never takes it.
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::chrono_literals;
using rt::ControlType;

struct FocusCase {
    const char* name;
    ControlType type;
    bool takes;
};

const FocusCase kCases[] = {
    {"Prompt", ControlType::Prompt, false},     {"Entry", ControlType::Entry, true},
    {"Text", ControlType::Text, true},          {"Button", ControlType::Button, true},
    {"Check", ControlType::Check, true},        {"Option", ControlType::Option, false},
    {"Radio", ControlType::Radio, true},        {"List", ControlType::List, true},
    {"DropList", ControlType::DropList, true},  {"Tree", ControlType::Tree, true},
    {"Sheet", ControlType::Sheet, false},       {"Panel", ControlType::Panel, false},
    {"Image", ControlType::Image, false},       {"Progress", ControlType::Progress, false},
    {"Region", ControlType::Region, false},     {"Spin", ControlType::Spin, true},
};

// A window with the control ?C first and the entry ?E after it; `prepare` may change ?C
// and add a sheet ?S (shown on its first tab) before it. `again`: the procedure gives the
// first focus itself (Window::selectFirst, as a form does after a refused write), the focus
// on ?E before.
int run(ControlType type, std::function<void(rt::Control&)> prepare = {}, bool sheet = false,
        bool again = false)
{
    return rt::start([type, prepare, sheet, again] {
        rt::Window w("Фокус", {0, 0, 200, 100});
        if (sheet) w.addSheet("?S", {0, 0, 200, 100}, {"Первая", "Вторая"});
        rt::Control c;
        c.use = "?C";
        c.type = type;
        c.at = {4, 4, 60, 40};
        if (type == ControlType::Sheet) c.tabs = {"Первая"};
        if (prepare) prepare(c);
        w.add(c);
        w.addEntry("?E", {4, 60, 60, 12});
        if (again) {
            w.select("?E");
            w.selectFirst();
        }
        w.open();
        while (w.accept()) {
        }
    });
}

class FocusRule : public ::testing::TestWithParam<FocusCase> {};

TEST_P(FocusRule, IsTheSameForTheFirstFocusTabAndTheUsersFocus)
{
    const FocusCase& c = GetParam();
    EXPECT_EQ(rt::takesFocus(c.type), c.takes);
    rt::headless::Driver ui{5s};
    int t = run(c.type);
    auto w = ui.window("Фокус").settle();
    EXPECT_EQ(w.focus(), c.takes ? "?C" : "?E") << "the first focus";
    w.focusControl("?E");
    w.key(rt::keys::Tab);
    EXPECT_EQ(w.focus(), c.takes ? "?C" : "?E") << "Tab from the entry";
    w.focusControl("?E");
    EXPECT_EQ(w.model()->userFocus("?C"), c.takes) << "the user's focus";
    w.close();
    EXPECT_TRUE(rt::waitThreadEnd(t, 5s));
    t = run(c.type, {}, false, true);
    EXPECT_EQ(ui.window("Фокус").settle().focus(), c.takes ? "?C" : "?E")
        << "the first focus given again";
    ui.window("Фокус").close();
    EXPECT_TRUE(rt::waitThreadEnd(t, 5s));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FocusRule, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A control whose kind takes the focus does not while it cannot be used.
struct StateCase {
    const char* name;
    std::function<void(rt::Control&)> prepare;
    bool sheet = false;
};

class FocusState : public ::testing::TestWithParam<StateCase> {};

TEST_P(FocusState, AnUnusableControlIsPassedOver)
{
    rt::headless::Driver ui{5s};
    int t = run(ControlType::Button, GetParam().prepare, GetParam().sheet);
    auto w = ui.window("Фокус").settle();
    EXPECT_EQ(w.focus(), "?E");
    w.key(rt::keys::Tab);
    EXPECT_EQ(w.focus(), "?E");
    EXPECT_FALSE(w.model()->userFocus("?C"));
    w.close();
    EXPECT_TRUE(rt::waitThreadEnd(t, 5s));
    t = run(ControlType::Button, GetParam().prepare, GetParam().sheet, true);
    EXPECT_EQ(ui.window("Фокус").settle().focus(), "?E") << "the first focus given again";
    ui.window("Фокус").close();
    EXPECT_TRUE(rt::waitThreadEnd(t, 5s));
}

INSTANTIATE_TEST_SUITE_P(
    States, FocusState,
    ::testing::Values(StateCase{"Disabled", [](rt::Control& c) { c.enabled = false; }},
                      StateCase{"Hidden", [](rt::Control& c) { c.hidden = true; }},
                      StateCase{"OnTheTabNotShown",
                                [](rt::Control& c) {
                                    c.parent = "?S";
                                    c.tab = 2;
                                },
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

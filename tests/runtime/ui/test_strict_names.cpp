// A control name the window does not have is a fault of the procedure: with strict names (the
// tests run so) every call by that name throws rt::UnknownName with the name and the
// window's title, and from a procedure's own thread it stops the program; has() and
// control() stay quiet questions. Without strict names it is logged once and the call reads
// empty or does nothing.
#include "runtime/core/UnknownName.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::chrono_literals;

rt::Window& sample()
{
    static rt::Window* w = [] {
        auto* win = new rt::Window("Окно", {0, 0, 100, 60});
        win->addList("?List", {4, 4, 80, 40}, {{"Имя", 60}});
        return win;
    }();
    return *w;
}

struct Call {
    const char* name;
    std::function<void(rt::Window&)> run;
};

const Call kCalls[] = {
    {"value", [](rt::Window& w) { (void)w.value("?Nope"); }},
    {"setValue", [](rt::Window& w) { w.setValue("?Nope", "x"); }},
    {"setCaption", [](rt::Window& w) { w.setCaption("?Nope", "x"); }},
    {"enable", [](rt::Window& w) { w.enable("?Nope"); }},
    {"disable", [](rt::Window& w) { w.disable("?Nope"); }},
    {"enabled", [](rt::Window& w) { (void)w.enabled("?Nope"); }},
    {"hide", [](rt::Window& w) { w.hide("?Nope"); }},
    {"hidden", [](rt::Window& w) { (void)w.hidden("?Nope"); }},
    {"setTip", [](rt::Window& w) { w.setTip("?Nope", "x"); }},
    {"setBold", [](rt::Window& w) { w.setBold("?Nope"); }},
    {"alert", [](rt::Window& w) { w.alert("?Nope", rt::keys::Enter); }},
    {"update", [](rt::Window& w) { w.update("?Nope", [](rt::Control&) {}); }},
    {"setRows", [](rt::Window& w) { w.setRows("?Nope", {}); }},
    {"addRow", [](rt::Window& w) { w.addRow("?Nope", {}); }},
    {"setRow", [](rt::Window& w) { w.setRow("?Nope", 1, {}); }},
    {"removeRow", [](rt::Window& w) { w.removeRow("?Nope", 1); }},
    {"clearRows", [](rt::Window& w) { w.clearRows("?Nope"); }},
    {"rowCount", [](rt::Window& w) { (void)w.rowCount("?Nope"); }},
    {"row", [](rt::Window& w) { (void)w.row("?Nope", 1); }},
    {"selected", [](rt::Window& w) { (void)w.selected("?Nope"); }},
    {"setSelected", [](rt::Window& w) { w.setSelected("?Nope", 1); }},
    {"visibleRows", [](rt::Window& w) { (void)w.visibleRows("?Nope"); }},
    {"setThumb", [](rt::Window& w) { w.setThumb("?Nope", 50); }},
    {"thumb", [](rt::Window& w) { (void)w.thumb("?Nope"); }},
    {"setPaged", [](rt::Window& w) { w.setPaged("?Nope"); }},
    {"setIcons", [](rt::Window& w) { w.setIcons("?Nope", {}); }},
    {"select", [](rt::Window& w) { w.select("?Nope"); }},
};

class StrictNames : public ::testing::TestWithParam<Call> {};

TEST_P(StrictNames, AnUnknownControlStopsWithItsNameAndTheWindowsTitle)
{
    ASSERT_TRUE(rt::strictNames()) << "the tests run with strict names";
    try {
        GetParam().run(sample());
        ADD_FAILURE() << "no UnknownName";
    } catch (const rt::UnknownName& e) {
        EXPECT_STREQ(e.what(), "window \"Окно\" has no control ?Nope");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCallByName, StrictNames, ::testing::ValuesIn(kCalls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StrictNamesQuiet, HasAndControlOnlyAsk)
{
    EXPECT_FALSE(sample().has("?Nope"));
    EXPECT_FALSE(sample().control("?Nope"));
    EXPECT_TRUE(sample().has("?List"));
    sample().setRows("?List", {{{"первая"}}});  // a known name goes through
    EXPECT_EQ(sample().rowCount("?List"), 1);
}

TEST(StrictNamesInAProcedure, ATypoInTheProceduresThreadStopsTheTest)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            rt::headless::Driver ui{5s};
            rt::start([] {
                rt::Window w("Процедура", {0, 0, 100, 60});
                w.addButton("?OK", {4, 4, 40, 14}, "OK");
                w.addEntry("?NAME", {4, 20, 60, 12});
                w.open();
                while (auto e = w.accept())
                    if (e.is(rt::EventKind::Accepted, "?OK")) w.setValue("?NMAE", "опечатка");
            });
            ui.window("Процедура").press("?OK");
            ui.settleAll();
        },
        "mirta: window \"Процедура\" has no control \\?NMAE");
}

// Without strict names (a release build outside the tests) the name is logged once and the
// call is left out.
TEST(StrictNamesOff, AnUnknownControlIsLoggedOnceAndReadsEmpty)
{
    rt::setStrictNames(false);
    rt::Window w("Окно", {0, 0, 100, 60});
    testing::internal::CaptureStderr();
    w.setValue("?A", "x");
    EXPECT_EQ(w.value("?A"), "");
    EXPECT_EQ(w.rowCount("?A"), 0);
    EXPECT_FALSE(w.enabled("?A"));
    w.setValue("?B", "x");
    const std::string log = testing::internal::GetCapturedStderr();
    rt::setStrictNames(true);
    EXPECT_EQ(log, "mirta: window \"Окно\" has no control ?A\n"
                   "mirta: window \"Окно\" has no control ?B\n");
}

}  // namespace

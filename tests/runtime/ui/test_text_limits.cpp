// What an entry and a multi-line text take: a read-only entry takes no typing (as the desktop
// draws it), and a text's picture gives its size only, line breaks included.
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// One window serves both tests: a read-only entry beside a free one with the same picture, and a
// multi-line text.
struct TextLimits : ::testing::Test {
    rt::headless::Driver ui{5s};
    int thread = 0;
    std::optional<rt::headless::Win> w;

    void SetUp() override
    {
        thread = rt::start([] {
            rt::Window win("Границы", {0, 0, 200, 100});
            win.addEntry("?SHOWN", {4, 4, 100, 10}, "@s20");
            win.update("?SHOWN", [](rt::Control& c) { c.readOnly = true; });
            win.addEntry("?FREE", {4, 16, 100, 10}, "@s20");
            win.addText("?NOTE", {4, 30, 150, 40}, false);
            win.update("?NOTE", [](rt::Control& c) { c.picture = "@s7"; });
            win.open();
            // The events need no answer; the loop only keeps the window alive until it is closed.
            while (win.accept()) {
            }
        });
        w.emplace(ui.window("Границы"));
    }
    void TearDown() override
    {
        // The optional is empty if SetUp stopped before filling it, so it is tested first.
        if (w && w->isOpen()) w->close();
        EXPECT_TRUE(rt::waitThreadEnd(thread, 5s));
    }
};

TEST_F(TextLimits, AReadOnlyEntryTakesNoTyping)
{
    // Here -1 means the typing was refused as a whole, while a result of 0 or more counts the
    // characters turned away: 0 for "abc" in ?FREE.
    EXPECT_EQ(w->model()->userType("?SHOWN", "abc"), -1);
    EXPECT_FALSE(w->model()->userClear("?SHOWN"));
    EXPECT_EQ(w->model()->userSetText("?SHOWN", "abc"), -1);
    EXPECT_EQ(w->value("?SHOWN"), "");
    EXPECT_EQ(w->type("?FREE", "abc"), 0);
    EXPECT_EQ(w->value("?FREE"), "abc");
}

TEST_F(TextLimits, ATextsPictureHoldsItsSizeWithLineBreaks)
{
    // Ten characters are typed and seven fit: a, b, break, c, d, break, e. The last three, "fgh",
    // are turned away.
    EXPECT_EQ(w->type("?NOTE", "ab\ncd\nefgh"), 3);
    EXPECT_EQ(w->value("?NOTE"), "ab\ncd\ne");
    EXPECT_TRUE(w->commit("?NOTE"));
}

}  // namespace

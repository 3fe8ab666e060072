// The headless driver's own promises: a missing window fails naming the open ones within
// its timeout, reads of missing controls fail, and what a test leaves open is closed.
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Checks how the driver itself behaves when a window or control is missing, when a test leaves
// windows behind, and when a question is asked on the test's own thread. This helper starts a
// thread whose window waits until it is closed, and returns the thread's number so that a test can
// wait for its end. The title pointer is captured as it is, so the text must outlive the thread,
// as a literal does.
int openWindow(const char* title)
{
    return rt::start([title] {
        rt::Window w(title);
        w.addButton("?OK", {0, 0, 10, 10}, "OK");
        w.open();
        while (w.accept()) {
        }
    });
}

TEST(Headless, AMissingWindowFailsNamingTheOpenOnes)
{
    rt::headless::Driver ui{5s};
    int t = openWindow("Справочник ресурсов");
    // Waits until the window is up, so it is sure to be listed in the failure below.
    ui.window("Справочник ресурсов");
    auto started = std::chrono::steady_clock::now();
    try {
        ui.window("Новая запись", 100ms);
        ADD_FAILURE() << "no failure";
    } catch (const rt::headless::Failure& f) {
        std::string what = f.what();
        EXPECT_NE(what.find("\"Новая запись\""), std::string::npos) << what;
        EXPECT_NE(what.find("open windows: \"Справочник ресурсов\""), std::string::npos) << what;
    }
    // Less than the driver's own 5s, which shows that the 100ms given to this call took effect.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    rt::postClose(t);
    EXPECT_TRUE(rt::waitThreadEnd(t, 5s));
}

TEST(Headless, AMissingControlFailsNamingTheControls)
{
    rt::headless::Driver ui{5s};
    int t = openWindow("Окно");
    auto w = ui.window("Окно");
    try {
        w.value("?NONE");
        ADD_FAILURE() << "no failure";
    } catch (const rt::headless::Failure& f) {
        EXPECT_NE(std::string(f.what()).find("?OK"), std::string::npos) << f.what();
    }
    w.close();
    EXPECT_TRUE(rt::waitThreadEnd(t, 5s));
}

TEST(Headless, WhatATestLeavesOpenIsClosedWithTheDriver)
{
    int t = 0;
    {
        rt::headless::Driver ui{5s};
        t = openWindow("Оставлено");
        ui.window("Оставлено");
        // This thread's number is not kept; the startedThreads check at the end covers it.
        rt::start([] { rt::message("Вопрос без ответа", "", rt::Icon::None, rt::Yes | rt::No); });
        // Waits for the question to appear, so the driver is destroyed with both a window and a
        // question pending.
        ui.message();
    }
    EXPECT_TRUE(rt::waitThreadEnd(t, 5s));
    EXPECT_TRUE(rt::startedThreads().empty());
}

TEST(Headless, AQuestionOnTheTestsOwnThreadFailsInsteadOfHanging)
{
    rt::headless::Driver ui{5s};
    EXPECT_THROW(rt::message("Внимание !"), rt::headless::Failure);
    EXPECT_THROW(rt::popup("a|b"), rt::headless::Failure);
}

}  // namespace

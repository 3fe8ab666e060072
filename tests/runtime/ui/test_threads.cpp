// Procedure threads: numbers, posting numbered events and the close to a window on another
// thread (the access-rights editor's pattern), events posted before the window opens,
// thread-local state, an exception stopped at the thread's edge.
#include "EventLog.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;
using rt::EventKind;
using Lines = std::vector<std::string>;

// Written by the test's thread and read by the editor's, hence atomic.
std::atomic<int> sharedObject{0};  // stands in for PRIZ

// The editor's shape: takes the object on 0FFFh, posts that to itself once it is open.
void editor(uitest::EventLog& log, std::atomic<int>& object)
{
    rt::Window w("Права доступа");
    w.open();
    while (auto e = w.accept()) {
        log.add(e);
        // Posting to its own thread sends the first load through the same branch as every later
        // retarget.
        if (e.kind == EventKind::OpenWindow) rt::post(rt::kRetargetEvent, rt::currentThread());
        if (e.kind == EventKind::Posted && e.number == rt::kRetargetEvent) {
            // The object is stored before the title changes, so whoever sees the new title also
            // finds the new object.
            object = sharedObject.load();
            w.setTitle("Права доступа " + std::to_string(object.load()));
        }
    }
}

// Procedures started by the tests hold references to these members and to locals, so a test has to
// wait for its threads before it returns.
struct Threads : ::testing::Test {
    uitest::EventLog log;
    std::atomic<int> object{0};
    rt::headless::Driver ui{5s};
};

TEST_F(Threads, AWindowOnAnotherThreadIsRetargetedAndClosedByPosts)
{
    // Set before the start, so that the editor's own first post already finds 11.
    sharedObject = 11;
    int t = rt::start([&] { editor(log, object); });
    EXPECT_GT(t, 0);
    // This title appears only after the first Posted event is handled, so finding the window also
    // waits for that step.
    auto w = ui.window("Права доступа 11");
    // The value goes in before the post: the editor reads it when the event arrives.
    sharedObject = 12;
    ASSERT_TRUE(rt::post(rt::kRetargetEvent, t));
    ASSERT_TRUE(ui.waitUntil([&] { return w.title() == "Права доступа 12"; })) << w.title();
    EXPECT_EQ(object.load(), 12);
    ASSERT_TRUE(rt::postClose(t));
    ASSERT_TRUE(w.waitClosed());
    ASSERT_TRUE(rt::waitThreadEnd(t, 5s));
    EXPECT_FALSE(rt::threadRunning(t));
    // 4095 is 0FFFh: the first comes from the editor itself, the second from the test.
    EXPECT_EQ(log.lines(), (Lines{"OpenWindow", "GainFocus", "Posted 4095", "Posted 4095",
                                  "CloseWindow"}));
}

TEST_F(Threads, EventsPostedBeforeTheWindowOpensWaitForIt)
{
    std::atomic<bool> go{false};
    int t = rt::start([&] {
        // Holds the procedure before it makes its window, so both posts below find a running
        // thread with no window.
        ui.waitUntil([&] { return go.load(); });
        rt::Window w("Поздно");
        w.open();
        while (auto e = w.accept()) log.add(e);
    });
    ASSERT_TRUE(rt::post(rt::kUserEvent, t));
    ASSERT_TRUE(rt::postClose(t));
    go = true;
    ASSERT_TRUE(rt::waitThreadEnd(t, 5s));
    // The window's opening events come first, then the posts in the order they were sent.
    EXPECT_EQ(log.lines(), (Lines{"OpenWindow", "GainFocus", "Posted 1024", "CloseWindow"}));
}

TEST_F(Threads, NumbersAreSmallDistinctAndReusedOnlyAfterTheEnd)
{
    std::atomic<bool> release{false};
    std::set<int> numbers;
    std::vector<int> started;
    for (int i = 0; i < 4; ++i) {
        // All four threads are held until the release; one that ended early could give its number
        // to the next, and the set would then hold fewer than four.
        int n = rt::start([&] { ui.waitUntil([&] { return release.load(); }, 5s); });
        started.push_back(n);
        numbers.insert(n);
    }
    EXPECT_EQ(numbers.size(), 4u);
    for (int n : numbers) {
        EXPECT_GT(n, 0);
        EXPECT_LT(n, 64);
        EXPECT_TRUE(rt::threadRunning(n));
    }
    release = true;
    for (int n : started) ASSERT_TRUE(rt::waitThreadEnd(n, 5s));
    // Checked before the next start, which may take one of these numbers and make the post
    // succeed.
    for (int n : started) EXPECT_FALSE(rt::post(rt::kUserEvent, n)) << "thread " << n << " ended";
    int again = rt::start([] {});
    EXPECT_TRUE(numbers.count(again)) << "a freed number is handed out again";
    ASSERT_TRUE(rt::waitThreadEnd(again, 5s));
}

TEST_F(Threads, PostingToAThreadThatDoesNotRunFails)
{
    EXPECT_FALSE(rt::post(rt::kUserEvent, 9999));
    EXPECT_FALSE(rt::postClose(9999));
    // Waiting for a number that no thread has counts as ended, not as a timeout.
    EXPECT_TRUE(rt::waitThreadEnd(9999, 1ms));
}

TEST_F(Threads, ThreadLocalStateIsPerThread)
{
    // The procedure names this variable without capturing it and gets its own copy, starting at 0:
    // it does not see the 1, and its 4 does not come back.
    static thread_local int request = 0;
    request = 1;
    std::atomic<int> seen{-1};
    int t = rt::start([&] {
        seen = request;
        request = 4;
    });
    ASSERT_TRUE(rt::waitThreadEnd(t, 5s));
    EXPECT_EQ(seen.load(), 0);
    EXPECT_EQ(request, 1);
}

// The thread's own state (its database session among it) lives in thread_locals that go
// after the procedure returns: the thread counts as ended only once they are gone.
TEST_F(Threads, TheEndComesAfterTheThreadLocalStateIsGone)
{
    // These are static because a destructor of a local class cannot use the test's automatic
    // variables.
    static std::mutex m;
    static std::condition_variable cv;
    static bool waiterReturned;
    static bool stateGone;
    // Statics keep their values if the test is repeated in one process, so they are reset.
    waiterReturned = stateGone = false;
    struct State {
        ~State()
        {
            // Slow clean-up: it outlasts a waiter that was told of the end too early.
            std::unique_lock lock(m);
            // The wait gives up the lock. If the end is reported too early, the test gets in,
            // finds stateGone false and wakes this wait; if not, the full second passes, stateGone
            // is set and only then does waitThreadEnd return.
            cv.wait_for(lock, 1s, [] { return waiterReturned; });
            stateGone = true;
        }
    };
    int t = rt::start([] {
        // Constructed when the procedure passes this line, destroyed after the procedure has
        // returned.
        static thread_local State state;
        (void)state;
    });
    ASSERT_TRUE(rt::waitThreadEnd(t, 5s));
    std::lock_guard lock(m);
    EXPECT_TRUE(stateGone) << "the thread was reported ended while its state still lived";
    waiterReturned = true;
    cv.notify_all();
}

TEST_F(Threads, AnExceptionEndsOnlyItsThreadWithAStopMessage)
{
    int t = rt::start([](const std::string& arg) { throw std::runtime_error("сбой " + arg); }, "7");
    auto box = ui.message();
    EXPECT_NE(box.text.find("сбой 7"), std::string::npos) << box.text;
    // The thread can end only after its stop message is answered; Ignore ends it without asking
    // the program to end.
    ui.answer(rt::Ignore);
    ASSERT_TRUE(rt::waitThreadEnd(t, 5s));
    EXPECT_FALSE(ui.endRequested());
}

TEST_F(Threads, TheArgumentReachesTheProcedure)
{
    // A plain string written on the other thread, so it is read only after the wait for that
    // thread's end.
    std::string got;
    int t = rt::start([&](const std::string& arg) { got = arg; }, "12");
    ASSERT_TRUE(rt::waitThreadEnd(t, 5s));
    EXPECT_EQ(got, "12");
}

}  // namespace

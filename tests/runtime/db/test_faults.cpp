// Faults armed per thread: failStatement(thread, n, code) fails the nth statement of that
// thread alone, whichever thread arms it and however many others run statements meanwhile.
#include "DbFixture.h"

#include "runtime/ui/Threads.h"

#include <ibase.h>

#include <thread>

using namespace dbtest;
using rt::Session;

namespace {

// Runs `n` statements and answers which failed (1-based), with their runtime codes.
std::vector<std::pair<int, int>> runStatements(int n)
{
    std::vector<std::pair<int, int>> failed;
    for (int i = 1; i <= n; ++i)
        if (!Session::current().exec("SELECT COUNT(*) FROM ITEMS WHERE ID <> ?", {i}))
            failed.emplace_back(i, Session::current().error().code);
    return failed;
}

using Failures = std::vector<std::pair<int, int>>;

}  // namespace

class FaultTest : public DbTest {};

// Two threads run five statements each, after the plan is armed from the test's thread.
TEST_F(FaultTest, APlanHitsOnlyItsThread)
{
    struct Case {
        const char* name;
        int nth;
        std::intptr_t code;
        Failures target;  // what the target thread sees fail
    } cases[] = {
        {"the first", 1, isc_io_error, {{1, rt::kDriverError}}},
        {"the third, a lock conflict", 3, isc_lock_conflict, {{3, rt::kTransactionError}}},
        {"beyond the run", 6, isc_io_error, {}},
        {"disarmed", 0, isc_io_error, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Signal numbered[2], armed;
        int numbers[2] = {0, 0};
        Failures seen[2];
        std::vector<std::thread> threads;
        for (int t = 0; t < 2; ++t)
            threads.emplace_back([&, t] {
                numbers[t] = rt::currentThread();
                numbered[t].raise();
                if (armed.wait()) seen[t] = runStatements(5);
                Session::release();
            });
        ASSERT_TRUE(numbered[0].wait() && numbered[1].wait());
        Session::failStatement(numbers[1], 1, isc_io_error);  // a plan replaced by the next
        Session::failStatement(numbers[1], c.nth, c.code);
        armed.raise();
        for (auto& t : threads) t.join();
        Session::failStatement(numbers[1], 0, 0);
        EXPECT_EQ(seen[0], Failures{});
        EXPECT_EQ(seen[1], c.target);
        EXPECT_EQ(runStatements(3), Failures{});  // nor the test's own thread
    }
}

// A procedure thread started by rt::start is targeted by the number start gave.
TEST_F(FaultTest, APlanHitsAProcedureThreadByItsNumber)
{
    Signal armed, done;
    Failures seen;
    const int thread = rt::start([&] {
        if (armed.wait()) seen = runStatements(4);
        Session::release();
        done.raise();
    });
    Session::failStatement(thread, 2, isc_io_error);
    armed.raise();
    ASSERT_TRUE(done.wait());
    ASSERT_TRUE(rt::waitThreadEnd(thread, std::chrono::seconds(30)));
    EXPECT_EQ(seen, (Failures{{2, rt::kDriverError}}));
    EXPECT_EQ(runStatements(3), Failures{});
}

// The thread's own countdown still works beside a plan for another thread.
TEST_F(FaultTest, TheThreadsOwnCountdownStillWorks)
{
    Session::failStatement(rt::currentThread() + 1000, 1, isc_io_error);  // nobody's
    Session::failStatement(2, isc_io_error);
    EXPECT_EQ(runStatements(3), (Failures{{2, rt::kDriverError}}));
    Session::failStatement(rt::currentThread() + 1000, 0, 0);
}

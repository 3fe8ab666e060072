// The sanitizer builds catch what they are there for: a data race with a procedure thread,
// and a use after free, end the program with a report (and so fail CI). In a plain build
// there is nothing to check.
#include "runtime/ui/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

using namespace std::chrono_literals;

int g_unguarded = 0;

// A procedure thread and the thread that started it write one variable without a lock
// while both run (a relaxed flag keeps the procedure alive and orders nothing). TSan may
// miss one such pair now and then, never ten.
[[maybe_unused]] void raceAProcedureThread()
{
    static std::atomic<bool> written{false};
    for (int i = 0; i < 10; ++i) {
        written = false;
        int t = rt::start([] {
            ++g_unguarded;
            while (!written.load(std::memory_order_relaxed)) {
            }
        });
        ++g_unguarded;
        written.store(true, std::memory_order_relaxed);
        rt::waitThreadEnd(t, 5s);
    }
    std::exit(0);
}

TEST(Sanitizers, ADataRaceWithAProcedureThreadFailsTheProgram)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(raceAProcedureThread(), testing::ExitedWithCode(66), "data race");
#else
    GTEST_SKIP() << "not a ThreadSanitizer build";
#endif
}

TEST(Sanitizers, AUseAfterFreeFailsTheProgram)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto* p = new int(1);
            delete p;
            volatile int seen = *p;
            (void)seen;
        },
        "heap-use-after-free");
#else
    GTEST_SKIP() << "not an AddressSanitizer build";
#endif
}

}  // namespace

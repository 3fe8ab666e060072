// The sanitizer builds catch what they are there for: a data race between two procedure
// threads, and a use after free, end the program with a report (and so fail CI). In a
// plain build there is nothing to check.
#include "runtime/ui/Threads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

using namespace std::chrono_literals;

int g_unguarded = 0;

[[maybe_unused]] void raceTwoProcedureThreads()
{
    int a = rt::start([] { ++g_unguarded; });
    int b = rt::start([] { ++g_unguarded; });
    rt::waitThreadEnd(a, 5s);
    rt::waitThreadEnd(b, 5s);
    std::exit(0);
}

TEST(Sanitizers, ADataRaceBetweenProcedureThreadsFailsTheProgram)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(raceTwoProcedureThreads(), testing::ExitedWithCode(66), "data race");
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

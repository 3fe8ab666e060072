// The process clock: a frozen moment is what every thread sees, and the real clock agrees
// with the system's local date once the freeze is lifted.
#include <gtest/gtest.h>

#include <ctime>
#include <thread>

#include "runtime/core/Clock.h"
#include "runtime/core/Dates.h"

namespace {

struct ClockTest : testing::Test {
    void TearDown() override { rt::resetNow(); }
};

TEST_F(ClockTest, ClockUnitsStartAtOneForMidnight) {
    EXPECT_EQ(rt::timeOf(0, 0), 1);
    EXPECT_EQ(rt::timeOf(14, 7), 14 * 360000 + 7 * 6000 + 1);
    EXPECT_EQ(rt::timeOf(23, 59, 59, 99), rt::kClockUnitsPerDay);
}

TEST_F(ClockTest, FrozenMomentIsSeenByEveryThread) {
    const auto day = rt::dateOf(2026, 3, 5);
    rt::setNow(day, rt::timeOf(14, 7));
    std::int32_t seenDay = 0, seenTime = 0;
    std::thread([&] {
        seenDay = rt::today();
        seenTime = rt::clock();
    }).join();
    EXPECT_EQ(seenDay, day);
    EXPECT_EQ(seenTime, rt::timeOf(14, 7));
    EXPECT_EQ(rt::today(), day);
    EXPECT_EQ(rt::clock(), rt::timeOf(14, 7));
}

TEST_F(ClockTest, ResetGivesBackTheSystemDate) {
    rt::setNow(rt::dateOf(1999, 1, 1), 1);
    rt::resetNow();
    // Read the system date around our reading, so a midnight in between cannot fail us.
    auto sysDay = [] {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        return rt::dateOf(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    };
    const auto before = sysDay();
    const auto ours = rt::today();
    const auto after = sysDay();
    EXPECT_TRUE(ours == before || ours == after);
    EXPECT_GE(rt::clock(), 1);
    EXPECT_LE(rt::clock(), rt::kClockUnitsPerDay);
}

}  // namespace

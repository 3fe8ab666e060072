// The process clock: the system's local time, or the moment a test has frozen it at.
#include "runtime/core/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

#include "runtime/core/Dates.h"

namespace rt {
namespace {

// Day number and time packed in one atomic word, so a reader never sees half of a set.
std::atomic<bool> isFrozen{false};
std::atomic<std::int64_t> frozen{0};

struct Local {
    std::int32_t day;
    std::int32_t time;
};

Local systemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    const auto cs = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
    return {dateOf(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
            timeOf(tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec, static_cast<int>(cs))};
}

Local current() {
    if (!isFrozen.load(std::memory_order_acquire)) return systemNow();
    const std::int64_t f = frozen.load(std::memory_order_acquire);
    return {static_cast<std::int32_t>(f >> 32), static_cast<std::int32_t>(f & 0xFFFFFFFF)};
}

}  // namespace

std::int32_t today() { return current().day; }
std::int32_t clock() { return current().time; }

void setNow(std::int32_t dayNumber, std::int32_t timeOfDay) {
    const auto packed = (static_cast<std::int64_t>(dayNumber) << 32) |
                        static_cast<std::uint32_t>(timeOfDay);
    frozen.store(packed, std::memory_order_release);
    isFrozen.store(true, std::memory_order_release);
}

void resetNow() { isFrozen.store(false, std::memory_order_release); }

}  // namespace rt

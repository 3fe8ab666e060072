// The one clock of the process: today's day number and the time of day in clock units
// (hundredths of a second after midnight, plus one, so 1 = midnight and 0 = "no time").
// Everything that needs "now" (titles, stamps, the schedule forecast) asks here, so a test
// can stop the clock at a chosen moment with setNow and give it back with resetNow.
#pragma once

#include <cstdint>

namespace rt {

constexpr std::int32_t kClockUnitsPerDay = 8640000;  // hundredths of a second in a day

std::int32_t today();  // day number of the current local date
std::int32_t clock();  // current local time of day, 1 .. 8640000

// Time of day in clock units from hours, minutes, seconds, hundredths (no range check).
constexpr std::int32_t timeOf(int h, int m, int s = 0, int cs = 0) {
    return ((h * 60 + m) * 60 + s) * 100 + cs + 1;
}

// Freezes the clock at a day number and a time of day (clock units) for every thread,
// until resetNow. The frozen clock does not advance.
void setNow(std::int32_t dayNumber, std::int32_t timeOfDay);
void resetNow();  // back to the system's local time

}  // namespace rt

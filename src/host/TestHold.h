// A seam for the crash tests, and only for them: with MIRTA_TEST_PLAY set to "book" or
// "calendar", once the frame is up the headless driver takes the place of the desktop and
// plays a user of that procedure up to a write of several steps. The runtime's hold point
// (MIRTA_TEST_HOLD, in the session) stops the write in its middle; the test then kills the
// process. A play that goes wrong says "failed: why" on the descriptor MIRTA_TEST_HOLD_FD.
// The values the plays type are the constants below.
#pragma once

#include <cstdint>

namespace host::testhold {

// Starts the play when MIRTA_TEST_PLAY asks for it; false otherwise (an unknown play is
// logged).
bool startFromEnvironment();

// "book": the resources book inserts a resource (committed), then its change form renames it.
inline constexpr const char* kBookName = "Сохранено";
inline constexpr const char* kBookChangedName = "Не сохранено";
inline constexpr const char* kBookUnit = "шт";

// "calendar": the work calendar saves a working day of 07:00 on one date for three years,
// one statement a year (the first year inserted, then the next year's row updated).
inline constexpr int kCalendarYear = 2026, kCalendarMonth = 9, kCalendarDay = 15;
inline constexpr int kCalendarYears = 3;
inline constexpr const char* kCalendarLength = "07:00";

}  // namespace host::testhold

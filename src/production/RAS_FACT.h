// RAS_FACT: the forecast completion date of one aircraft's assembly, left in DAT_FAKT, and
// with a non-zero show flag the window of its critical chains. The host calls it from the
// menu after asking for the aircraft (a MODUL row of kind 10: its ID_KTS is the object,
// and the host sets SN_MD to its SN_MDL), the origin (today by default), the planned
// readiness date and whether to show the chains; afterwards it shows DAT_FAKT (0: none).
#pragma once

#include "production/Schedule.h"
#include "production/ScheduleLoad.h"

#include <cstdint>
#include <string>

// object: ID_KTS of the aircraft's modules; origin: day 0 of the time axis; planDate: only
// shown in the title; show 0: compute and return, otherwise open the chains window and
// return when it closes. DAT_FAKT is 0 at the start and the completion date (0 when
// nothing is forecast) at the end; GLOBALRESPONSE is 2 at exit.
void RAS_FACT(std::int32_t object, std::int32_t origin, std::int32_t planDate, std::uint8_t show);

namespace production {

// The settings the chart reads at entry: .\RAS_FACT.INI, section "GRAPH".
struct GraphSettings {
    int zoom = 8;  // "ZOOM", default 1, raised to 8
    int edt = 1;   // "EDT", default 1, 0 read as 1
};
GraphSettings readGraphSettings();

// One computation as RAS_FACT runs it, without messages, window or request globals: load,
// prepare, mark, compute. `computed` is false when the origin is 0 or the links make a
// cycle; the schedule then holds what was loaded and no forecast.
struct RasFactRun {
    Schedule schedule;
    ScheduleIssues issues;
    bool computed = false;
};
RasFactRun computeRasFact(std::int32_t object, std::int32_t origin, const SqlReport& report);

// The messages RAS_FACT shows for what the computation found (empty: none).
std::string cycleMessage(const RasFactRun& run);
std::string unloadedLinksMessage(const RasFactRun& run);
std::string shiftsMessage(const RasFactRun& run);
extern const char* const kNoOriginMessage;

// The chains window's title: aircraft number, planned and forecast readiness dates.
std::string rasFactTitle(std::int32_t planDate, std::int32_t factDate);

// The stand-in chains window (until the chart comes): runs until the user closes it.
void runChainsWindow(const RasFactRun& run, std::int32_t planDate, const GraphSettings& graph);

}  // namespace production

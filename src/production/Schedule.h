// One computation of the assembly schedule: the loaded queues QOF and QRF, the day table
// QM, NOW, the overall end H and the fact date, with the lookups the arithmetic and the
// chains walk by. A Schedule belongs to one call, so concurrent computations share nothing.
//
// @code
//   Schedule s;  s.origin = ...;  s.QOF = ...;  s.QRF = ...;
//   ScheduleIssues issues = prepareSchedule(s);   // before any arithmetic
//   if (issues.cycle.empty()) computeForecast(s, today, hour, reader);
//   auto chains = buildChainList(s);  auto rows = buildChainRows(s, chains[0]);
// @endcode
#pragma once

#include "production/ScheduleTypes.h"
#include "production/WorkCalendar.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace production {

struct Schedule {
    std::int32_t origin = 0;
    std::vector<QofEntry> QOF;  // in load order, which is the order of the first pass
    std::vector<QrfEntry> QRF;  // sorted by IDROD once prepared
    WorkCalendar QM;
    std::int32_t NOW = 0;
    std::int64_t H = 0;          // the largest forecast end met
    std::int32_t factDate = 0;   // forecast completion date, 0 when nothing is forecast

    // Lookups, valid after prepareSchedule (and kept valid by it alone).
    int indexOf(std::int32_t id) const;  // position in QOF, -1 when not loaded
    const QofEntry* find(std::int32_t id) const;
    std::vector<int> outStart, outSucc;  // links by predecessor position, in QRF order
    std::vector<int> inStart, inPred;    // loaded predecessors by successor position
    std::vector<std::uint8_t> isSuccessor;  // the module is IDCH of some link
    std::unordered_map<std::int32_t, int> byId;
};

// What prepareSchedule found and corrected; the procedure tells the user.
struct ScheduleIssues {
    std::vector<QrfEntry> unloadedSuccessors;  // links left out: their IDCH was not loaded
    std::vector<std::int32_t> shiftsCorrected;  // modules whose SMEN was 0 or above 3
    std::vector<std::int32_t> cycle;            // modules on a cycle of links, in link order
};

// Leaves out links to unloaded successors, brings SMEN into 1..3, sorts QRF by IDROD
// (stable), builds the lookups and looks for a cycle of links.
ScheduleIssues prepareSchedule(Schedule& s);

// The working calendar, the first pass over the roots, the propagation and the completion
// date. Requires a prepared schedule without a cycle and an origin other than 0.
void computeForecast(Schedule& s, std::int32_t today, int hourOfDay, KalenReader reader);

// The critical chains (Q2), latest-ending first, and the rows (Q4) of one of them in
// descending NOM. Both need a computed schedule; neither changes it.
std::vector<ChainEntry> buildChainList(const Schedule& s);
std::vector<ChainRow> buildChainRows(const Schedule& s, const ChainEntry& chain);
inline int chainRowCount(const std::vector<ChainRow>& rows) { return int(rows.size()) + 2; }

}  // namespace production

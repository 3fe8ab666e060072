// The day table QM of the schedule forecast: one working-day/day-off mark per date from the
// origin to the calendar end. KALEN rows override the standard week in both directions.
// The table grows on demand in 100-day steps, appending the new days with one KALEN read,
// so every rule sees the calendar as far as it looks and no result depends on who grew it.
#pragma once

#include "production/ScheduleTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace production {

// Reads the KALEN rows whose date lies in [from, to], in any order.
using KalenReader = std::function<std::vector<KalenDay>(std::int32_t from, std::int32_t to)>;

class WorkCalendar {
public:
    static constexpr std::int32_t kFirstSpan = 300;   // days loaded ahead of the origin
    static constexpr std::int32_t kPastToday = 200;   // ... or past today, when further
    static constexpr std::int32_t kGrowStep = 100;

    // Loads origin .. origin + 300 (or today + 200 when that is later). NOW is the hour of
    // today on the time axis (hour of day whole), or 0 when today lies before the origin.
    // Before build (or with origin 0) the table is empty and end() is 0.
    void build(std::int32_t origin, std::int32_t today, int hourOfDay, KalenReader reader);

    std::int32_t origin() const { return origin_; }
    std::int32_t end() const { return end_; }  // last date in the table, 0 when none
    std::int32_t now() const { return now_; }
    int reads() const { return reads_; }        // KALEN reads so far (growth included)
    std::size_t size() const { return off_.size(); }

    // Entry n (0-based) is the date origin + n. These grow the table to cover n.
    bool isDayOff(std::size_t n);
    // The index of the k-th working day (k >= 1) at index `from` or later.
    std::size_t nthWorkingDay(std::size_t from, std::int64_t k);

    // Without growing: whether the table holds the date, and its mark (for the chart).
    bool holds(std::int32_t date) const;
    bool isDayOffDate(std::int32_t date) const;  // false for a date outside the table

private:
    void growToCover(std::size_t n);
    void growByStep();
    void append(std::int32_t from, std::int32_t to);

    KalenReader reader_;
    std::int32_t origin_ = 0;
    std::int32_t end_ = 0;
    std::int32_t now_ = 0;
    int reads_ = 0;
    std::vector<std::uint8_t> off_;
    std::vector<std::int64_t> workingBefore_;  // working days among entries [0, n)
};

}  // namespace production

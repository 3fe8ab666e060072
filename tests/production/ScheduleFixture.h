// Small in-memory plants for the schedule tests: modules with plans in hours of the axis,
// critical links, a KALEN stand-in that counts its reads, and the computation on them.
#pragma once

#include "production/Schedule.h"

#include <map>
#include <string>

namespace fixture {

using namespace production;

// Monday 1 March 2027: day 0 of most cases; day 5 is a Saturday, day 6 a Sunday.
inline constexpr std::int32_t kMonday = 82608;

struct Plant {
    std::int32_t origin = kMonday;
    std::int32_t today = kMonday;
    int hour = 9;
    std::map<std::int32_t, std::uint8_t> kalen;  // date -> day type
    std::vector<QofEntry> QOF;
    std::vector<QrfEntry> QRF;
    int reads = 0;

    std::int32_t at(int day, int hourOfDay) const { return day * 24 + hourOfDay; }

    // A module planned on the origin from 08:00 to 16:00, one shift, `trud` hours of work.
    QofEntry& module(std::int32_t id, double trud = 8, int smen = 1)
    {
        QofEntry m;
        m.IDET = id;
        m.NAIM = "M" + std::to_string(id);
        m.TRUD = static_cast<std::int64_t>(trud * 100 + 0.5);
        m.SMEN = static_cast<std::uint8_t>(smen);
        m.PRZ = 4;
        QOF.push_back(m);
        plan(QOF.back(), 0, 8, 0, 16);
        return QOF.back();
    }
    void plan(QofEntry& m, int startDay, int startHour, int endDay, int endHour) const
    {
        m.DATN = origin + startDay;
        m.TIMN = static_cast<std::uint8_t>(startHour);
        m.DATK = origin + endDay;
        m.TIMK = static_cast<std::uint8_t>(endHour);
        m.XP = startDay * 24 + startHour;
        m.XK = endDay * 24 + endHour;
    }
    void link(std::int32_t pred, std::int32_t succ) { QRF.push_back({pred, succ, 0}); }

    KalenReader reader()
    {
        return [this](std::int32_t from, std::int32_t to) {
            ++reads;
            std::vector<KalenDay> rows;
            for (auto it = kalen.lower_bound(from); it != kalen.end() && it->first <= to; ++it)
                rows.push_back({it->first, it->second});
            return rows;
        };
    }

    Schedule compute(ScheduleIssues* issues = nullptr)
    {
        Schedule s;
        s.origin = origin;
        s.QOF = QOF;
        s.QRF = QRF;
        ScheduleIssues found = prepareSchedule(s);
        if (found.cycle.empty()) computeForecast(s, today, hour, reader());
        if (issues) *issues = found;
        return s;
    }
};

inline const QofEntry& entry(const Schedule& s, std::int32_t id)
{
    static const QofEntry none{};
    const QofEntry* m = s.find(id);
    return m ? *m : none;
}

}  // namespace fixture

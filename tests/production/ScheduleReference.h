// A plain second implementation of the forecast rules, written for checking, not speed:
// the links are scanned for every work-list entry, the day table is rebuilt from the origin
// at every growth, the finish walk steps day by day, and each root has its own walk.
// Tests and the benchmark compare the production code against it on the same queues.
#pragma once

#include "production/ScheduleTypes.h"
#include "production/WorkCalendar.h"

#include <algorithm>
#include <map>
#include <vector>

namespace reference {

using namespace production;

// Forecasts the start and finish of a plant's modules and derives the critical chains from them.
// Forecast::run places the modules without predecessors through root, then walk carries their
// finishes along the links and successor moves the later modules. Times are hours on an axis
// starting at midnight of the origin date, so t / 24 is the day and t % 24 the hour. The chain
// functions read the finished Result and follow the latest predecessors backwards.
struct Result {
    std::vector<QofEntry> QOF;
    std::vector<QrfEntry> QRF;  // sorted by IDROD
    std::int32_t NOW = 0;
    std::int64_t H = 0;
    std::int32_t factDate = 0;
    std::int32_t calendarEnd = 0;
};

class Forecast {
public:
    // qof: prepared entries (shifts 1..3); qrf: links whose successors are all loaded.
    Forecast(std::vector<QofEntry> qof, std::vector<QrfEntry> qrf, std::int32_t origin,
             std::int32_t today, int hourOfDay, KalenReader reader)
        : origin_(origin), today_(today), hour_(hourOfDay), reader_(std::move(reader))
    {
        r_.QOF = std::move(qof);
        r_.QRF = std::move(qrf);
        std::stable_sort(r_.QRF.begin(), r_.QRF.end(),
                         [](const QrfEntry& a, const QrfEntry& b) { return a.IDROD < b.IDROD; });
    }

    // One object serves one run: the forecast stays in r_, and a second run would start from it
    // instead of the prepared entries.
    Result run()
    {
        end_ = origin_ + 300;
        if (end_ < today_) end_ = today_ + 200;
        buildDays();
        for (QofEntry& m : r_.QOF) {
            bool successor = false;
            for (const QrfEntry& l : r_.QRF) successor = successor || l.IDCH == m.IDET;
            if (successor) continue;
            root(m);
            r_.H = std::max<std::int64_t>(r_.H, m.XKF);
            walk(m);
        }
        // A finish at midnight belongs to the day before: H = 48 gives origin_ + 1, as H = 40
        // does. With H = 0 factDate stays 0.
        if (r_.H != 0)
            r_.factDate = std::int32_t(r_.H / 24) + origin_ - 1 + (r_.H % 24 != 0 ? 1 : 0);
        r_.NOW = now_;
        r_.calendarEnd = end_;
        return r_;
    }

private:
    struct Day {
        std::int32_t DATS;
        std::uint8_t PRIZ;
    };

    // A calendar row outranks the weekday, so type 0 makes a Saturday a working day. Without a
    // row, d % 7 is 6 on Saturday and 0 on Sunday. now_ stays 0 when today_ lies outside the
    // table.
    void buildDays()
    {
        std::map<std::int32_t, std::uint8_t> kal;
        for (const KalenDay& k : reader_(origin_, end_)) kal[k.DAT] = k.TIP_DN;
        qm_.clear();
        now_ = 0;
        for (std::int32_t d = origin_; d <= end_; ++d) {
            auto it = kal.find(d);
            const int wd = d % 7;
            const bool off = it != kal.end() ? it->second != 0 : (wd == 6 || wd == 0);
            qm_.push_back({d, std::uint8_t(off ? 1 : 0)});
            if (d == today_) now_ = (d - origin_) * 24 + hour_;
        }
    }
    void grow()
    {
        end_ += 100;
        buildDays();
    }
    bool dayOff(std::int32_t date)
    {
        while (date > end_) grow();
        return qm_[std::size_t(date - origin_)].PRIZ == 1;
    }

    static int offset(const QofEntry& m) { return m.SMEN < 3 ? 8 : 0; }
    // Working hours left on the day of t. One shift ends at 16:00, more at midnight: t = 10 leaves
    // 6 or 14 hours, and t = 20 with one shift leaves 0.
    static std::int32_t left(std::int32_t t, const QofEntry& m)
    {
        std::int32_t l = 24 - t % 24;
        if (m.SMEN == 1) l -= 8;
        return l < 0 ? 0 : l;
    }
    // Holds t back until PLDATF, at the hour its shift begins. The test is against midnight, so a
    // t already within that day stays: with PLDATF two days after the origin and one shift, 40
    // becomes 56 but 50 is kept.
    std::int32_t delay(std::int32_t t, const QofEntry& m) const
    {
        if (m.PLDATF != 0 && (m.PLDATF - origin_) * 24 > t) return (m.PLDATF - origin_) * 24 + offset(m);
        return t;
    }
    // Moves t to an hour when work may start. With one shift, a Monday origin and no calendar
    // rows, Friday 17:00 (113) becomes Saturday 08:00, then Monday 08:00 (176); PVD 1 stops at the
    // Saturday.
    std::int32_t align(std::int32_t t, const QofEntry& m)
    {
        if (m.SMEN < 3 && t % 24 < 8)
            t = t / 24 * 24 + 8;
        else if (m.SMEN == 1 && t % 24 >= 16)
            t = (t / 24 + 1) * 24 + 8;
        if (m.PVD == 1) return t;
        std::int32_t d = origin_ + t / 24;
        if (!dayOff(d)) return t;
        do ++d; while (dayOff(d));
        return (d - origin_) * 24 + offset(m);
    }
    // Steps 2 and 3 of the finish rule, w already less the start day's hours.
    std::int32_t rest(Work w, std::int32_t t, const QofEntry& m)
    {
        const Work shift = Work(8 * m.SMEN) * kWorkPerHour;
        // Days off do not matter here, so whole shifts are divided out. From day 0 with one shift,
        // 20 hours give 72 + 4 + 8 = 84, day 3 at 12:00; 16 hours leave no remainder and end at 72
        // - 8 = 64, day 2 at 16:00.
        if (m.PVD == 1) {
            std::int32_t end = (t / 24 + 1) * 24 + std::int32_t(w / shift) * 24;
            const Work r = w % shift;
            if (r != 0) end += std::int32_t(r / kWorkPerHour) + offset(m);
            else if (m.SMEN == 1) end -= 8;
            return end;
        }
        for (std::int32_t d = origin_ + t / 24 + 1;; ++d) {
            if (dayOff(d)) continue;
            // Strictly greater, so that a last full shift ends on its own day instead of at the
            // start of the next working one.
            if (w > shift) {
                w -= shift;
                continue;
            }
            return (d - origin_) * 24 + std::int32_t(w / kWorkPerHour) + offset(m);
        }
    }
    std::int32_t finish(Work w, std::int32_t t, const QofEntry& m)
    {
        const Work l = Work(left(t, m)) * kWorkPerHour;
        if (w <= l) return t + std::int32_t(w / kWorkPerHour);
        return rest(w - l, t, m);
    }

    // The cases in order: finished, planned to start after today_, under way, due but not started.
    // In the last, 8 hours with one shift at t = 9 use 7 hours today and 1 tomorrow: XKF = 33 if
    // both are working days.
    void root(QofEntry& m)
    {
        if (m.DATF != 0) {
            if (m.DATF <= origin_) {
                m.XPF = m.XP;
                m.XKF = m.XK;
                return;
            }
            m.XKF = (m.DATF - origin_) * 24 + m.TIMF;
            m.XPF = m.XKF - (m.XK - m.XP);
            if (m.XPF == 0) {
                m.XPF = m.XP;
                m.XKF = m.XK;
            }
        } else if (m.DATN > today_) {
            m.XPF = m.XP;
            const std::int32_t t = delay(m.XPF, m);
            m.XKF = m.XK;
            if (t != m.XPF) {
                m.XPF = t;
                m.XKF = m.XPF + m.XK - m.XP;
            }
        } else if (m.PROC != 0) {
            const std::int32_t t = delay(now_, m);
            m.XPR = t;
            const Work w = m.TRUD * (100 - m.PROC);
            const std::int32_t l = left(t, m);
            // Remaining work that fits into the day ends with the working day, not at its exact
            // hour: with one shift, 4 hours left at t = 9 give 16, not 13.
            if (w <= Work(l) * kWorkPerHour) m.XKF = t + l;
            else m.XKF = rest(w - Work(l) * kWorkPerHour, t, m);
            m.XPF = t - (m.XK - m.XP) * m.PROC / 100;
            if (m.XPF < 0) m.XPF = 0;
        } else {
            const std::int32_t t = align(delay(now_, m), m);
            m.XPF = t;
            m.XKF = finish(m.TRUD * 100, t, m);
        }
    }

    // Takes the forecast finish e of one predecessor and tells whether the forecast changed. The
    // finish of an unfinished module only grows, so an earlier predecessor visited afterwards
    // changes nothing. Its own planned start is not consulted.
    bool successor(QofEntry& m, std::int32_t e)
    {
        // The values are compared, not the assignments: the fallback to the plan may set the same
        // ones again, which must not queue the module once more.
        const QofEntry before = m;
        if (m.DATF != 0) {
            if (m.DATF <= origin_) {
                if (m.XKF < e) {
                    m.XKF = e;
                    m.XPF = e - (m.XK - m.XP);
                }
            } else {
                const std::int32_t e2 = (m.DATF - origin_) * 24 + m.TIMF;
                if (m.XKF < e2) {
                    m.XKF = e2;
                    m.XPF = m.XKF - m.XK + m.XP;
                    if (m.XPF <= 0) {
                        m.XPF = m.XP;
                        m.XKF = m.XK;
                    }
                }
            }
        } else {
            std::int32_t t = delay(e > now_ ? e : now_, m);
            if (m.PROC != 0) {
                const std::int32_t end = finish(m.TRUD * (100 - m.PROC), t, m);
                if (end > m.XKF) {
                    m.XPR = t;
                    // With less than an hour of work left the finish can equal t; the added hour
                    // keeps it later than t.
                    m.XKF = end == t ? end + 1 : end;
                    m.XPF = t - (m.XK - m.XP) * m.PROC / 100;
                    if (m.XPF < 0) m.XPF = 0;
                }
            } else {
                t = align(t, m);
                if (t > m.XPF) {
                    const std::int32_t end = finish(m.TRUD * 100, t, m);
                    if (end > m.XKF) {
                        m.XPF = t;
                        m.XKF = end;
                    }
                }
            }
        }
        return m.XPF != before.XPF || m.XPR != before.XPR || m.XKF != before.XKF;
    }

    QofEntry* get(std::int32_t id)
    {
        for (QofEntry& m : r_.QOF)
            if (m.IDET == id) return &m;
        return nullptr;
    }

    // q1 grows while it is read, hence the index and the copied pair. A changed module is queued
    // again with its new finish, so its successors are checked against it. The links must hold no
    // cycle, or the finishes could grow without end.
    void walk(const QofEntry& rootEntry)
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> q1{{rootEntry.XKF, rootEntry.IDET}};
        for (std::size_t k = 0; k < q1.size(); ++k) {
            const auto [e, p] = q1[k];
            for (const QrfEntry& l : r_.QRF) {
                if (l.IDROD != p) continue;
                QofEntry* m = get(l.IDCH);
                if (!m || !successor(*m, e)) continue;
                q1.push_back({m->XKF, m->IDET});
                r_.H = std::max<std::int64_t>(r_.H, m->XKF);
            }
        }
    }

    std::int32_t origin_, today_;
    int hour_;
    KalenReader reader_;
    std::int32_t end_ = 0, now_ = 0;
    std::vector<Day> qm_;
    Result r_;
};

// The chains by the same plain means: sorted copies of the queues and linear look-ups.
inline std::vector<std::int32_t> latestPredecessors(const Result& r, std::int32_t m,
                                                    const std::vector<QrfEntry>& byChild)
{
    // Holds the predecessors with the greatest finish so far: finishes 40, 64, 64 leave the two
    // with 64. Those finishing before NOW are passed over.
    std::vector<std::pair<std::int32_t, std::int32_t>> q1;
    for (const QrfEntry& l : byChild) {
        if (l.IDCH != m) continue;
        const QofEntry* p = nullptr;
        for (const QofEntry& e : r.QOF)
            if (e.IDET == l.IDROD) p = &e;
        if (!p || p->XKF < r.NOW) continue;
        if (!q1.empty() && p->XKF > q1.front().first) q1.clear();
        if (q1.empty() || p->XKF == q1.front().first) q1.push_back({p->XKF, p->IDET});
    }
    std::vector<std::int32_t> ids;
    for (auto& e : q1) ids.push_back(e.second);
    return ids;
}

inline std::vector<std::int32_t> traceChain(const Result& r, std::int32_t z)
{
    std::vector<QrfEntry> byChild = r.QRF;
    // Stable, so the predecessors of one module stay in IDROD order. Among equal finishes this
    // order affects which module ends the trace, and chainList identifies the chain by that one.
    std::stable_sort(byChild.begin(), byChild.end(),
                     [](const QrfEntry& a, const QrfEntry& b) { return a.IDCH < b.IDCH; });
    std::vector<std::int32_t> trace{z};
    for (std::size_t k = 0; k < trace.size(); ++k)
        for (std::int32_t p : latestPredecessors(r, trace[k], byChild))
            if (std::find(trace.begin(), trace.end(), p) == trace.end()) trace.push_back(p);
    return trace;
}

inline std::vector<ChainEntry> chainList(const Result& r)
{
    std::vector<QofEntry> sorted = r.QOF;
    // Latest finish first: when several final modules lead back to the same first module, the
    // chain is listed for the one that ends last.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QofEntry& a, const QofEntry& b) { return a.XKF > b.XKF; });
    std::vector<ChainEntry> q2;
    for (const QofEntry& z : sorted) {
        if (z.DATF != 0) continue;
        bool pred = false;
        for (const QrfEntry& l : r.QRF) pred = pred || l.IDROD == z.IDET;
        if (pred) continue;
        const std::int32_t first = traceChain(r, z.IDET).back();
        bool seen = false;
        for (const ChainEntry& c : q2) seen = seen || c.IDO2 == first;
        if (seen) continue;
        for (const QofEntry& f : r.QOF)
            if (f.IDET == first) q2.push_back({std::int32_t(q2.size() + 1), f.NAIM, first, z.IDET});
    }
    return q2;
}

// NOM counts from the chain's end, so falling NOM puts its start on top: the trace 5, 3, 1 gives
// the rows 1, 3, 5 with NOM 3, 2, 1.
inline std::vector<ChainRow> chainRows(const Result& r, const ChainEntry& c)
{
    std::vector<ChainRow> q4;
    const auto trace = traceChain(r, c.IDOROD);
    for (std::size_t i = 0; i < trace.size(); ++i) q4.push_back({trace[i], std::int16_t(i + 1)});
    std::sort(q4.begin(), q4.end(), [](const ChainRow& a, const ChainRow& b) { return a.NOM > b.NOM; });
    return q4;
}

}  // namespace reference

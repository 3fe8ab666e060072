// The forecast arithmetic on an hourly axis from 00:00 of the origin: the time rules of a
// module's shifts, the four cases of a root, the breadth-first propagation along the
// critical links (one work list per root) and the completion date.
#include "production/Schedule.h"

#include <algorithm>

namespace production {

namespace {

// Hour arithmetic for one module: t / 24 is the day index from the origin, t % 24 the hour of the
// day. One shift works from 8 to 16, two from 8 to 24, three from 0 to 24.
struct Rules {
    WorkCalendar& cal;
    std::int32_t origin;

    static int startOffset(const QofEntry& m) { return m.SMEN < 3 ? 8 : 0; }

    // Hours of the working day left from t; never negative (a one-shift module at 17:00
    // has none left, not minus one).
    static std::int32_t hoursLeft(std::int32_t t, const QofEntry& m)
    {
        // At t = 34 (10:00 on day 1) one shift has 24 - 10 - 8 = 6 hours left and two shifts have
        // 14.
        std::int32_t l = 24 - t % 24 - (m.SMEN == 1 ? 8 : 0);
        return std::max<std::int32_t>(l, 0);
    }

    std::int32_t stopDelay(std::int32_t t, const QofEntry& m) const
    {
        // A removal date whose midnight is not after t changes nothing. With origin 100, PLDATF
        // 103 and t = 50, that midnight is hour 72, so a one-shift module waits until 80.
        if (m.PLDATF != 0 && (m.PLDATF - origin) * 24 > t)
            t = (m.PLDATF - origin) * 24 + startOffset(m);
        return t;
    }

    std::int32_t align(std::int32_t t, const QofEntry& m) const
    {
        if (m.SMEN < 3 && t % 24 < 8)
            t = t / 24 * 24 + 8;
        else if (m.SMEN == 1 && t % 24 >= 16)
            t = (t / 24 + 1) * 24 + 8;
        // Tested after the hour was corrected, since moving to the next morning can land on a day
        // off: for one shift t = 41 first becomes 56, and day 2 is the one looked up.
        if (m.PVD != 1) {
            const auto day = static_cast<std::size_t>(t / 24);
            if (cal.isDayOff(day))
                t = static_cast<std::int32_t>(cal.nthWorkingDay(day + 1, 1)) * 24 +
                    startOffset(m);
        }
        return t;
    }

    // The finish rule from its second step: w (> 0) is what is left after the start day.
    std::int32_t finishAfterDay(Work w, std::int32_t t, const QofEntry& m) const
    {
        const Work day = 8 * m.SMEN * kWorkPerHour;
        if (m.PVD == 1) {
            // One shift, t = 32 and 16 hours in w: 48 + 2 * 24 = 96, and as nothing remains 8
            // comes off, giving 88, which is 16:00 on day 3 instead of midnight.
            std::int32_t end = (t / 24 + 1) * 24 + static_cast<std::int32_t>(w / day) * 24;
            const Work r = w % day;
            if (r != 0)
                end += static_cast<std::int32_t>(r / kWorkPerHour) + startOffset(m);
            else if (m.SMEN == 1)
                end -= 8;
            return end;
        }
        // Every working day but the last takes a full day's work.
        const Work fullDays = (w - 1) / day;
        const Work rest = w - fullDays * day;
        const auto d = cal.nthWorkingDay(static_cast<std::size_t>(t / 24 + 1), fullDays + 1);
        return static_cast<std::int32_t>(d) * 24 +
               static_cast<std::int32_t>(rest / kWorkPerHour) + startOffset(m);
    }

    std::int32_t finish(Work w, std::int32_t t, const QofEntry& m) const
    {
        const Work left = Work{hoursLeft(t, m)} * kWorkPerHour;
        // A part of an hour is dropped, so work of less than one hour ends at t itself.
        if (w <= left) return t + static_cast<std::int32_t>(w / kWorkPerHour);
        return finishAfterDay(w - left, t, m);
    }
};

// Hundredths of an hour times a percentage give Work units: TRUD 1250 at 40 percent done leaves
// 1250 * 60 = 75000, or 7.5 hours.
Work remainingWork(const QofEntry& m) { return m.TRUD * (100 - m.PROC); }
Work wholeWork(const QofEntry& m) { return m.TRUD * 100; }
std::int32_t doneShare(const QofEntry& m) { return (m.XK - m.XP) * m.PROC / 100; }

class Forecast {
public:
    Forecast(Schedule& s, std::int32_t today) : s_(s), today_(today), rules_{s.QM, s.origin} {}

    void run()
    {
        for (std::size_t i = 0; i < s_.QOF.size(); ++i) {
            if (s_.isSuccessor[i]) continue;
            computeRoot(s_.QOF[i]);
            // The root's own end is recorded here because propagate raises H for successors only.
            s_.H = std::max<std::int64_t>(s_.H, s_.QOF[i].XKF);
            propagate(static_cast<int>(i));
        }
    }

private:
    void computeRoot(QofEntry& m)
    {
        const std::int32_t origin = s_.origin;
        if (m.DATF != 0) {  // A: finished
            if (m.DATF <= origin) {
                m.XPF = m.XP;
                m.XKF = m.XK;
            } else {
                m.XKF = (m.DATF - origin) * 24 + m.TIMF;
                // The actual end is fixed and the start is counted back by the planned length; a
                // start of exactly 0 falls back to the planned hours.
                m.XPF = m.XKF - (m.XK - m.XP);
                if (m.XPF == 0) {
                    m.XPF = m.XP;
                    m.XKF = m.XK;
                }
            }
        } else if (m.DATN > today_) {  // B: planned later; a root is computed only here
            m.XPF = rules_.stopDelay(m.XP, m);
            m.XKF = m.XPF + m.XK - m.XP;
        } else if (m.PROC != 0) {  // C: in progress
            const std::int32_t t = rules_.stopDelay(s_.NOW, m);
            m.XPR = t;
            const Work w = remainingWork(m);
            const std::int32_t left = Rules::hoursLeft(t, m);
            // A root whose remaining work fits into the day ends at the close of its shift, not
            // when the work runs out: one shift, t = 34 and 2 hours left give 40. computeSuccessor
            // takes the exact hour from finish.
            m.XKF = w <= Work{left} * kWorkPerHour
                        ? t + left
                        : rules_.finishAfterDay(w - Work{left} * kWorkPerHour, t, m);
            m.XPF = std::max(t - doneShare(m), 0);
        } else {  // D: not begun
            const std::int32_t t = rules_.align(rules_.stopDelay(s_.NOW, m), m);
            m.XPF = t;
            m.XKF = rules_.finish(wholeWork(m), t, m);
        }
    }

    // Answers whether the successor's entry changed.
    bool computeSuccessor(QofEntry& m, std::int32_t e)
    {
        const std::int32_t origin = s_.origin;
        // The old values are kept so that the return can tell a real change from a rewrite of the
        // same numbers; a false change would queue the module again.
        const std::int32_t xpf = m.XPF, xpr = m.XPR, xkf = m.XKF;
        if (m.DATF != 0) {
            if (m.DATF <= origin) {
                if (m.XKF < e) {
                    m.XKF = e;
                    m.XPF = e - (m.XK - m.XP);
                }
            } else {
                const std::int32_t e2 = (m.DATF - origin) * 24 + m.TIMF;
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
            // The start is the later of the predecessor's end and NOW, and only then is it held
            // back by a stop factor.
            std::int32_t t = rules_.stopDelay(std::max(e, s_.NOW), m);
            if (m.PROC != 0) {
                const std::int32_t end = rules_.finish(remainingWork(m), t, m);
                if (end > m.XKF) {
                    m.XPR = t;
                    // Less than an hour of work would end at t, so it is given one hour. A second
                    // visit with the same t then finds end below XKF and changes nothing.
                    m.XKF = end + (end == t ? 1 : 0);
                    m.XPF = std::max(t - doneShare(m), 0);
                }
            } else {
                t = rules_.align(t, m);
                if (t > m.XPF) {
                    const std::int32_t end = rules_.finish(wholeWork(m), t, m);
                    if (end > m.XKF) {
                        m.XPF = t;
                        m.XKF = end;
                    }
                }
            }
        }
        return m.XPF != xpf || m.XPR != xpr || m.XKF != xkf;
    }

    // A module is queued again whenever its entry changes, so where two paths meet, the later end
    // is carried on. This ends because the links have no cycle.
    void propagate(int root)
    {
        work_.clear();
        work_.push_back({s_.QOF[static_cast<std::size_t>(root)].XKF, root});
        for (std::size_t k = 0; k < work_.size(); ++k) {
            // Copied, not referenced, and walked by index, because push_back in the inner loop may
            // move the list's storage.
            const auto [e, p] = work_[k];
            const auto pi = static_cast<std::size_t>(p);
            for (int j = s_.outStart[pi]; j < s_.outStart[pi + 1]; ++j) {
                const int c = s_.outSucc[static_cast<std::size_t>(j)];
                QofEntry& m = s_.QOF[static_cast<std::size_t>(c)];
                if (!computeSuccessor(m, e)) continue;
                work_.push_back({m.XKF, c});
                s_.H = std::max<std::int64_t>(s_.H, m.XKF);
            }
        }
    }

    Schedule& s_;
    std::int32_t today_;
    Rules rules_;
    std::vector<std::pair<std::int32_t, int>> work_;  // Q1: (forecast end, module)
};

}  // namespace

// The entries' forecast fields are not cleared here, and successors are compared with what they
// hold, so QOF should come freshly loaded.
void computeForecast(Schedule& s, std::int32_t today, int hourOfDay, KalenReader reader)
{
    s.H = 0;
    s.factDate = 0;
    s.QM.build(s.origin, today, hourOfDay, std::move(reader));
    s.NOW = s.QM.now();
    if (s.origin == 0) return;
    Forecast(s, today).run();
    // An end exactly at midnight belongs to the day before: with origin 100, H = 48 gives 101 and
    // H = 50 gives 102.
    if (s.H > 0)
        s.factDate = static_cast<std::int32_t>(s.H / 24 + s.origin - 1 + (s.H % 24 != 0 ? 1 : 0));
}

}  // namespace production

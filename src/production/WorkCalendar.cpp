// The forecast's day table: built once per computation, grown by appending.
#include "production/WorkCalendar.h"

#include <algorithm>

namespace production {

namespace {
bool weekend(std::int32_t date)
{
    // A remainder takes the sign of the dividend, so 7 is added for dates below zero: -1 % 7 is
    // -1, which becomes 6. Remainders 6 and 0 are the two days off of the standard week.
    const int wd = ((date % 7) + 7) % 7;
    return wd == 6 || wd == 0;
}
}  // namespace

void WorkCalendar::build(std::int32_t origin, std::int32_t today, int hourOfDay,
                         KalenReader reader)
{
    // Kept beyond this call, because later growth reads KALEN through it.
    reader_ = std::move(reader);
    origin_ = origin;
    end_ = 0;
    now_ = 0;
    reads_ = 0;
    off_.clear();
    // The leading 0 keeps this vector one entry longer than off_, also when the table is empty.
    workingBefore_.assign(1, 0);
    if (origin == 0) return;
    std::int32_t last = origin + kFirstSpan;
    // With origin 1000 and today 1250 the table ends at 1300; with today 1400 it ends at 1600.
    if (last < today) last = today + kPastToday;
    append(origin, last);
    if (today >= origin && today <= end_) now_ = (today - origin) * 24 + hourOfDay;
}

// Index i must stay the date origin_ + i, so `from` has to be the origin on an empty table and
// end_ + 1 afterwards.
void WorkCalendar::append(std::int32_t from, std::int32_t to)
{
    std::vector<KalenDay> rows;
    if (reader_) rows = reader_(from, to);
    ++reads_;
    const std::size_t base = off_.size();
    const std::size_t count = static_cast<std::size_t>(to - from + 1);
    off_.resize(base + count);
    for (std::size_t i = 0; i < count; ++i)
        off_[base + i] = weekend(from + static_cast<std::int32_t>(i)) ? 1 : 0;
    // The rows come after the standard week so that they override it: a zero TIP_DN turns a
    // weekend into a working day. Of two rows for one date the later wins.
    for (const KalenDay& r : rows) {
        if (r.DAT < from || r.DAT > to) continue;
        off_[base + static_cast<std::size_t>(r.DAT - from)] = r.TIP_DN != 0 ? 1 : 0;
    }
    workingBefore_.resize(off_.size() + 1);
    for (std::size_t i = base; i < off_.size(); ++i)
        workingBefore_[i + 1] = workingBefore_[i] + (off_[i] ? 0 : 1);
    end_ = to;
}

void WorkCalendar::growByStep()
{
    append(end_ + 1, end_ + kGrowStep);
}

void WorkCalendar::growToCover(std::size_t n)
{
    if (origin_ == 0) return;
    if (n < off_.size()) return;
    // Whole 100-day steps, read at once.
    const std::size_t missing = n + 1 - off_.size();
    // Rounded up: with 301 entries and n = 450, 150 are missing, which makes two steps and 200 new
    // days.
    const std::size_t steps = (missing + kGrowStep - 1) / kGrowStep;
    append(end_ + 1, end_ + static_cast<std::int32_t>(steps) * kGrowStep);
}

bool WorkCalendar::isDayOff(std::size_t n)
{
    growToCover(n);
    return n < off_.size() && off_[n] != 0;
}

std::size_t WorkCalendar::nthWorkingDay(std::size_t from, std::int64_t k)
{
    growToCover(from);
    // Marks 0,0,1,1,0 give workingBefore_ 0,1,2,2,2,3. For from = 1 and k = 2 the target is 1 + 2
    // = 3, first met at position 5, so the answer is index 4.
    const std::int64_t target = workingBefore_[from] + k;
    // KALEN is finite, so the standard week beyond its last row always brings more days.
    while (workingBefore_.back() < target) growByStep();
    // First entry i >= from with workingBefore_[i + 1] == target.
    auto it = std::lower_bound(workingBefore_.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                               workingBefore_.end(), target);
    return static_cast<std::size_t>(it - workingBefore_.begin()) - 1;
}

bool WorkCalendar::holds(std::int32_t date) const
{
    return origin_ != 0 && date >= origin_ && date <= end_;
}

bool WorkCalendar::isDayOffDate(std::int32_t date) const
{
    return holds(date) && off_[static_cast<std::size_t>(date - origin_)] != 0;
}

}  // namespace production

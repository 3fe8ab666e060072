// The critical chains of a computed schedule: each traced backwards from an unfinished
// module that precedes no other, following at every step the predecessors that end
// latest (and not before NOW). The chain list heads each first module once.
#include "production/Schedule.h"

#include <algorithm>

namespace production {

namespace {

// Scratch of the traces of one build: a trace stamp per module instead of a fresh set.
struct Tracer {
    explicit Tracer(const Schedule& s) : s(s), stamp(s.QOF.size(), 0) {}
    const Schedule& s;
    std::vector<std::uint32_t> stamp;
    std::uint32_t current = 0;
    std::vector<int> order, latest;
};

// Breadth-first trace from the end module z; calls onAppend for every module appended
// behind it (positions in QOF). Answers the position of the last appended (z when none).
template <typename OnAppend>
int trace(Tracer& tr, int z, OnAppend onAppend)
{
    const Schedule& s = tr.s;
    auto& order = tr.order;
    auto& latest = tr.latest;
    const std::uint32_t mark = ++tr.current;
    order.assign(1, z);
    tr.stamp[static_cast<std::size_t>(z)] = mark;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const auto m = static_cast<std::size_t>(order[k]);
        latest.clear();
        std::int32_t best = 0;
        for (int j = s.inStart[m]; j < s.inStart[m + 1]; ++j) {
            const int p = s.inPred[static_cast<std::size_t>(j)];
            const std::int32_t end = s.QOF[static_cast<std::size_t>(p)].XKF;
            if (end < s.NOW) continue;
            if (latest.empty() || end > best) {
                latest.assign(1, p);
                best = end;
            } else if (end == best) {
                latest.push_back(p);
            }
        }
        for (int p : latest) {
            if (tr.stamp[static_cast<std::size_t>(p)] == mark) continue;
            tr.stamp[static_cast<std::size_t>(p)] = mark;
            order.push_back(p);
            onAppend(p);
        }
    }
    return order.back();
}

}  // namespace

std::vector<ChainEntry> buildChainList(const Schedule& s)
{
    std::vector<int> byEnd(s.QOF.size());
    for (std::size_t i = 0; i < byEnd.size(); ++i) byEnd[i] = static_cast<int>(i);
    std::stable_sort(byEnd.begin(), byEnd.end(), [&](int a, int b) {
        return s.QOF[static_cast<std::size_t>(a)].XKF > s.QOF[static_cast<std::size_t>(b)].XKF;
    });
    Tracer tr(s);
    std::vector<ChainEntry> list;
    std::vector<std::uint8_t> listed(s.QOF.size(), 0);
    for (int z : byEnd) {
        const auto zi = static_cast<std::size_t>(z);
        if (s.QOF[zi].DATF != 0 || s.outStart[zi] != s.outStart[zi + 1]) continue;
        const auto first = static_cast<std::size_t>(trace(tr, z, [](int) {}));
        if (listed[first]) continue;
        listed[first] = 1;
        list.push_back({static_cast<std::int32_t>(list.size() + 1), s.QOF[first].NAIM,
                        s.QOF[first].IDET, s.QOF[zi].IDET});
    }
    return list;
}

std::vector<ChainRow> buildChainRows(const Schedule& s, const ChainEntry& chain)
{
    std::vector<ChainRow> rows{{chain.IDOROD, 1}};
    const int z = s.indexOf(chain.IDOROD);
    if (z >= 0) {
        Tracer tr(s);
        trace(tr, z, [&](int p) {
            rows.push_back({s.QOF[static_cast<std::size_t>(p)].IDET,
                            static_cast<std::int16_t>(rows.size() + 1)});
        });
    }
    std::reverse(rows.begin(), rows.end());  // appended in rising NOM: now highest first
    return rows;
}

}  // namespace production

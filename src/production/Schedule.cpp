// Preparing the loaded queues for the arithmetic: link checks, shift counts, lookups and
// the cycle guard (a cycle of critical links would make the propagation endless).
#include "production/Schedule.h"

#include <algorithm>

namespace production {

// Answers from byId alone, so it holds only while byId matches the current QOF; adding, removing
// or reordering modules makes the positions stale.
int Schedule::indexOf(std::int32_t id) const
{
    auto it = byId.find(id);
    return it == byId.end() ? -1 : it->second;
}

// The pointer refers into QOF itself and becomes invalid when that vector reallocates or is
// replaced.
const QofEntry* Schedule::find(std::int32_t id) const
{
    const int i = indexOf(id);
    return i < 0 ? nullptr : &QOF[static_cast<std::size_t>(i)];
}

namespace {

// Stores the links as flat arrays: the successors of position i lie in outSucc from outStart[i] up
// to, but not including, outStart[i + 1]; inPred works the same way. The successor's position is
// used as an index without a check, so links with an unloaded IDCH must be gone before the call.
void buildLookups(Schedule& s)
{
    const std::size_t n = s.QOF.size();
    s.byId.clear();
    s.byId.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) s.byId.emplace(s.QOF[i].IDET, static_cast<int>(i));

    s.isSuccessor.assign(n, 0);
    s.outStart.assign(n + 1, 0);
    s.inStart.assign(n + 1, 0);
    std::vector<int> pred(s.QRF.size()), succ(s.QRF.size());
    for (std::size_t k = 0; k < s.QRF.size(); ++k) {
        pred[k] = s.indexOf(s.QRF[k].IDROD);
        succ[k] = s.indexOf(s.QRF[k].IDCH);
        // Set before the predecessor is tested: a module whose predecessor is not loaded still
        // counts as a successor, and so not as a root, although that link gets no place in the
        // arrays.
        s.isSuccessor[static_cast<std::size_t>(succ[k])] = 1;
        if (pred[k] >= 0) {
            ++s.outStart[static_cast<std::size_t>(pred[k]) + 1];
            ++s.inStart[static_cast<std::size_t>(succ[k]) + 1];
        }
    }
    // The counts were put one slot ahead, so running sums turn them into start offsets: link
    // counts 2, 0, 1 give outStart 0, 2, 2, 3.
    for (std::size_t i = 0; i < n; ++i) {
        s.outStart[i + 1] += s.outStart[i];
        s.inStart[i + 1] += s.inStart[i];
    }
    s.outSucc.assign(static_cast<std::size_t>(s.outStart[n]), 0);
    s.inPred.assign(static_cast<std::size_t>(s.inStart[n]), 0);
    // Separate write cursors, because outStart and inStart must keep their offsets for the
    // readers.
    std::vector<int> outFill(s.outStart.begin(), s.outStart.end() - 1);
    std::vector<int> inFill(s.inStart.begin(), s.inStart.end() - 1);
    for (std::size_t k = 0; k < s.QRF.size(); ++k) {
        if (pred[k] < 0) continue;
        s.outSucc[static_cast<std::size_t>(outFill[static_cast<std::size_t>(pred[k])]++)] = succ[k];
        s.inPred[static_cast<std::size_t>(inFill[static_cast<std::size_t>(succ[k])]++)] = pred[k];
    }
}

// Depth-first search with an explicit stack; answers the modules of the first cycle met.
std::vector<std::int32_t> findCycle(const Schedule& s)
{
    const std::size_t n = s.QOF.size();
    enum : std::uint8_t { White, Grey, Black };
    std::vector<std::uint8_t> colour(n, White);
    std::vector<std::pair<int, int>> stack;  // (module, next out-link offset)
    for (std::size_t root = 0; root < n; ++root) {
        if (colour[root] != White) continue;
        stack.push_back({static_cast<int>(root), s.outStart[root]});
        colour[root] = Grey;
        while (!stack.empty()) {
            auto& [v, next] = stack.back();
            if (next == s.outStart[static_cast<std::size_t>(v) + 1]) {
                colour[static_cast<std::size_t>(v)] = Black;
                stack.pop_back();
                continue;
            }
            // w is copied and next is advanced before the push below, which may move the stack's
            // storage and leave v and next dangling.
            const int w = s.outSucc[static_cast<std::size_t>(next++)];
            // Grey marks the modules on the current path, so the stack from w to its top is the
            // cycle: path 5, 7, 9 with a link from 9 to 7 answers 7, 9.
            if (colour[static_cast<std::size_t>(w)] == Grey) {
                std::vector<std::int32_t> cycle;
                auto from = std::find_if(stack.begin(), stack.end(),
                                         [w](const auto& e) { return e.first == w; });
                for (auto it = from; it != stack.end(); ++it)
                    cycle.push_back(s.QOF[static_cast<std::size_t>(it->first)].IDET);
                return cycle;
            }
            if (colour[static_cast<std::size_t>(w)] == White) {
                colour[static_cast<std::size_t>(w)] = Grey;
                stack.push_back({w, s.outStart[static_cast<std::size_t>(w)]});
            }
        }
    }
    return {};
}

}  // namespace

ScheduleIssues prepareSchedule(Schedule& s)
{
    ScheduleIssues issues;
    for (QofEntry& m : s.QOF) {
        if (m.SMEN >= 1 && m.SMEN <= 3) continue;
        m.SMEN = m.SMEN == 0 ? 1 : 3;
        issues.shiftsCorrected.push_back(m.IDET);
    }
    // The link check below goes through indexOf and needs byId now, before buildLookups runs. If
    // an IDET occurs twice, emplace keeps the first position.
    s.byId.clear();
    for (std::size_t i = 0; i < s.QOF.size(); ++i)
        s.byId.emplace(s.QOF[i].IDET, static_cast<int>(i));
    std::vector<QrfEntry> kept;
    kept.reserve(s.QRF.size());
    for (const QrfEntry& l : s.QRF) {
        if (s.indexOf(l.IDCH) < 0)
            issues.unloadedSuccessors.push_back(l);
        else
            kept.push_back(l);
    }
    // Stability keeps the links of one predecessor in the order they were read, which is also the
    // order the propagation visits them in.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const QrfEntry& a, const QrfEntry& b) { return a.IDROD < b.IDROD; });
    s.QRF = std::move(kept);
    buildLookups(s);
    issues.cycle = findCycle(s);
    return issues;
}

}  // namespace production

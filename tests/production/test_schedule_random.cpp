// Random small plants: the forecast, the chain list and every chain's rows must equal the
// plain reference implementation of the same rules, seed after seed.
#include "ScheduleFixture.h"
#include "ScheduleReference.h"

#include <gtest/gtest.h>

#include <random>

using namespace fixture;

namespace {

// A seed is turned into a small plant of modules, plans, day types and forward links, which is
// then computed twice: by the production code and by the reference implementation. The results are
// compared in the order they build on each other: fact date and current hour, each module's
// forecast, the chain list, then the rows of each chain. Every assertion prints the seed, and
// passing that seed to the generator again rebuilds the failing plant.
Plant randomPlant(std::uint32_t seed)
{
    std::mt19937 rng(seed);
    // Both bounds are inclusive. All draws share one generator, so adding, removing or moving a
    // pick changes every later value, and a seed noted earlier then gives another plant.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Plant p;
    p.today = p.origin + pick(-3, 20);
    p.hour = pick(0, 23);
    // About one day in ten gets its own type, which may repeat the weekly rule or overturn it.
    for (int d = 0; d < 60; ++d)
        if (pick(0, 9) == 0) p.kalen[p.origin + d] = static_cast<std::uint8_t>(pick(0, 1));
    const int n = pick(1, 25);
    for (int i = 1; i <= n; ++i) {
        // Ids run 3, 6, 9 up to 75, so an id can't pass for an index. Work runs from 0 to 200
        // hours in steps of 0.05.
        QofEntry& m = p.module(i * 3, pick(0, 4000) / 20.0, pick(1, 3));
        const int startDay = pick(-5, 25);
        p.plan(m, startDay, pick(0, 23), startDay + pick(0, 6), pick(0, 23));
        m.PVD = pick(0, 4) == 0;
        if (pick(0, 3) == 0) m.PROC = static_cast<std::uint8_t>(pick(1, 99));
        if (pick(0, 5) == 0) {
            m.DATF = p.origin + pick(-4, 15);
            m.TIMF = static_cast<std::uint8_t>(pick(0, 23));
        }
        // Up to 400 days lies past the 300 days first loaded, so some plants make the calendar
        // grow.
        if (pick(0, 5) == 0) m.PLDATF = p.origin + pick(-5, 400);
    }
    // Links only forward in id: no cycle. Some come from modules that were not loaded.
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (pick(0, 99) < 15) p.link(i * 3, j * 3);
    // 1000 is above the highest id, 75, so this predecessor is never among the modules.
    if (pick(0, 3) == 0) p.link(1000, pick(1, n) * 3);
    return p;
}

class RandomPlants : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomPlants, EqualTheReference)
{
    for (std::uint32_t k = 0; k < 50; ++k) {
        // k stays below 1000, so no two parameters share a seed: parameter 1 covers 1000 to 1049,
        // parameter 20 covers 20000 to 20049.
        const std::uint32_t seed = GetParam() * 1000 + k;
        Plant p = randomPlant(seed);
        const Schedule s = p.compute();
        reference::Result r = reference::Forecast(p.QOF, p.QRF, p.origin,
                                                  p.today, p.hour, p.reader())
                                  .run();
        ASSERT_EQ(s.factDate, r.factDate) << "seed " << seed;
        ASSERT_EQ(s.NOW, r.NOW) << "seed " << seed;
        // Modules are matched by id, so their order in the schedule is not compared.
        for (const QofEntry& want : r.QOF) {
            const QofEntry& got = entry(s, want.IDET);
            ASSERT_EQ(got.XPF, want.XPF) << "seed " << seed << " module " << want.IDET;
            ASSERT_EQ(got.XPR, want.XPR) << "seed " << seed << " module " << want.IDET;
            ASSERT_EQ(got.XKF, want.XKF) << "seed " << seed << " module " << want.IDET;
        }
        const auto list = buildChainList(s);
        const auto wantList = reference::chainList(r);
        // Sizes are asserted first because the loop indexes both lists with the same i.
        ASSERT_EQ(list.size(), wantList.size()) << "seed " << seed;
        for (std::size_t i = 0; i < list.size(); ++i) {
            ASSERT_EQ(list[i].IDO2, wantList[i].IDO2) << "seed " << seed;
            ASSERT_EQ(list[i].IDOROD, wantList[i].IDOROD) << "seed " << seed;
            const auto rows = buildChainRows(s, list[i]);
            const auto wantRows = reference::chainRows(r, wantList[i]);
            ASSERT_EQ(rows.size(), wantRows.size()) << "seed " << seed;
            for (std::size_t j = 0; j < rows.size(); ++j) {
                ASSERT_EQ(rows[j].IDO4, wantRows[j].IDO4) << "seed " << seed;
                ASSERT_EQ(rows[j].NOM, wantRows[j].NOM) << "seed " << seed;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlants, ::testing::Range(1u, 21u));

}  // namespace

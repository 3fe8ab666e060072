// Building the classifier tree: N classes of N operations each. KLASS_TP is opened through the
// headless driver and its tree built again ten times by switching the mode away and back (the
// driver waits for each switch to be handled; the rework mode's tree is two rows); against it, in the same run, the same per-entry statements bare through the
// Firebird API: the first level, then the children of every entry. Goals: within 1.5x of the
// bare work, and the 100 x 100 build at most 4.4 times the 50 x 50 one.
// Run: build/bench/bench_klass_tp
#include "refbooks/KLASS_TP.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "support/TestDb.h"

#include "BareDb.h"
#include "Measure.h"

#include <cstdio>
#include <string>
#include <vector>

using bench::Clock;
using bench::micros;
using bench::must;

namespace {

constexpr int kRegains = 10;

// The bare build: the first level by code, then each entry's children, depth first.
int bareBuild(bench::BareDb& db)
{
    auto top = db.prepare("SELECT ID_SPR, KOD_SPR, S_NAME, L_NAME FROM SPRAV WHERE PRIZ_SPR = 1 AND "
                          "ID_SPAR IS NULL AND KLASS_SPR IS NULL ORDER BY KOD_SPR ASC");
    auto kids = db.prepare("SELECT ID_SPR, KOD_SPR, S_NAME, L_NAME FROM SPRAV WHERE ID_SPAR = ? "
                           "ORDER BY KOD_SPR ASC");
    std::vector<std::int64_t> walk;
    std::vector<std::string> texts;
    top->run([&](const bench::BareQuery& r) {
        walk.push_back(r.integer(0));
        texts.push_back(r.text(2));
    });
    int entries = 0;
    while (!walk.empty()) {
        const std::int64_t id = walk.back();
        walk.pop_back();
        ++entries;
        kids->bind(0, static_cast<int>(id));
        kids->run([&](const bench::BareQuery& r) {
            walk.push_back(r.integer(0));
            texts.push_back(r.text(2));
        });
    }
    return entries;
}

// Classes from..n-1 of n operations each (ids 1,000,000 up), besides the demo's classifier.
void fill(int fromClass, int n)
{
    must("EXECUTE BLOCK (A INTEGER = ?, N INTEGER = ?) AS DECLARE C INTEGER; DECLARE O INTEGER; BEGIN "
         "C = A; WHILE (C < N) DO BEGIN "
         "INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (1000000 + :C * 1000, 1, 100 + :C, "
         "'Класс ' || :C); O = 0; WHILE (O < N) DO BEGIN "
         "INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, KOD_SPR, S_NAME) VALUES (1000000 + :C * 1000 + 1 + :O, "
         "1, 1000000 + :C * 1000, (100 + :C) * 100 + :O, 'Операция ' || :O); O = O + 1; END "
         "C = C + 1; END END",
         {fromClass, n});
    rt::Session::release();
}

struct Timing {
    double tree = 0, bare = 0;  // microseconds per build
};

Timing measure(const std::string& path)
{
    Timing t;
    rt::headless::Driver ui(std::chrono::seconds(120));
    glo::IDSOTR = 1;
    auto a = Clock::now();
    int thread = rt::start([] {
        KLASS_TP();
        rt::Session::release();
    });
    auto w = ui.window("Классификатор ТП и операций").settle();
    const double open = micros(a, Clock::now());
    bench::BareDb bare(path);
    std::vector<double> tree, plain;
    for (int i = 0; i < kRegains; ++i) {
        auto s = Clock::now();
        w.press("?TIPD:2");
        w.press("?TIPD:1");
        auto m = Clock::now();
        bareBuild(bare);
        tree.push_back(micros(s, m));
        plain.push_back(micros(m, Clock::now()));
    }
    w.press("?Exit");
    rt::waitThreadEnd(thread, std::chrono::seconds(60));
    t.tree = bench::median(tree);
    t.bare = bench::median(plain);
    std::printf("  opened in %.1f ms; %d rows in the tree\n", open / 1000, w.rowCount("?RELTREE"));
    return t;
}

}  // namespace

int main()
{
    bench::oneCore();
    auto db = testsupport::TestDb::fromProject(true);
    if (!db.ok()) {
        std::fprintf(stderr, "%s\n", db.log().c_str());
        return 1;
    }
    fill(0, 50);
    std::printf("50 x 50:\n");
    const Timing small = measure(db.path());
    must("DELETE FROM SPRAV WHERE ID_SPR >= 1000000");
    rt::Session::release();
    fill(0, 100);
    std::printf("100 x 100:\n");
    const Timing big = measure(db.path());
    std::printf("us per build      tree      bare\n");
    std::printf("50 x 50       %9.0f %9.0f\n", small.tree, small.bare);
    std::printf("100 x 100     %9.0f %9.0f\n", big.tree, big.bare);
    std::printf("tree / bare (100 x 100): %.2fx (goal 1.50x)\n", big.tree / big.bare);
    std::printf("100 x 100 / 50 x 50 (tree): %.2fx (goal at most 4.40x)\n", big.tree / small.tree);
    return 0;
}

// Building the norming parameters tree: 5,000 kind-18 rows (500 top parameters, 4,450
// sub-parameters, 50 rows at depth 3) among 1,000,000 SPRAV rows, every branch expanded.
// PARAMNORM is opened through the headless driver and built again on each regained focus
// (another window takes the focus between two builds); against it, in the same run, one bare
// query reading the kind-18 rows through the Firebird API. Goal: within 2x of the bare read.
// Run: build/bench/bench_paramnorm
#include "refbooks/PARAMNORM.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"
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

constexpr int kBuilds = 20;
constexpr const char* kTree = "?Tree";

// Ids 2,000,000 up: 500 tops, each with 9 sub-parameters (the last 50 of them without their
// ninth), and one row at depth 3 under the first sub-parameter of each of the first 50 tops;
// then rows of another kind up to 1,000,000 in all.
void fill()
{
    must("EXECUTE BLOCK AS DECLARE T INTEGER = 0; DECLARE S INTEGER; DECLARE N INTEGER; BEGIN "
         "WHILE (T < 500) DO BEGIN "
         "INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, L_NAME, KOD_SPR) VALUES (2000000 + :T * 100, 18, "
         "'Параметр ' || LPAD(:T, 3, '0'), 0); "
         "N = IIF(T >= 450, 8, 9); S = 1; WHILE (S <= N) DO BEGIN "
         "INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, L_NAME, KOD_SPR) VALUES (2000000 + :T * 100 + :S, "
         "18, 2000000 + :T * 100, 'Подпараметр ' || LPAD(:T, 3, '0') || '.' || :S, 3); S = S + 1; END "
         "IF (T < 50) THEN INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, L_NAME, KOD_SPR) VALUES "
         "(2000000 + :T * 100 + 50, 18, 2000000 + :T * 100 + 1, 'Уточнение ' || LPAD(:T, 3, '0'), 3); "
         "T = T + 1; END END");
    must("EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN WHILE (I < N) DO BEGIN "
         "INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME) VALUES (3000000 + :I, 99, "
         "'R' || :I, 'Строка ' || :I); I = I + 1; END END",
         {rt::Value(1000000 - static_cast<int>(std::stoll(
                                   testsupport::TestDb::scalar("SELECT COUNT(*) FROM SPRAV"))))});
    rt::Session::release();
}

int bareRead(bench::BareDb& db)
{
    auto q = db.prepare("SELECT ID_SPR, ID_SPAR, L_NAME FROM SPRAV WHERE PRIZ_SPR = 18 ORDER BY L_NAME");
    std::vector<std::string> names;
    std::int64_t sum = 0;
    const int n = q->run([&](const bench::BareQuery& r) {
        sum += r.integer(0) + r.integer(1);
        names.push_back(r.text(2));
    });
    return sum > 0 ? n : 0;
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
    auto f = Clock::now();
    fill();
    std::printf("filled in %.1f s: %s SPRAV rows, %s of kind 18\n", micros(f, Clock::now()) / 1e6,
                testsupport::TestDb::scalar("SELECT COUNT(*) FROM SPRAV").c_str(),
                testsupport::TestDb::scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 18").c_str());
    rt::Session::release();

    rt::headless::Driver ui(std::chrono::seconds(120));
    glo::IDSOTR = 1;
    auto a = Clock::now();
    const int tree = rt::start([] {
        PARAMNORM();
        rt::Session::release();
    });
    auto w = ui.window("Параметры нормирования").settle();
    const double open = micros(a, Clock::now());
    // Every branch opened by the user, once.
    const auto rows = w.control(kTree).rows;
    int branches = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].expandable) {
            w.expand(kTree, static_cast<int>(i) + 1);
            ++branches;
        }
    const int other = rt::start([] {
        rt::Window o("Другое окно", {0, 0, 100, 40});
        o.open();
        while (o.accept()) {
        }
    });
    auto ow = ui.window("Другое окно").settle();

    bench::BareDb bare(db.path());
    std::vector<double> built, plain;
    int read = 0;
    for (int i = 0; i < kBuilds; ++i) {
        ow.activate();
        auto s = Clock::now();
        w.activate();
        auto m = Clock::now();
        read = bareRead(bare);
        built.push_back(micros(s, m));
        plain.push_back(micros(m, Clock::now()));
    }
    int shown = 0;
    for (const rt::ListRow& r : w.control(kTree).rows) shown += r.expanded ? 1 : 0;
    ow.close();
    w.press("?Close");
    rt::waitThreadEnd(other, std::chrono::seconds(60));
    rt::waitThreadEnd(tree, std::chrono::seconds(60));
    const double t = bench::median(built), b = bench::median(plain);
    std::printf("opened in %.1f ms; %zu entries, %d branches opened (%d rows expanded after the "
                "builds); the bare read %d rows\n",
                open / 1000, rows.size(), branches, shown, read);
    std::printf("ms per build: tree %.2f, bare read %.2f\n", t / 1000, b / 1000);
    std::printf("rebuild on focus / bare read: %.2fx (goal at most 2.00x)\n", t / b);
    return 0;
}

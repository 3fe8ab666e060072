// The provision of one part in the stock window: 100, 1,000 and 10,000 open requirements of
// work items spread over 50 aircraft, among 200,000 requirements of other parts, each part
// with 100 lots in five warehouses and issues from them. The window's computation (the main
// statement, the work items grouped and sorted, the stock under each board number and the
// issued quantity per row, the walk) is set against the same statement and per-row figures
// run bare through the Firebird API into plain structs, sorted alike.
// Goals: within 1.5x of bare, and t(10N) / (10 t(N)) at most 1.25x. One run:
// build/bench/bench_obespec_provision
#include "production/OBESPEC_p.h"
#include "runtime/db/Session.h"
#include "support/TestDb.h"

#include "BareDb.h"
#include "Measure.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using bench::Clock;
using bench::micros;
using bench::must;

namespace {

constexpr int kAircraft = 50;
constexpr int kRounds = 5;
const int kSizes[] = {100, 1000, 10000};
constexpr int kFirstPart = 500000;  // the measured parts: kFirstPart + 0, 1, 2
constexpr int kOtherParts = 2000;

struct BareRow {
    std::int64_t item = 0, date = 0, minutes = 0;
    std::string serial;
    double need = 0, issued = 0, aboard = 0;
};

// The bare statements, prepared once as the runtime's are.
struct Bare {
    explicit Bare(bench::BareDb& db)
        : main(db.prepare(obespec::kOpenRequirements)), stock(db.prepare("SELECT NAL FROM NAL_DSE(?, ?, ?, ?)")),
          issued(db.prepare("SELECT SUM(KOL_VYD) FROM RASXOD WHERE ID_UMS = ? AND ID_KTS = ? AND VYDKTO IS NOT NULL"))
    {
    }
    std::unique_ptr<bench::BareQuery> main, stock, issued;
};

// The same work bare: the statement into structs, grouped by work item, sorted, and the two
// figures of each row.
double bareProvision(Bare& b, std::int64_t part, std::int64_t until, std::size_t& rows)
{
    auto& main = b.main;
    auto& stock = b.stock;
    auto& issued = b.issued;
    const auto a = Clock::now();
    std::vector<BareRow> out;
    std::map<std::int64_t, std::size_t> at;
    main->bind(0, until);
    main->bind(1, until);
    main->bind(2, part);
    main->run([&](const bench::BareQuery& r) {
        const std::int64_t item = r.integer(3);
        if (auto it = at.find(item); it != at.end()) {
            out[it->second].need += r.number(4);
            return;
        }
        at.emplace(item, out.size());
        out.push_back({item, r.integer(7), r.integer(5), r.text(8), r.number(4), 0, 0});
    });
    std::stable_sort(out.begin(), out.end(), [](const BareRow& x, const BareRow& y) {
        return x.date != y.date ? x.date < y.date : x.minutes < y.minutes;
    });
    for (BareRow& r : out) {
        stock->bind(0, part);
        stock->bind(1, "0");
        stock->bind(2, static_cast<std::int64_t>(std::stoll(r.serial)));
        stock->bind(3, 0);
        stock->first([&](const bench::BareQuery& q) { r.aboard = q.number(0); });
        issued->bind(0, r.item);
        issued->bind(1, part);
        issued->first([&](const bench::BareQuery& q) { r.issued = q.number(0); });
    }
    rows = out.size();
    return micros(a, Clock::now());
}

}  // namespace

int main()
{
    auto db = testsupport::TestDb::fromProject(false);
    if (!db.ok()) {
        std::fprintf(stderr, "%s\n", db.log().c_str());
        return 1;
    }
    const auto t0 = Clock::now();
    // 50 aircraft, each with a module whose work items carry the requirements.
    must("EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN WHILE (I < N) DO BEGIN "
         "INSERT INTO MODUL (ID_MDL, TIP_MDL, SN_MDL, DDATN) VALUES (:I + 1, 10, 70000 + :I, DATE '2026-01-01'); "
         "INSERT INTO MODUL (ID_MDL, TIP_MDL, SN_MDL, DDATN) VALUES (:I + 1001, 2, 70000 + :I, DATE '2026-01-01'); "
         "I = I + 1; END END",
         {kAircraft});
    // Work items: 11,100 for the measured parts, 100,000 for the others.
    must("EXECUTE BLOCK (N INTEGER = ?, A INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN WHILE (I < N) DO BEGIN "
         "INSERT INTO UMASS (ID_UMS, ID_MDL, ID_KIT, NNTP, NNOP, ID_TEXNOL, DATN, TIMN) VALUES (:I + 1, "
         "1001 + MOD(:I, :A), 0, MOD(:I, 900), MOD(:I, 95) + 5, 1, "
         "IIF(MOD(:I, 10) = 0, NULL, DATEADD(MOD(:I * 37, 700) DAY TO DATE '2025-06-01')), MOD(:I * 13, 600)); "
         "I = I + 1; END END",
         {111100, kAircraft});
    must("EXECUTE BLOCK (N INTEGER = ?, P INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN WHILE (I < N) DO BEGIN "
         "INSERT INTO TREBOV (ID_UMS, ID_KTS, KOL_TREB) VALUES (11101 + MOD(:I, 100000), :P + MOD(:I * 7, 2000), 3); "
         "I = I + 1; END END",
         {200000, 1});
    // The measured parts: part k has kSizes[k] work items (one with two rows), an issue to
    // every fourth of the first 400 (the stock figure reads the same issues whatever the
    // size), and 100 lots in five warehouses, a fifth of them for a board.
    int first = 1;
    for (int k = 0; k < 3; ++k) {
        const int part = kFirstPart + k;
        must("INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN) VALUES (?, 0, 'Деталь', ?)",
             {part, "P-" + std::to_string(part)});
        must("EXECUTE BLOCK (N INTEGER = ?, F INTEGER = ?, P INTEGER = ?, B INTEGER = ?) AS DECLARE I INTEGER = 0; "
             "BEGIN WHILE (I < N) DO BEGIN INSERT INTO TREBOV (ID_UMS, ID_KTS, KOL_TREB) VALUES (:F + :I, :P, 2 + MOD(:I, 5)); "
             "IF (MOD(:I, 4) = 0 AND :I < 400) THEN INSERT INTO RASXOD (ID_RAS, ID_PART, ID_KTS, ID_UMS, KOL_VYD, VYDKTO) "
             "VALUES (:B + :I, :P * 1000 + MOD(:I, 100), :P, :F + :I, 1, 1); I = I + 1; END "
             "INSERT INTO TREBOV (ID_UMS, ID_KTS, KOL_TREB) VALUES (:F, :P, 1); END",
             {kSizes[k], first, part, 1000000 + k * 20000});
        first += kSizes[k];
        must("EXECUTE BLOCK (P INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 100) DO BEGIN "
             "INSERT INTO DOKSKL (ID_DOKPDO, NUMPDO, DATZ, SN) VALUES (:P * 1000 + :I, :I, DATE '2026-01-01', "
             "IIF(MOD(:I, 5) = 0, 70000 + MOD(:I, 50), NULL)); "
             "INSERT INTO PARTIA (ID_PART, ID_KTS, ID_DOKPDO, KOL_PART, KOLBR, NSKL, ID_KONTR) "
             "VALUES (:P * 1000 + :I, :P, :P * 1000 + :I, 40, 1, 1 + MOD(:I, 5), 1); I = I + 1; END END",
             {part});
    }
    must("SET STATISTICS INDEX I_TREBOV_KTS");
    must("SET STATISTICS INDEX I_TREBOV_UMS");
    must("SET STATISTICS INDEX I_RASXOD_UMS");
    must("SET STATISTICS INDEX I_RASXOD_PART");
    must("SET STATISTICS INDEX I_PARTIA_KTS");
    must("SET STATISTICS INDEX I_PARTIA_KTS_PART");
    rt::Session::release();
    std::printf("filled in %.1f s: 50 aircraft, 111,100 work items, 211,100 requirements\n",
                std::chrono::duration<double>(Clock::now() - t0).count());

    bench::BareDb bareDb(db.path());
    Bare bare(bareDb);
    std::printf("plan: %s\n", bare.main->plan().c_str());
    const std::int64_t until = rt::dateOf(2027, 6, 1);
    double runtimeUs[3] = {}, bareUs[3] = {};
    double worstRatio = 0;
    for (int k = 0; k < 3; ++k) {
        std::vector<double> rts, bares;
        std::size_t rows = 0, bareRows = 0;
        for (int round = 0; round < kRounds; ++round) {
            const auto a = Clock::now();
            const obespec::Provision p = obespec::computeProvision(kFirstPart + k, 1000, 0, until);
            rts.push_back(micros(a, Clock::now()));
            rows = p.rows.size();
            bares.push_back(bareProvision(bare, kFirstPart + k, until, bareRows));
        }
        runtimeUs[k] = bench::median(rts);
        bareUs[k] = bench::median(bares);
        const double ratio = runtimeUs[k] / bareUs[k];
        worstRatio = std::max(worstRatio, ratio);
        std::printf("%6d requirements: %zu rows (bare %zu), window %9.0f us, bare %9.0f us, %.2fx\n",
                    kSizes[k], rows, bareRows, runtimeUs[k], bareUs[k], ratio);
    }
    double worstGrowth = 0;
    for (int k = 1; k < 3; ++k) {
        const double growth = runtimeUs[k] / (10 * runtimeUs[k - 1]);
        worstGrowth = std::max(worstGrowth, growth);
        std::printf("t(%d) / (10 t(%d)) = %.2fx\n", kSizes[k], kSizes[k - 1], growth);
    }
    std::printf("%s (worst %.2fx of bare, growth %.2fx)\n",
                worstRatio <= 1.5 && worstGrowth <= 1.25 ? "within 1.5x of bare and linear"
                                                         : "SLOWER THAN THE GOALS",
                worstRatio, worstGrowth);
    rt::Session::release();
    return 0;
}

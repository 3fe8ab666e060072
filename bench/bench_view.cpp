// Paging speed of a view over a big SPRAV: 1,000,000 rows, kind 5 among others. Each 30-row
// page (top, middle, bottom; forward and backward) read through rt::View is timed against the
// best hand-written keyset SELECT for the same page run straight through the Firebird API on
// the same data, and the plans and page fetches of both are shown.
// Run: build/bench/bench_view [rows]. Goal: every page within 1.5x, the bottom no slower.
#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/view/View.h"
#include "shared/records/SPRAV.h"
#include "support/TestDb.h"

#include "BareDb.h"
#include "Measure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using bench::must;

namespace {

constexpr int kPage = 30;
constexpr const char* kCols =
    "A.ID_SPR, A.ID_SPAR, A.PRIZ_SPR, A.KLASS_SPR, A.S_NAME, A.L_NAME, A.KOD_SPR, A.USER_ID, A.DATZ";

std::string schemaText()
{
    std::string path = std::string(MIRTA_SOURCE_DIR) + "/db/schema/10_sprav.sql";
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    std::string s;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
    std::fclose(f);
    return s;
}

// Binds the values by what each parameter takes, as the runtime binds them.
void bindAll(bench::BareQuery& q, const std::vector<rt::Value>& params)
{
    for (unsigned i = 0; i < params.size(); ++i) {
        if (q.textParam(i)) q.bind(i, params[i].toString());
        else q.bind(i, params[i].toInt());
    }
}

double microsPerCall(int calls, const std::function<void()>& f)
{
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / calls;
}

// The best round: other work on the machine only ever makes a round slower.
double best(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

struct Anchor {
    rt::Value kind, name, id;
};

}  // namespace

int main(int argc, char** argv)
{
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    std::string ddl = schemaText();
    if (ddl.empty()) {
        std::fprintf(stderr, "db/schema/10_sprav.sql not found\n");
        return 1;
    }
    auto db = testsupport::TestDb::fromDdl(ddl);
    if (!db.ok()) {
        std::fprintf(stderr, "%s\n", db.log().c_str());
        return 1;
    }
    auto& s = rt::Session::current();

    // Fill with the secondary indices off, then build them once (fresh statistics too).
    const char* indices[] = {"PK_SPRAV_DESC", "I_PAR_SNAME", "I_PR_SNAME", "I_PR_SNAME_DESC", "I_SPR_KKOD",
                             "I_SPR_ID_SPAR_L_NAME", "I_PR_LNAME", "I_SPR_KSNAME"};
    auto t0 = std::chrono::steady_clock::now();
    for (const char* i : indices) must(std::string("ALTER INDEX ") + i + " INACTIVE");
    // Kinds 5 (two rows in five), 2, 7 and 9; 40,000 distinct names so that names repeat.
    must("EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN "
         "WHILE (I < N) DO BEGIN "
         "INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME, KOD_SPR, USER_ID, DATZ) VALUES ("
         ":I + 1, DECODE(MOD(:I, 5), 0, 5, 1, 5, 2, 2, 3, 7, 9), "
         "'Ресурс ' || LPAD(MOD(:I * 7919, 40000), 5, '0'), 'Наименование полное ' || :I, MOD(:I, 97), 1, "
         "DATE '2026-01-01' + MOD(:I, 365)); I = I + 1; END END",
         {rows});
    for (const char* i : indices) must(std::string("ALTER INDEX ") + i + " ACTIVE");
    must("ALTER SEQUENCE S_SPRAV RESTART WITH " + std::to_string(rows + 1));
    double fillSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    std::int64_t kind5 = 0;
    s.exec("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 5", {}, [&](const rt::Row& r) {
        kind5 = r.cols[0].toInt();
        return false;
    });
    std::printf("SPRAV: %d rows, %lld of kind 5, filled in %.1f s\n", rows, static_cast<long long>(kind5), fillSeconds);

    // Anchors: the 30th row, the middle row and the 30th from the end of kind 5 (found once
    // with SKIP, outside the timing).
    auto rowAt = [&](std::int64_t k) {
        Anchor a;
        s.exec("SELECT FIRST 1 SKIP ? PRIZ_SPR, S_NAME, ID_SPR FROM SPRAV WHERE PRIZ_SPR = 5 "
               "ORDER BY PRIZ_SPR, S_NAME, ID_SPR",
               {rt::Value(k)}, [&](const rt::Row& r) {
                   a = {r.cols[0], r.cols[1], r.cols[2]};
                   return false;
               });
        return a;
    };
    const Anchor top = rowAt(kPage - 1), middle = rowAt(kind5 / 2), bottom = rowAt(kind5 - kPage);

    rt::View view(db::SPRAV);
    view.setOrder("SPR:I_PR_SNAME");
    view.setFilter("SPR:PRIZ_SPR=5");
    view.setFetchSize(kPage);
    if (!view.open()) {
        std::fprintf(stderr, "view: %s\n", view.error().text.c_str());
        return 1;
    }
    auto positionOf = [&](const Anchor& a) {
        rt::Record& rec = rt::Table::of(db::SPRAV).rec();
        rec.clear();
        rec.set("PRIZ_SPR", a.kind);
        rec.set("S_NAME", a.name);
        rec.set("ID_SPR", a.id);
        view.resetToBuffer();
        if (!view.next()) std::exit(1);
        return view.position();
    };

    bench::BareDb bare(db.path());
    // The walk of the key's index is written out: left to itself the optimizer may add a
    // bitmap over the other twin, which reads every row of the kind beyond the anchor.
    const std::string order = " PLAN (A ORDER I_PR_SNAME) ORDER BY A.PRIZ_SPR, A.S_NAME, A.ID_SPR";
    const std::string orderDesc =
        " PLAN (A ORDER I_PR_SNAME_DESC) ORDER BY A.PRIZ_SPR DESC, A.S_NAME DESC, A.ID_SPR DESC";
    const std::string from = std::string("SELECT FIRST 30 ") + kCols + " FROM SPRAV A WHERE A.PRIZ_SPR = ?";

    struct Shape {
        const char* name;
        bool forward;
        const Anchor* anchor;  // nullptr: from the end the walk starts at
        std::string bareSql;
    };
    const std::vector<Shape> shapes{
        {"top    forward ", true, nullptr, from + order},
        {"top    backward", false, &top, from + " AND A.S_NAME <= ? AND NOT (A.S_NAME = ? AND A.ID_SPR > ?)" + orderDesc},
        {"middle forward ", true, &middle, from + " AND A.S_NAME >= ? AND NOT (A.S_NAME = ? AND A.ID_SPR < ?)" + order},
        {"middle backward", false, &middle, from + " AND A.S_NAME <= ? AND NOT (A.S_NAME = ? AND A.ID_SPR > ?)" + orderDesc},
        {"bottom forward ", true, &bottom, from + " AND A.S_NAME >= ? AND NOT (A.S_NAME = ? AND A.ID_SPR < ?)" + order},
        {"bottom backward", false, nullptr, from + orderDesc},
    };

    bool allWithin = true;
    double topMicros = 0, bottomMicros = 0, topBare = 0, bottomBare = 0;
    for (const Shape& sh : shapes) {
        std::string pos = sh.anchor ? positionOf(*sh.anchor) : std::string();
        auto viewPage = [&] {
            if (sh.anchor) view.reset(pos);
            else view.set();
            if (view.read(kPage, sh.forward) != kPage) {
                std::fprintf(stderr, "view page short: %s\n", view.error().text.c_str());
                std::exit(1);
            }
        };
        auto q = bare.prepare(sh.bareSql);
        std::vector<rt::Value> params{5};
        if (sh.anchor) params.insert(params.end(), {sh.anchor->name, sh.anchor->name, sh.anchor->id});
        bindAll(*q, params);
        auto barePage = [&] {
            if (q->run() != kPage) {
                std::fprintf(stderr, "bare page short\n");
                std::exit(1);
            }
        };

        // The view's own statement for this page, run on the bare attachment for its plan and
        // fetches.
        rt::KeysetRequest req = view.keysetRequest(sh.forward);
        if (sh.anchor) {
            req.anchor = std::vector<rt::Value>{sh.anchor->kind, sh.anchor->name, sh.anchor->id};
            req.inclusive = true;
        }
        std::vector<rt::KeysetStatement> vs = rt::keysetStatements(req);
        auto vq = bare.prepare(vs.front().sql);
        vs.front().params[0] = rt::Value(kPage);
        bindAll(*vq, vs.front().params);
        vq->run();  // once each first, so that neither count holds the first run's reads
        q->run();
        long long f0 = bare.fetches();
        vq->run();
        long long f1 = bare.fetches();
        q->run();
        long long f2 = bare.fetches();

        for (int i = 0; i < 50; ++i) {
            viewPage();
            barePage();
        }
        std::vector<double> v, b;
        for (int round = 0; round < 15; ++round) {
            v.push_back(microsPerCall(100, viewPage));
            b.push_back(microsPerCall(100, barePage));
        }
        double vm = best(v), bm = best(b), ratio = vm / bm;
        allWithin = allWithin && ratio <= 1.5;
        if (sh.name[0] == 't' && sh.forward) topMicros = vm, topBare = bm;
        if (sh.name[0] == 'b' && !sh.forward) bottomMicros = vm, bottomBare = bm;
        std::printf("%s  view %7.1f us  bare %7.1f us  %.2fx   fetches view %lld, bare %lld, statements %zu\n",
                    sh.name, vm, bm, ratio, f1 - f0, f2 - f1, vs.size());
        std::printf("    bare plan: %s\n", q->plan().c_str());
        for (const auto& st : vs)
            std::printf("    view plan: %s\n", bare.prepare(st.sql)->plan().c_str());
    }

    // Without the filter nothing fixes the kind: a page that runs past its kind steps out to
    // the next kinds with statements of their own, which must walk the index as well.
    {
        rt::View all(db::SPRAV);
        all.setOrder("SPR:I_PR_SNAME");
        if (!all.open()) return 1;
        for (bool forward : {true, false}) {
            rt::KeysetRequest req = all.keysetRequest(forward);
            req.anchor = std::vector<rt::Value>{middle.kind, middle.name, middle.id};
            for (const auto& st : rt::keysetStatements(req))
                std::printf("unfiltered %s plan: %s\n", forward ? "forward " : "backward",
                            bare.prepare(st.sql)->plan().c_str());
        }
    }
    // The last page read backward from the end against the first page read forward.
    std::printf("bottom/top: view %.2fx, bare %.2fx\n", bottomMicros / topMicros, bottomBare / topBare);
    std::printf("%s\n", allWithin ? "every page within 1.5x of the bare query"
                                  : "SOME PAGES ARE SLOWER THAN 1.5x OF THE BARE QUERY");
    view.close();
    rt::Session::release();
    return 0;
}

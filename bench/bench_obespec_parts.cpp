// The stock window over a big store: 1,000,000 parts, 1,000,000 lots in 100 warehouses and
// 2,000,000 issues. Through the headless driver the part list is paged at its top, middle and
// bottom, both ways, in the designation order, the name order and with a search text; each
// page is set against the same keyset SELECT with the same joins and the same per-row stock
// figure read bare through the Firebird API right after it. Then a new current part is
// chosen on each tab, against its totals and its tab's first page read bare.
// Goal: within 2x of bare, flat along the table; no plan reads KTS, PARTIA, RASXOD or TREBOV
// in NATURAL order. One run: build/bench/bench_obespec_parts [parts]
#include "production/OBESPEC.h"
#include "production/OBESPEC_p.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Keys.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "support/TestDb.h"

#include "BareDb.h"
#include "Measure.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using bench::Clock;
using bench::micros;
using bench::must;
using bench::Places;

namespace {

constexpr int kPage = 20;
constexpr int kSample = 40;  // pages timed at each place, each way
constexpr int kNewPartPages = 3;  // pages whose every row is clicked on each tab
constexpr int kTypes[] = {51, 61, 831};  // a kind-15, a kind-11 and a kind-22 type of the schema's rows

constexpr const char* kSelect =
    "SELECT FIRST 20 A.ID_KTS, A.ID_TIP, A.ID_EDI, A.NAME_KTS, A.OBOZN, A.ID_SLUG, A.FACTORY, "
    "A.POST_KTS, A.VARIANT, A.PAS_KTS, A.CODE_KTS, A.USER_ID, A.DATZ, C.PRIZ_SPR, B.S_NAME "
    "FROM KTS A INNER JOIN SPRAV C ON C.ID_SPR = A.ID_TIP LEFT OUTER JOIN SPRAV B ON B.ID_SPR = A.ID_EDI "
    "WHERE ";

struct Setup {
    const char* label;
    bool byName;
    const char* search;
    bool middle;  // the step locator reaches the middle (designation order only)
};

// What a new current part reads, bare: its inventory lots and totals (from the inventory and
// within the period), the first page of its lots with each lot's look-ups (documents,
// storekeeper, passport, board number, requisites, shelf life) or of its issues with theirs,
// and the first page of its substitutes.
class NewPart {
public:
    explicit NewPart(bench::BareDb& db)
    {
        for (const char* sql : {
                 "SELECT MAX(ID_PART) FROM PARTIA WHERE PRIZ = 1 AND ID_KTS = ? AND ID_KONTR IS NULL",
                 "SELECT FIRST 1 ID_PART, DAT_KONTR FROM PARTIA WHERE PRIZ = 1 AND ID_KTS = ? AND ID_KONTR IS NOT "
                 "NULL ORDER BY ID_KTS DESC, ID_PART DESC",
                 "SELECT SUM(P.KOL_PART) - COALESCE(SUM(P.KOLBR), 0) FROM PARTIA P WHERE P.ID_KONTR IS NOT NULL "
                 "AND P.ID_KTS = ?",
                 "SELECT SUM(R.KOL_VYD) FROM RASXOD R WHERE R.ID_KTS_FOR = ? AND R.VYDKTO IS NOT NULL"})
            totals_.push_back(db.prepare(sql));
        periodLots_ = db.prepare("SELECT SUM(P.KOL_PART) - COALESCE(SUM(P.KOLBR), 0) FROM PARTIA P INNER JOIN "
                                 "DOKSKL D ON D.ID_DOKPDO = P.ID_DOKPDO WHERE P.ID_KONTR IS NOT NULL AND "
                                 "P.ID_KTS = ? AND D.DATZ BETWEEN ? AND ?");
        periodIssues_ = db.prepare("SELECT SUM(R.KOL_VYD) FROM RASXOD R WHERE R.ID_KTS_FOR = ? AND R.VYDKTO IS "
                                   "NOT NULL AND R.DATVYD BETWEEN ? AND ?");
        lots_ = db.prepare("SELECT FIRST 20 A.ID_PART, A.ID_KTS, A.ID_DOKPDO, A.KOL_PART, A.KOLBR, A.NSKL, "
                           "D.SPR_ID_SPR, D.SPR_ID_SPR2, D.NUMPDO, D.USER_ID, D.DATZ, D.SN FROM PARTIA A "
                           "LEFT OUTER JOIN DOKSKL D ON D.ID_DOKPDO = A.ID_DOKPDO WHERE A.ID_KTS = ? "
                           "ORDER BY A.ID_KTS, A.ID_PART");
        issues_ = db.prepare("SELECT FIRST 20 A.ID_RAS, A.ID_PART, A.ID_KTS, A.ID_UMS, A.VYDKTO, A.VYDKOMU, A.NSKL "
                             "FROM RASXOD A WHERE A.ID_KTS_FOR = ? AND A.VYDKTO IS NOT NULL "
                             "ORDER BY A.ID_KTS_FOR, A.ID_RAS");
        substitutes_ = db.prepare("SELECT FIRST 20 A.CM_ID, A.CM_TAB, A.COMS, A.CM_MTP FROM COMMENT A WHERE "
                                  "A.CM_TAB = 14 AND A.CM_MTP = ? ORDER BY A.CM_TAB, A.CM_MTP, A.CM_ID");
        sprav_ = db.prepare("SELECT L_NAME FROM SPRAV WHERE ID_SPR = ?");
        fio_ = db.prepare("SELECT FAMILY, NAME, OTCH FROM SOTR WHERE ID_SOTR = ?");
        passport_ = db.prepare("SELECT R.VAL_REKV, W.ID_RAS FROM REKVIZIT R LEFT OUTER JOIN RASXOD W ON "
                               "W.ID_PART = R.ID_PART LEFT OUTER JOIN COORD C ON C.ID_SPR = R.ID_SPR WHERE "
                               "R.ID_PART = ? AND C.VAL_CR = 'N_PAS'");
        board_ = db.prepare("SELECT R.VAL_REKV FROM REKVIZIT R INNER JOIN COORD C ON R.ID_SPR = C.ID_SPR WHERE "
                            "R.ID_PART = ? AND C.VAL_CR = 'SN'");
        requisites_ = db.prepare("SELECT S.L_NAME, R.VAL_REKV FROM REKVIZIT R INNER JOIN SPRAV S ON R.ID_SPR = "
                                 "S.ID_SPR WHERE S.PRIZ_SPR = 20 AND R.ID_PART = ? ORDER BY R.ID_SPR");
        shelf_ = db.prepare("SELECT VAL_REKV FROM REKVIZIT WHERE ID_SPR = ? AND ID_PART = ?");
        required_ = db.prepare("SELECT SUM(KOL_TREB) FROM TREBOV WHERE ID_UMS = ? AND ID_KTS = ?");
        provision_ = db.prepare(
            "SELECT U.NNTP, U.NNOP, T.PR_OB, U.ID_UMS, T.KOL_TREB, U.TIMN, 0, U.DATN, M.SN_MDL "
            "FROM TREBOV T INNER JOIN UMASS U ON T.ID_UMS = U.ID_UMS INNER JOIN MODUL M ON U.ID_MDL = M.ID_MDL "
            "WHERE EXISTS (SELECT N.ID_MDL FROM MODUL N WHERE N.SN_MDL = M.SN_MDL AND N.TIP_MDL = 10) "
            "AND ((U.DATN IS NOT NULL AND U.DATN <= ?) OR (U.DATN IS NULL AND M.DDATN <= ?)) "
            "AND T.ID_KTS = ? AND U.ID_KONTR IS NULL AND U.ID_TEXNOL > 0 AND (T.STAT < 2 OR T.STAT IS NULL) "
            "AND (T.KOL_TREB > (SELECT SUM(R.KOL_VYD) FROM RASXOD R WHERE R.VYDKTO IS NOT NULL "
            "AND R.ID_UMS = U.ID_UMS AND R.ID_KTS = T.ID_KTS) OR NOT EXISTS (SELECT R.ID_RAS FROM RASXOD R "
            "WHERE R.VYDKTO IS NOT NULL AND R.ID_UMS = U.ID_UMS AND R.ID_KTS = T.ID_KTS)) ORDER BY U.DATN, U.TIMN");
    }
    std::vector<std::string> plans() const
    {
        return {lots_->plan(), issues_->plan(), substitutes_->plan(), periodLots_->plan(), periodIssues_->plan(),
                provision_->plan()};
    }

    void run(std::int64_t part, int tab)
    {
        for (auto& q : totals_) {
            q->bind(0, part);
            q->first([](const bench::BareQuery&) {});
        }
        for (auto* q : {periodLots_.get(), periodIssues_.get()}) {
            q->bind(0, part);
            q->bind(1, 1);
            q->bind(2, rt::dateOf(2026, 12, 31));
            q->first([](const bench::BareQuery&) {});
        }
        auto one = [](bench::BareQuery& q, std::int64_t v) {
            q.bind(0, v);
            q.first([](const bench::BareQuery&) {});
        };
        if (tab == obespec::kTabLots) {
            lots_->bind(0, part);
            std::vector<std::array<std::int64_t, 5>> rows;
            lots_->run([&](const bench::BareQuery& r) {
                rows.push_back({r.integer(0), r.integer(5), r.integer(6), r.integer(7), r.integer(9)});
            });
            for (const auto& r : rows) {
                one(*sprav_, r[1]);
                one(*sprav_, r[3]);
                one(*fio_, r[4]);
                one(*sprav_, r[2]);
                one(*passport_, r[0]);
                one(*board_, r[0]);
                requisites_->bind(0, r[0]);
                requisites_->run();
                shelf_->bind(0, 1943);
                shelf_->bind(1, r[0]);
                shelf_->first([](const bench::BareQuery&) {});
            }
        } else if (tab == obespec::kTabIssues) {
            issues_->bind(0, part);
            std::vector<std::array<std::int64_t, 4>> rows;
            issues_->run([&](const bench::BareQuery& r) {
                rows.push_back({r.integer(1), r.integer(4), r.integer(5), r.integer(6)});
            });
            for (const auto& r : rows) {
                one(*fio_, r[1]);
                one(*sprav_, r[3]);
                one(*sprav_, r[2]);
                one(*passport_, r[0]);
            }
        } else {
            provision_->bind(0, rt::dateOf(2026, 12, 31));
            provision_->bind(1, rt::dateOf(2026, 12, 31));
            provision_->bind(2, part);
            provision_->run();
        }
        substitutes_->bind(0, part);
        substitutes_->run();
    }

private:
    std::vector<std::unique_ptr<bench::BareQuery>> totals_;
    std::unique_ptr<bench::BareQuery> periodLots_, periodIssues_, lots_, issues_, substitutes_, sprav_, fio_,
        passport_, board_, requisites_, shelf_, required_, provision_;
};

// The bare page reads: the keyset SELECT of the next page down or up, and the stock figure of
// each row, on an attachment of its own.
class Bare {
public:
    Bare(bench::BareDb& db, const Setup& s) : s_(s)
    {
        std::string where = *s.search ? "(A.OBOZN CONTAINING ? OR A.NAME_KTS CONTAINING ?) AND C.PRIZ_SPR IN (11, 15, 22)"
                                      : "A.FACTORY IS NULL AND C.PRIZ_SPR IN (11, 15, 22)";
        const std::string up = s.byName ? " ORDER BY A.NAME_KTS, A.OBOZN, A.ID_KTS" : " ORDER BY A.OBOZN, A.ID_KTS";
        const std::string down = s.byName ? " ORDER BY A.NAME_KTS DESC, A.OBOZN DESC, A.ID_KTS DESC"
                                          : " ORDER BY A.OBOZN DESC, A.ID_KTS DESC";
        const std::string after = s.byName ? " AND A.NAME_KTS >= ? AND NOT (A.NAME_KTS = ? AND (A.OBOZN < ? OR "
                                             "(A.OBOZN = ? AND A.ID_KTS <= ?)))"
                                           : " AND A.OBOZN >= ? AND NOT (A.OBOZN = ? AND A.ID_KTS <= ?)";
        const std::string before = s.byName ? " AND A.NAME_KTS <= ? AND NOT (A.NAME_KTS = ? AND (A.OBOZN > ? OR "
                                              "(A.OBOZN = ? AND A.ID_KTS >= ?)))"
                                            : " AND A.OBOZN <= ? AND NOT (A.OBOZN = ? AND A.ID_KTS >= ?)";
        next_ = db.prepare(kSelect + where + after + up);
        prior_ = db.prepare(kSelect + where + before + down);
        stock_ = db.prepare("SELECT NAL FROM NAL_DSE(?, ?, ?, ?)");
        plans_ = next_->plan() + "\n" + prior_->plan();
    }
    const std::string& plans() const { return plans_; }

    // The page after (down) or before (up) the row of these order values, with each row's
    // stock figure.
    void page(bool down, const std::string& name, const std::string& oboz, std::int64_t id)
    {
        bench::BareQuery& q = down ? *next_ : *prior_;
        unsigned i = 0;
        if (*s_.search) {
            q.bind(i++, s_.search);
            q.bind(i++, s_.search);
        }
        if (s_.byName) {
            q.bind(i++, name);
            q.bind(i++, name);
        }
        q.bind(i++, oboz);
        q.bind(i++, oboz);
        q.bind(i++, id);
        std::vector<std::int64_t> ids;
        q.run([&](const bench::BareQuery& r) { ids.push_back(r.integer(0)); });
        for (std::int64_t part : ids) {
            stock_->bind(0, part);
            stock_->bind(1, "");
            stock_->bind(2, 0);
            stock_->bind(3, 0);
            stock_->first([](const bench::BareQuery&) {});
        }
    }

private:
    Setup s_;
    std::unique_ptr<bench::BareQuery> next_, prior_, stock_;
    std::string plans_;
};

// The order values of the page's edge row: its designation as shown (unique in this table)
// gives the rest.
struct Edge {
    std::string name, oboz;
    std::int64_t id = 0;
};

Edge edgeOf(const rt::headless::Win& w, bool last)
{
    Edge e;
    const int n = w.rowCount(obespec::kPartList);
    e.oboz = w.cell(obespec::kPartList, last ? n : 1, 2);
    rt::Session::current().exec("SELECT ID_KTS, NAME_KTS FROM KTS WHERE OBOZN = ?", {rt::Value(e.oboz)},
                                [&](const rt::Row& r) {
                                    e.id = r.cols[0].toInt();
                                    e.name = r.cols[1].toString();
                                    return false;
                                });
    rt::Session::release();
    return e;
}

struct Times {
    std::vector<double> window, bare;
};

// The id of the part on a row of the part list (its designation is unique here).
std::int64_t partOn(const rt::headless::Win& w, int row)
{
    std::int64_t id = 0;
    const rt::Value oboz(w.cell(obespec::kPartList, row, 2));
    auto take = [&](const rt::Row& r) {
        id = r.cols[0].toInt();
        return false;
    };
    rt::Session::current().exec("SELECT ID_KTS FROM KTS WHERE OBOZN = ?", {oboz}, take);
    rt::Session::release();
    return id;
}

// `n` pages one way from where the list stands, each followed by the same page read bare with
// the new current part it makes (the lots' tab is shown).
void pages(rt::headless::Win& w, Bare& bare, NewPart& part, bool down, int n, Times& t)
{
    for (int i = 0; i < n; ++i) {
        // The bare page continues from the row the window's page ends on before the key.
        const Edge e = edgeOf(w, down);
        auto a = Clock::now();
        w.key(obespec::kPartList, down ? rt::keys::PgDn : rt::keys::PgUp);
        t.window.push_back(micros(a, Clock::now()));
        // The window reads the part its highlight stands on after the move, also when no row
        // came (at an end the highlight goes to the page's edge row): the bare side reads
        // that part too.
        const int at = w.selected(obespec::kPartList);
        const std::int64_t current = at >= 1 ? partOn(w, at) : 0;
        a = Clock::now();
        bare.page(down, e.name, e.oboz, e.id);
        if (current != 0) part.run(current, obespec::kTabLots);
        t.bare.push_back(micros(a, Clock::now()));
    }
}

double ratioOf(const Times& t)
{
    std::vector<double> r;
    for (std::size_t i = 0; i < t.window.size() && i < t.bare.size(); ++i) r.push_back(t.window[i] / t.bare[i]);
    return bench::median(r);
}

}  // namespace

int main(int argc, char** argv)
{
    const int parts = argc > 1 ? std::atoi(argv[1]) : 1000000;
    bench::oneCore();
    const int lots = parts, issues = 2 * parts;
    auto db = testsupport::TestDb::fromProject(true);
    if (!db.ok()) {
        std::fprintf(stderr, "%s\n", db.log().c_str());
        return 1;
    }
    const char* ktsIndices[] = {"PK_NEG", "I_KTS_KNAME", "I_KTS_KNAME_DESC", "I_KTS_KOBOZ", "I_KTS_KOBOZ_DESC",
                                "I_KTS_TIP_KNAME", "I_KTS_TIP_KNAME_DESC", "I_KTS_TIP_KOBOZ", "I_KTS_TIP_KOBOZ_DESC"};
    const char* storeIndices[] = {"I_PARTIA_KTS", "I_PARTIA_KTS_PART", "I_PARTIA_KTS_PART_DESC", "I_RASXOD_PART", "I_RASXOD_UMS",
                                  "I_RASXOD_FOR", "I_RASXOD_FOR_DESC"};
    const auto t0 = Clock::now();
    for (const char* i : ktsIndices) must(std::string("ALTER INDEX ") + i + " INACTIVE");
    for (const char* i : storeIndices) must(std::string("ALTER INDEX ") + i + " INACTIVE");
    must("EXECUTE BLOCK (N INTEGER = ?, T1 INTEGER = ?, T2 INTEGER = ?, T3 INTEGER = ?) AS "
         "DECLARE I INTEGER = 0; BEGIN WHILE (I < N) DO BEGIN "
         "INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN, ID_EDI, USER_ID, DATZ) VALUES (100000 + :I, "
         "DECODE(MOD(:I, 3), 0, :T1, 1, :T2, :T3), 'Деталь ' || LPAD(MOD(:I * 7919, :N), 7, '0'), "
         "LPAD(MOD(:I * 104729, :N), 6, '0') || '.001', 1 + MOD(:I, 8), 1, DATE '2026-01-01'); I = I + 1; END END",
         {parts, kTypes[0], kTypes[1], kTypes[2]});
    // A warehouse is a SPRAV row; a lot lies in one of 100.
    must("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 100) DO BEGIN "
         "INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME) VALUES (800000 + :I, 27, :I + 1); I = I + 1; END END");
    must("EXECUTE BLOCK (N INTEGER = ?, P INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN WHILE (I < N) DO BEGIN "
         "INSERT INTO PARTIA (ID_PART, ID_KTS, ID_DOKPDO, KOL_PART, KOLBR, NSKL, PRIZ, ID_KONTR, DAT_KONTR) "
         "VALUES (100000 + :I, 100000 + MOD(:I * 31, :P), 0, 100, 1, 800000 + MOD(:I, 100), "
         "IIF(MOD(:I, 50) = 0, 1, NULL), 1, DATE '2026-01-01'); I = I + 1; END END",
         {lots, parts});
    must("EXECUTE BLOCK (N INTEGER = ?, L INTEGER = ?, P INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN "
         "WHILE (I < N) DO BEGIN INSERT INTO RASXOD (ID_RAS, ID_PART, ID_KTS, ID_UMS, KOL_VYD, VYDKTO, DATVYD, NSKL) "
         "VALUES (100000 + :I, 100000 + MOD(:I, :L), 100000 + MOD(MOD(:I, :L) * 31, :P), 0, 1, 1, "
         "DATE '2026-02-01', 800000); I = I + 1; END END",
         {issues, lots, parts});
    for (const char* i : ktsIndices) must(std::string("ALTER INDEX ") + i + " ACTIVE");
    for (const char* i : storeIndices) must(std::string("ALTER INDEX ") + i + " ACTIVE");
    must("SET STATISTICS INDEX PK_KTS");
    for (const char* i : ktsIndices) must(std::string("SET STATISTICS INDEX ") + i);
    for (const char* i : storeIndices) must(std::string("SET STATISTICS INDEX ") + i);
    rt::Session::release();
    std::printf("%d parts, %d lots, %d issues added in %.1f s; pages of %d rows\n", parts, lots, issues,
                std::chrono::duration<double>(Clock::now() - t0).count(), kPage);

    bench::BareDb bareDb(db.path());
    // The plans of the figures every new part reads.
    const char* figures[] = {
        "SELECT MAX(ID_PART) FROM PARTIA WHERE PRIZ = 1 AND ID_KTS = ? AND ID_KONTR IS NULL",
        "SELECT FIRST 1 ID_PART, DAT_KONTR FROM PARTIA WHERE PRIZ = 1 AND ID_KTS = ? AND ID_KONTR IS NOT NULL "
        "ORDER BY ID_KTS DESC, ID_PART DESC",
        "SELECT SUM(P.KOL_PART) - COALESCE(SUM(P.KOLBR), 0) FROM PARTIA P WHERE P.ID_KONTR IS NOT NULL AND P.ID_KTS = ?",
        "SELECT SUM(R.KOL_VYD) FROM RASXOD R WHERE R.ID_KTS_FOR = ? AND R.VYDKTO IS NOT NULL",
        "SELECT SUM(KOL_TREB) FROM TREBOV WHERE ID_UMS = ? AND ID_KTS = ?",
        "SELECT SUM(KOL_VYD) FROM RASXOD WHERE ID_UMS = ? AND ID_KTS = ? AND VYDKTO IS NOT NULL",
        "SELECT R.VAL_REKV, W.ID_RAS FROM REKVIZIT R LEFT OUTER JOIN RASXOD W ON W.ID_PART = R.ID_PART "
        "LEFT OUTER JOIN COORD C ON C.ID_SPR = R.ID_SPR WHERE R.ID_PART = ? AND C.VAL_CR = 'N_PAS'",
    };
    bool natural = false;
    for (const char* sql : figures) {
        const std::string plan = bareDb.prepare(sql)->plan();
        std::printf("plan: %s\n", plan.c_str());
        for (const char* t : {"KTS", "PARTIA", "RASXOD", "TREBOV"})
            if (plan.find(std::string(t) + " NATURAL") != std::string::npos ||
                plan.find(std::string("(") + t + " NATURAL") != std::string::npos)
                natural = true;
    }

    const Setup setups[] = {
        {"by designation", false, "", true},
        {"by name", true, "", false},
        {"search \"77\"", false, "77", false},
    };
    rt::headless::Driver ui(std::chrono::seconds(300));
    glo::IDSOTR = 1;
    double worst = 0, newPartWorst = 0;
    NewPart part(bareDb);
    for (const std::string& plan : part.plans()) {
        std::printf("plan: %s\n", plan.c_str());
        if (plan.find("NATURAL") != std::string::npos) natural = true;
    }
    for (const Setup& s : setups) {
        Bare bare(bareDb, s);
        for (const std::string& plan : {bare.plans()})
            if (plan.find("NATURAL") != std::string::npos) natural = true;
        glo::STROK.clear();
        const int thread = rt::start([&s] {
            glo::TREAD_OBES = rt::currentThread();
            OBESPEC(s.search, "0");
            rt::Session::release();
        });
        auto w = ui.window(obespec::kTitle).settle();
        w.visibleRows(obespec::kPartList, kPage);
        w.press(s.byName ? obespec::kByName : obespec::kByOboz);
        Times top, middle, bottom;
        w.key(obespec::kPartList, rt::keys::CtrlHome);
        pages(w, bare, part, true, kSample, top);
        pages(w, bare, part, false, kSample, top);
        if (s.middle) {
            w.key(obespec::kPartList, rt::KeyStroke::character(U'5'));
            pages(w, bare, part, true, kSample, middle);
            pages(w, bare, part, false, kSample, middle);
        }
        w.key(obespec::kPartList, rt::keys::CtrlEnd);
        pages(w, bare, part, false, kSample, bottom);
        pages(w, bare, part, true, kSample, bottom);
        const double rt = ratioOf(top), rm = s.middle ? ratioOf(middle) : 0, rb = ratioOf(bottom);
        // The step locator reaches no middle in the name order or a search: a dash there.
        auto row = [&](const char* what, double a, double m, double b, const char* f) {
            char mid[16] = "       -";
            if (s.middle) std::snprintf(mid, sizeof mid, f, m);
            std::printf("  %-11s", what);
            std::printf(f, a);
            std::printf(" %s ", mid);
            std::printf(f, b);
            std::printf("\n");
        };
        std::printf("\n%s\n  us per page    top      middle   bottom\n", s.label);
        row("window", bench::median(top.window), bench::median(middle.window),
            bench::median(bottom.window), "%8.0f");
        row("bare", bench::median(top.bare), bench::median(middle.bare),
            bench::median(bottom.bare), "%8.0f");
        row("ratio", rt, rm, rb, "%7.2fx");
        worst = std::max({worst, rt, rm, rb});
        if (!s.byName && !*s.search) {
            // A new current part on each tab: a click on each row of the first pages, against
            // its totals and its tab's first page read bare. The pairs take turns at going
            // first, so that neither side always reads what the other has just warmed.
            for (int tab : {obespec::kTabLots, obespec::kTabIssues, obespec::kTabProvision}) {
                w.key(obespec::kPartList, rt::keys::CtrlHome);
                w.tab(obespec::kSheet, tab);
                Times t;
                for (int page = 0; page < kNewPartPages; ++page) {
                    if (page > 0) w.key(obespec::kPartList, rt::keys::PgDn);
                    for (int row = 1; row <= w.rowCount(obespec::kPartList); ++row) {
                        const std::int64_t id = partOn(w, row);
                        auto viaWindow = [&] {
                            const auto a = Clock::now();
                            w.click(obespec::kPartList, row);
                            t.window.push_back(micros(a, Clock::now()));
                        };
                        auto viaBare = [&] {
                            const auto a = Clock::now();
                            part.run(id, tab);
                            t.bare.push_back(micros(a, Clock::now()));
                        };
                        if (row % 2) {
                            viaWindow();
                            viaBare();
                        } else {
                            viaBare();
                            viaWindow();
                        }
                    }
                }
                std::printf("  new part, tab %d: window %8.0f us, bare %8.0f us, %.2fx\n", tab,
                            bench::median(t.window), bench::median(t.bare), ratioOf(t));
                newPartWorst = std::max(newPartWorst, ratioOf(t));
            }
        }
        w.press(obespec::kClose);
        rt::waitThreadEnd(thread, std::chrono::seconds(60));
    }
    std::printf("\n%s (worst %.2fx)%s\n",
                worst <= 2 ? "every page within 2x of the bare keyset query" : "SOME PAGES ARE SLOWER THAN 2x",
                worst, natural ? "; A PLAN READS A TABLE IN NATURAL ORDER" : "; no plan in NATURAL order");
    std::printf("%s (worst %.2fx)\n",
                newPartWorst <= 2 ? "a new current part within 2x of its reads bare"
                                  : "A NEW CURRENT PART IS SLOWER THAN 2x OF ITS READS BARE",
                newPartWorst);
    return 0;
}

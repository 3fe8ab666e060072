// The operation card on a big store: a work item needing 2,000 parts (notes, lots in three
// warehouses, issues, a third in deficit) with 1,000 stop factors, among 200,000 TREBOV rows,
// 100,000 lots and 50,000 factors of other items. Through the driver: the card opened, the
// kit tab, "Дефицит" on and off, the factors paged down and up; each set against the same
// statements run bare through the Firebird API (the kit read into structs and sorted, the
// factor pages by key). Goal: within 2x. The plans must read TREBOV, PARTIA, RASXOD and
// FACTOR by index, never NATURAL.
// Run: build/bench/bench_spr_opera
#include "production/OperationKit.h"
#include "production/SprOperaMenu.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "support/TestDb.h"

#include "BareDb.h"
#include "Measure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using bench::Clock;
using bench::micros;
using bench::must;

namespace {

// Fills a test database, then lets a headless driver work the card, which runs on a thread of its
// own, and times each step beside the bare work on the same database path. fill() sets the keys
// the rest relies on: work item 1, person 1, serial 64051 and factor ids from 1. BareKit is
// prepared once and rerun each round, while BareFactors is made anew each round because it holds a
// page position that must move in step with the card's list. The run ends with 1 when the database
// fails, the row counts differ, the list misses an end or a checked plan reads NATURAL; a slow
// ratio is printed but leaves the exit code alone.
constexpr int kParts = 2000;
// The SQL in fill() repeats these sizes as literals (2000, 100, 100000 and 51000 = kFactors +
// kOtherFactors). Changing a constant alone leaves the data as it was and breaks the row check and
// the page counts in main().
constexpr int kItems = 100;  // 100 x 2,000 requirements
constexpr int kLots = 100000;
constexpr int kFactors = 1000;
constexpr int kOtherFactors = 50000;
constexpr const char* kWarehouses = "1, 2, 3";

// Parents go in before the rows that name them, and the ids are written out because later
// statements and the bare queries refer to them by number.
void fill()
{
    must("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME) VALUES (1, 2, 'шт')");
    must("INSERT INTO SOTR (ID_SOTR, FAMILY, NAME, OTCH, ID_ROLE) VALUES (1, 'Иванов', 'Иван', 'Иванович', 20)");
    // These four rows feed the right check in BareFactors: code 87 finds row 387, whose child 500
    // carries role 20, the role of person 1, with class 2. Rows 403 and 501 form the same pair for
    // code 103.
    must("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (387, 24, 87, 'Факторы')");
    must("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (403, 24, 103, 'Печать')");
    must("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR) VALUES (500, 23, 387, 20, 2)");
    must("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR) VALUES (501, 23, 403, 20, 2)");
    // Reasons 100 to 109. The last one alone gets class 23, which the factor list leaves out; the
    // others keep NULL, so the filter is tried against NULL as well.
    must("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 10) DO BEGIN "
         "INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KLASS_SPR, S_NAME, L_NAME) VALUES "
         "(100 + :I, 46, IIF(:I = 9, 23, NULL), 'Причина ' || :I, 'Причина останова ' || :I); "
         "I = I + 1; END END");
    must("INSERT INTO MODUL (ID_MDL, TIP_MDL, NM_MDL, SN_MDL, OBOZ_MDL) VALUES (1, 4, 'Модуль', '64051', 'М-1')");
    must("INSERT INTO RELTP (ID_RTP, ID_ROD, PRIZ) VALUES (1, NULL, 5)");
    must("INSERT INTO RELTP (ID_RTP, ID_ROD, PRIZ) VALUES (2, 1, 6)");
    must("INSERT INTO TEXPR (ID_TP, ID_RTP, NOM_TP, NM_TP) VALUES (1, 1, '001', 'Процесс')");
    must("INSERT INTO OPER (ID_OP, ID_RTP, OPER, NM_OP, TNOR, PR_UCH) VALUES (2, 2, 5, 'Сборка', 0, 0)");
    must("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 100) DO BEGIN "
         "INSERT INTO UMASS (ID_UMS, ID_MDL, ID_RTP, ID_TEXNOL, NOR_UMS, TIMN) VALUES (:I, 1, 2, 1, 1, 480); "
         "I = I + 1; END END");
    // The number in OBOZN is padded to five digits so that text order equals number order:
    // 'Д-00010' sorts after 'Д-00009'. The types run 51 to 53, which gives the sort by type three
    // groups, and one part in ten gets a note.
    must("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 2000) DO BEGIN "
         "INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN, ID_EDI, PAS_KTS) VALUES "
         "(:I, 51 + MOD(:I, 3), 'Деталь ' || :I, 'Д-' || LPAD(:I, 5, '0'), 1, 0); "
         "IF (MOD(:I, 10) = 0) THEN INSERT INTO COMMENT (CM_TAB, CM_ID, COMS, CM_MTP) VALUES (17, :I, 'Примечание', 0); "
         "I = I + 1; END END");
    // A third of every item's requirements in deficit.
    must("EXECUTE BLOCK AS DECLARE U INTEGER = 1; DECLARE I INTEGER; BEGIN WHILE (U <= 100) DO BEGIN "
         "I = 1; WHILE (I <= 2000) DO BEGIN "
         "INSERT INTO TREBOV (ID_UMS, ID_KTS, KOL_TREB, KOL_SKOM, DATAP, STAT, PR_OB) VALUES "
         "(:U, :I, 6, IIF(MOD(:I, 3) = 0, 2, 6), DATE '2026-12-01', 0, 0); I = I + 1; END "
         "U = U + 1; END END");
    // Integer division spreads the lots: I = 4001 gives part 2 and, since 4001 / 2000 = 2,
    // warehouse 3. Each part ends up with 50 lots over the three warehouses, and one lot in seven
    // carries the item's serial.
    must("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 100000) DO BEGIN "
         "INSERT INTO PARTIA (ID_PART, ID_KTS, NSKL, KOL_OST, SN_SAM) VALUES "
         "(:I + 1, MOD(:I, 2000) + 1, MOD(:I / 2000, 3) + 1, 1.5, IIF(MOD(:I, 7) = 0, 64051, 0)); "
         "I = I + 1; END END");
    // Issues: one to the item per part, and as many to other items.
    must("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 4000) DO BEGIN "
         "INSERT INTO RASXOD (ID_RAS, ID_PART, ID_KTS, ID_UMS, KOL_VYD, VYDKTO, NSKL) VALUES "
         "(:I + 1, :I + 1, MOD(:I, 2000) + 1, IIF(:I < 2000, 1, 2 + MOD(:I, 99)), 1, 1, 1); "
         "I = I + 1; END END");
    // The first 1,000 factors go to item 1 with ids 1 to 1000, the rest to items 2 to 100. Reason
    // 109 falls on ids 10, 20, 30 and so on, so 900 of the item's factors pass the list's filter.
    must("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 51000) DO BEGIN "
         "INSERT INTO FACTOR (PRIZ, ID_COMP, ID_SPR, USER_ID, DATZ, TIMV, STATUS, ID_FAC) VALUES "
         "(3, IIF(:I < 1000, 1, 2 + MOD(:I, 99)), 100 + MOD(:I, 10), 1, DATE '2026-12-01', 480, 0, :I + 1); "
         "I = I + 1; END END");
    // Firebird does not refresh index selectivity as rows are inserted. Without this step, after
    // the fill, the optimizer would choose plans from the figures of tables that were nearly
    // empty.
    must("SET STATISTICS INDEX I_TREBOV_UMS");
    must("SET STATISTICS INDEX I_TREBOV_KTS");
    must("SET STATISTICS INDEX I_PARTIA_KTS");
    must("SET STATISTICS INDEX I_RASXOD_UMS");
    must("SET STATISTICS INDEX I_FACTOR_COMP");
}

// Must ask for what the card asks for: the same item as startCard(1) and the same warehouses as
// glo::SKLAD in main(). Otherwise the two sides read different rows.
production::KitQuery kitQuery()
{
    production::KitQuery q;
    q.workItem = 1;
    q.warehouses = kWarehouses;
    q.serial = 64051;
    return q;
}

// One kit row. BareKit::run() fills it by position, so the order of the fields here and of the
// values there must change together.
struct Row {
    double koltp, obes, nalic, nalmash, otp;
    std::int64_t id, tip;
    std::string obozn, nam, ediz, note;
};

// The kit statement bare: rows into structs, sorted as the card sorts them.
class BareKit {
public:
    explicit BareKit(bench::BareDb& db)
    {
        std::vector<rt::Value> params;
        // kitStatement() fills params while it builds the text, so the values come in the order of
        // the statement's markers.
        const std::string sql = production::kitStatement(kitQuery(), params);
        q_ = db.prepare(sql);
        // The values are bound once here and run() reuses them. Whatever is not a string is bound
        // as an integer, so a fractional parameter would need a branch of its own.
        for (unsigned i = 0; i < params.size(); ++i) {
            if (params[i].isString()) q_->bind(i, params[i].toString());
            else q_->bind(i, params[i].toInt());
        }
    }
    std::string plan() { return q_->plan(); }
    std::size_t run()
    {
        // clear() keeps the vector's capacity, so later rounds refill it without growing it again.
        rows_.clear();
        q_->run([&](const bench::BareQuery& r) {
            // Amounts arrive as whole numbers and are scaled here: a raw 1500 in column 11 becomes
            // 1.5. Columns 0 and 1 are divided by 1e5 instead.
            rows_.push_back({r.integer(0) / 1e5, r.integer(1) / 1e5, r.integer(11) / 1e3,
                             r.integer(12) / 1e3, r.integer(13) / 1e3, r.integer(2), r.integer(3),
                             r.text(5), r.text(6), r.text(7), r.null(10) ? "" : std::to_string(r.integer(10))});
        });
        // By type, then by designation; rows equal in both keep the order the statement gave them.
        std::stable_sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) {
            return a.tip != b.tip ? a.tip < b.tip : a.obozn < b.obozn;
        });
        return rows_.size();
    }

private:
    std::unique_ptr<bench::BareQuery> q_;
    std::vector<Row> rows_;
};

// The factor pages bare: the keyset statement the list reads, forward and backward, and
// what a new selection reads of the highlighted factor: the row again, its subdivision, the
// two names, its comment and the right.
class BareFactors {
public:
    // The page size becomes part of the statement text, so another size needs another object.
    BareFactors(bench::BareDb& db, int page) : page_(page)
    {
        // IS DISTINCT FROM keeps rows whose class is NULL or whose reason is not found by the
        // outer join; a plain <> would drop them, and with them nearly the whole list.
        const std::string head = "SELECT FIRST " + std::to_string(page) +
                                 " A.ID_FAC, A.ID_SPR, A.DATZ, A.TIMV, A.STATUS, B.L_NAME, B.KOD_SPR"
                                 " FROM FACTOR A LEFT OUTER JOIN SPRAV B ON B.ID_SPR = A.ID_SPR"
                                 " WHERE A.ID_COMP = 1 AND A.PRIZ = 3 AND B.KLASS_SPR IS DISTINCT FROM 23";
        // The plan walks the index in key order, so FIRST can stop after one page instead of
        // sorting all the item's factors.
        down_ = db.prepare(head + " AND A.ID_FAC > ? PLAN JOIN (A ORDER I_FACTOR_COMP, B INDEX (PK_SPRAV))"
                                  " ORDER BY A.ID_COMP, A.PRIZ, A.ID_FAC");
        // Firebird walks an index in one direction, so going back needs the descending twin. The
        // rows of this page arrive highest id first.
        up_ = db.prepare(head + " AND A.ID_FAC < ? PLAN JOIN (A ORDER I_FACTOR_COMP_DESC, B INDEX (PK_SPRAV))"
                                " ORDER BY A.ID_COMP DESC, A.PRIZ DESC, A.ID_FAC DESC");
        row_ = db.prepare("SELECT A.ID_FAC, A.ID_SPR, A.USER_ID, A.USERU, B.KOD_SPR FROM FACTOR A"
                          " LEFT OUTER JOIN SPRAV B ON B.ID_SPR = A.ID_SPR WHERE A.ID_FAC = ?");
        unit_ = db.prepare("SELECT L_NAME FROM SPRAV WHERE ID_SPR = ?");
        name_ = db.prepare("SELECT FAMILY, NAME, OTCH FROM SOTR WHERE ID_SOTR = ?");
        comment_ = db.prepare("SELECT FIRST 1 COMS FROM COMMENT WHERE CM_TAB = 70 AND CM_ID = ?");
        right_ = db.prepare("SELECT FIRST 1 R.ID_SPR FROM SOTR S"
                            " JOIN SPRAV A ON A.PRIZ_SPR = 24 AND A.KOD_SPR = ?"
                            " JOIN SPRAV R ON R.PRIZ_SPR = 23 AND R.ID_SPAR = A.ID_SPR"
                            " AND R.KOD_SPR = S.ID_ROLE AND R.KLASS_SPR >= ? WHERE S.ID_SOTR = ?");
    }
    // Gives the forward statement's plan; the backward one has its plan written out in the
    // constructor too.
    std::string plan() { return down_->plan(); }
    // Reads the page beyond the current one and moves the bounds. With 20 rows a page, the first
    // call binds 0 and reads ids 1 to 22 without 10 and 20; the next binds 22 and starts at 23.
    // Going back then binds 23 and reads 22 down to 1. A forward call must come first, since
    // first_ starts at 0 and no factor has a lower id.
    int page(bool forward)
    {
        bench::BareQuery& q = forward ? *down_ : *up_;
        q.bind(0, forward ? last_ : first_);
        int n = 0;
        std::int64_t lo = 0, hi = 0;
        q.run([&](const bench::BareQuery& r) {
            const std::int64_t id = r.integer(0);
            // The lowest and highest ids are tracked rather than the first and last rows, because
            // a backward page comes in descending order.
            if (n == 0) lo = hi = id;
            lo = std::min(lo, id);
            hi = std::max(hi, id);
            names_.push_back(r.text(5));
            ++n;
        });
        // An empty page leaves the bounds alone, so after running past the end the next backward
        // page still starts from the last page that had rows.
        if (n) first_ = lo, last_ = hi;
        // The highlight lands on the edge the paging moves towards: the highest id going down, the
        // lowest going up.
        select(forward ? hi : lo);
        return n;
    }

private:
    // row_ has to run first: it supplies the person ids and the code that the later lookups bind.
    void select(std::int64_t id)
    {
        std::int64_t user = 0, remover = 0, unit = 0;
        row_->bind(0, id);
        row_->run([&](const bench::BareQuery& r) {
            user = r.integer(2);
            remover = r.integer(3);
            unit = r.integer(4);
        });
        unit_->bind(0, unit);
        unit_->run([&](const bench::BareQuery& r) { names_.push_back(r.text(0)); });
        for (std::int64_t who : {remover, user}) {
            name_->bind(0, who);
            name_->run([&](const bench::BareQuery& r) { names_.push_back(r.text(0)); });
        }
        comment_->bind(0, id);
        comment_->run([&](const bench::BareQuery& r) { names_.push_back(r.text(0)); });
        // Code 87, least class 2, person 1; with the rows from fill() this finds SPRAV row 500.
        right_->bind(0, 87);
        right_->bind(1, 2);
        right_->bind(2, 1);
        right_->run([&](const bench::BareQuery&) {});
    }

    int page_;
    std::unique_ptr<bench::BareQuery> down_, up_, row_, unit_, name_, comment_, right_;
    std::int64_t first_ = 0, last_ = 0;
    std::vector<std::string> names_;
};

// Looks for table names and aliases followed by NATURAL as plain substrings, so "A NATURAL" also
// matches a longer name ending in A. Tables outside the list may be read in full without failing
// the run, and a new alias for one of the big tables must be added here.
bool natural(const std::string& plan)
{
    for (const char* t : {"T NATURAL", "P NATURAL", "P2 NATURAL", "R NATURAL", "A NATURAL",
                          "TREBOV NATURAL", "PARTIA NATURAL", "RASXOD NATURAL", "FACTOR NATURAL"})
        if (plan.find(t) != std::string::npos) return true;
    return false;
}

// Gives 0 when there is no bare time, which avoids dividing by zero.
double ratio(double a, double b) { return b > 0 ? a / b : 0; }

}  // namespace

int main()
{
    bench::oneCore();
    auto db = testsupport::TestDb::fromProject(false);
    if (!db.ok()) {
        std::fprintf(stderr, "%s\n", db.log().c_str());
        return 1;
    }
    auto t0 = Clock::now();
    fill();
    rt::Session::release();
    std::printf("%d TREBOV rows, %d lots, %d factors (%d of the item) filled in %.1f s\n",
                kParts * kItems, kLots, kFactors + kOtherFactors, kFactors,
                std::chrono::duration<double>(Clock::now() - t0).count());

    bench::BareDb bare(db.path());
    BareKit kit(bare);
    const std::string kitPlan = kit.plan();
    std::printf("kit plan: %s\n", kitPlan.c_str());

    rt::headless::Driver ui(std::chrono::seconds(120));
    // Both globals must be set before the card starts: person 1 is the one the bare right check
    // binds, and the warehouse list is the one kitQuery() passes.
    glo::IDSOTR = 1;
    glo::SKLAD.set(kWarehouses);

    // Opening, the kit tab, the toggle on and off: the best of three rounds of each.
    double open = 1e18, tab = 1e18, on = 1e18, off = 1e18, bareKit = 1e18;
    // These take the medians of the round just finished, so the report shows the third round,
    // unlike the best-of-three times above.
    double pageDown = 0, pageUp = 0, bareDown = 0, bareUp = 0;
    std::string factorPlan;
    int pages = 0;
    for (int round = 0; round < 3; ++round) {
        auto a = Clock::now();
        const int thread = production::startCard(1);
        rt::WindowRef found;
        // The card opens on another thread, so its window is awaited and recognised by that
        // thread's number.
        ui.waitUntil([&] {
            for (const rt::WindowRef& w : rt::openWindows())
                if (w->thread() == thread) found = w;
            return found != nullptr;
        });
        rt::headless::Win card(ui, found);
        card.settle();
        auto b = Clock::now();
        card.tab("?Sheet", 2);
        auto c = Clock::now();
        card.press("?Deficit");
        auto d = Clock::now();
        // The second press brings back all the rows, which the count check below depends on; with
        // the filter on, the card would show the deficit alone.
        card.press("?Deficit");
        auto e = Clock::now();
        const std::size_t n = kit.run();
        auto f = Clock::now();
        // Equal counts show that both sides did the same work; otherwise the ratios would mean
        // nothing.
        if (card.rowCount("?KitList") != static_cast<int>(n) || n != kParts) {
            std::fprintf(stderr, "the card shows %d rows, the bare statement %zu\n",
                         card.rowCount("?KitList"), n);
            return 1;
        }
        open = std::min(open, micros(a, b));
        tab = std::min(tab, micros(b, c));
        on = std::min(on, micros(c, d));
        off = std::min(off, micros(d, e));
        bareKit = std::min(bareKit, micros(e, f));

        // The factors, page by page down and back up, each page against the bare one.
        card.tab("?Sheet", 3);
        // When the list reports no visible rows, its row count stands in. The number sets both the
        // bare page size and how many times the key is pressed.
        const int rows = card.control("?Factors").visibleRows > 0 ? card.control("?Factors").visibleRows
                                                                   : card.rowCount("?Factors");
        BareFactors bf(bare, rows);
        factorPlan = bf.plan();
        // Untimed: it brings the bare side to the page the card already shows, so that each key
        // press is matched with the same page.
        bf.page(true);
        std::vector<double> down, up, bd, bu;
        // The count comes from all 1,000 factors though 900 are listed. At 20 rows a page that is
        // 50 presses for 45 pages, and the spare ones make sure the bottom is reached; the median
        // is hardly moved by them.
        for (int i = 0; i < kFactors / rows; ++i) {
            auto p = Clock::now();
            card.key("?Factors", rt::keys::PgDn);
            auto q = Clock::now();
            bf.page(true);
            down.push_back(micros(p, q));
            bd.push_back(micros(q, Clock::now()));
        }
        // Read now, because the loop below takes the list away from the bottom.
        const int bottomThumb = card.thumb("?Factors");
        for (int i = 0; i < kFactors / rows; ++i) {
            auto p = Clock::now();
            card.key("?Factors", rt::keys::PgUp);
            auto q = Clock::now();
            bf.page(false);
            up.push_back(micros(p, q));
            bu.push_back(micros(q, Clock::now()));
        }
        pages = static_cast<int>(down.size());
        // A thumb at 100 and then at 0 shows that the list was walked from end to end and back.
        if (bottomThumb != 100 || card.thumb("?Factors") != 0) {
            std::fprintf(stderr, "the factors did not page to the ends (thumb %d, then %d)\n",
                         bottomThumb, card.thumb("?Factors"));
            return 1;
        }
        pageDown = bench::median(down);
        pageUp = bench::median(up);
        bareDown = bench::median(bd);
        bareUp = bench::median(bu);
        card.press("?Close");
        // The old card's thread must be gone before the next round, or its closing work would run
        // into the next opening time.
        rt::waitThreadEnd(thread, std::chrono::seconds(60));
    }
    std::printf("factor plan: %s\n", factorPlan.c_str());
    std::printf("ms                    card     bare    ratio\n");
    std::printf("open the card     %8.2f\n", open / 1000);
    std::printf("kit tab           %8.2f %8.2f %7.2fx\n", tab / 1000, bareKit / 1000, ratio(tab, bareKit));
    std::printf("Дефицит on        %8.2f %8.2f %7.2fx\n", on / 1000, bareKit / 1000, ratio(on, bareKit));
    std::printf("Дефицит off       %8.2f %8.2f %7.2fx\n", off / 1000, bareKit / 1000, ratio(off, bareKit));
    std::printf("factor page down  %8.3f %8.3f %7.2fx  (%d pages)\n", pageDown / 1000, bareDown / 1000,
                ratio(pageDown, bareDown), pages);
    std::printf("factor page up    %8.3f %8.3f %7.2fx\n", pageUp / 1000, bareUp / 1000, ratio(pageUp, bareUp));
    // Opening has no bare counterpart and so no ratio; the ratio for switching "Дефицит" on is
    // printed above but not counted here.
    const double worst = std::max({ratio(tab, bareKit), ratio(off, bareKit), ratio(pageDown, bareDown),
                                   ratio(pageUp, bareUp)});
    const bool plansOk = !natural(kitPlan) && !natural(factorPlan);
    std::printf("%s; %s (worst %.2fx)\n", plansOk ? "no NATURAL reads" : "A PLAN READS NATURAL",
                worst <= 2 ? "within 2x of the bare work" : "SLOWER THAN 2x OF THE BARE WORK", worst);
    return plansOk ? 0 : 1;
}

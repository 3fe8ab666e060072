// The tooling catalogue over a big catalogue: 200,000 positions in 5,000 classes, 1,000,000
// COMMENT rows (20,000 alternatives notes), a stock department of 50,000 rows. Through the
// headless driver: the call to the first page; pages at the top, middle and bottom in both
// orders and with a search; the first page with the stock department; the selection of
// 1,000 marks. Each is set against the bare statements of the same work straight through the
// Firebird API in the same run; the whole is run at 20,000 positions as well.
// Goal: within 1.5x, flat. Run: build/bench/bench_osnastka [positions]
//
// The whole runs on one core of those it may use, the catalogue's thread and the bare reads
// alike: on a shared host a core runs slower for seconds at a time while its neighbours work,
// and with the two sides on two cores that slowed whichever side ran there, a different
// measure each run, by as much as 2x either way.
#include "runtime/core/Clock.h"
#include "runtime/core/Settings.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Keys.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "support/TestDb.h"
#include "tooling/OSNASTKA.h"
#include "tooling/StockCount.h"

#include "BareDb.h"
#include "Measure.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>


using bench::Clock;
using bench::micros;
using bench::must;

namespace {

constexpr int kPage = 20;
constexpr int kSample = 30;
constexpr int kClasses = 5000;
constexpr int kFirstClass = 100000;
constexpr const char* kTitle = "Справочник оснащения";
constexpr const char* kCols =
    "SELECT FIRST 20 A.PRIZ, A.NM, A.SHIF, A.GOS, A.NAZ, A.TIP, A.IDOB, A.PROV, A.PAS, A.EXT, "
    "A.TYPIC, A.EDI, A.UPKL, A.UNM, A.USHI FROM VOBOR A WHERE A.PRIZ = 8 AND A.PAS IS NULL";

struct Setup {
    const char* label;
    bool byCode;
    const char* search;
};

// The bare pages of one setup: the first one and each one after the last row read.
class Bare {
public:
    Bare(const std::string& path, const Setup& s) : db_(path), s_(s)
    {
        std::string where = *s.search ? " AND (A.NM CONTAINING ? OR A.SHIF CONTAINING ? OR A.GOS CONTAINING ?"
                                        " OR A.IDOB = ?)"
                                      : "";
        const std::string order = s.byCode ? " ORDER BY A.SHIF, A.GOS, A.NM, A.IDOB"
                                           : " ORDER BY A.UNM, A.USHI, A.IDOB";
        const std::string after =
            s.byCode ? " AND A.SHIF >= ? AND NOT (A.SHIF = ? AND (A.GOS < ? OR (A.GOS = ? AND"
                       " (A.NM < ? OR (A.NM = ? AND A.IDOB <= ?)))))"
                     : " AND A.UNM >= ? AND NOT (A.UNM = ? AND (A.USHI < ? OR (A.USHI = ? AND A.IDOB <= ?)))";
        top_ = db_.prepare(kCols + where + order);
        next_ = db_.prepare(kCols + where + after + order);
    }
    int page()
    {
        bench::BareQuery& q = started_ ? *next_ : *top_;
        unsigned i = 0;
        if (*s_.search) {
            for (int k = 0; k < 3; ++k) q.bind(i++, s_.search);
            q.bind(i++, std::atoi(s_.search));
        }
        if (started_) {
            if (s_.byCode) {
                q.bind(i++, a_[2]); q.bind(i++, a_[2]); q.bind(i++, a_[3]); q.bind(i++, a_[3]);
                q.bind(i++, a_[1]); q.bind(i++, a_[1]);
            } else {
                q.bind(i++, a_[13]); q.bind(i++, a_[13]); q.bind(i++, a_[14]); q.bind(i++, a_[14]);
            }
            q.bind(i++, id_);
        }
        started_ = true;
        return q.run([&](const bench::BareQuery& r) {
            for (unsigned c : {1u, 2u, 3u, 13u, 14u}) a_[c] = r.text(c);
            id_ = r.integer(6);
        });
    }
    std::int64_t attachment()
    {
        std::int64_t id = 0;
        auto q = db_.prepare("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
        q->run([&](const bench::BareQuery& r) { id = r.integer(0); });
        return id;
    }

private:
    bench::BareDb db_;
    Setup s_;
    std::unique_ptr<bench::BareQuery> top_, next_;
    bool started_ = false;
    std::string a_[15];
    std::int64_t id_ = 0;
};

void fill(int positions, const std::string& stockPath)
{
    must("EXECUTE BLOCK (N INTEGER = ?, F INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN "
         "WHILE (I < N) DO BEGIN INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, S_NAME) VALUES "
         "(:F + :I, IIF(:I < 50, NULL, :F + MOD(:I, 50)), 8, 'Класс ' || :I); I = I + 1; END END",
         {kClasses, kFirstClass});
    // The administrators may use the top classes (a selection lists only those).
    must("INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR) SELECT 23, ID_SPR, 20, 2 FROM SPRAV"
         " WHERE PRIZ_SPR = 8 AND ID_SPAR IS NULL AND ID_SPR >= ?", {kFirstClass});
    must("EXECUTE BLOCK (N INTEGER = ?, F INTEGER = ?, C INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN "
         "WHILE (I < N) DO BEGIN INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI) "
         "VALUES (1000 + :I, :F + MOD(:I, :C), 'Позиция ' || LPAD(MOD(:I * 7919, :N), 7, '0'), "
         "'Ч-' || LPAD(MOD(:I * 104729, :N), 7, '0'), 'ГОСТ ' || MOD(:I, 997), 'Назначение', "
         "IIF(MOD(:I, 10) = 0, 1, NULL), IIF(MOD(:I, 7) = 0, 1, NULL), 1); I = I + 1; END END",
         {positions, kFirstClass, kClasses});
    must("EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN "
         "WHILE (I < N) DO BEGIN INSERT INTO COMMENT (CM_TAB, CM_ID, COMS, CM_MTP) VALUES "
         "(IIF(MOD(:I, 50) = 0, 26, 17), :I, 'Текст', 90000 - MOD(:I, 30)); I = I + 1; END END",
         {1000000});
    for (const char* ix : {"I_OBOR_KNM", "I_OBOR_KNM_DESC", "I_OBOR_KOB", "I_OBOR_KOB_DESC", "PK_OBOR",
                           "I_COMMENT_MTP", "PK_SPRAV"})
        must(std::string("SET STATISTICS INDEX ") + ix);
    rt::Session::release();
    // The stock: every fourth position in department 31, 50,000 rows at most.
    const std::string src = MIRTA_SOURCE_DIR;
    std::string cmd = src + "/db/mkdb " + stockPath + " " + src + "/db/stock --no-demo && " +
                      "echo \"SET TERM ^ ; EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < " +
                      std::to_string(std::min(positions / 4, 50000)) +
                      ") DO BEGIN INSERT INTO TOOL_STOCK (UCH, ID_OB, KOL) VALUES (31, 1000 + :I * 4, 1 + MOD(:I, 9));"
                      " I = I + 1; END END^ COMMIT^\" | isql-fb -q " + stockPath;
    if (std::system(cmd.c_str()) != 0) {
        std::fprintf(stderr, "the stock database was not made\n");
        std::exit(1);
    }
}

// One catalogue on its thread, opened; the time to its first page.
double openFirstPage(rt::headless::Driver& ui, int request, int& thread)
{
    auto a = Clock::now();
    thread = rt::start([request] {
        glo::PRIZ = 8;
        glo::GLOBALREQUEST = request;
        OSNASTKA();
        rt::Session::release();
    });
    ui.window(kTitle).settle();
    return micros(a, Clock::now());
}

void closeCatalogue(rt::headless::Driver& ui, int thread)
{
    ui.window(kTitle).press("?Exit");
    rt::waitThreadEnd(thread, std::chrono::seconds(60));
}

// The bare work of an opening: an attachment of its own (the catalogue runs on a thread of
// its own, which attaches), the purge, the check of the material roots, the first page.
double bareOpening(const std::string& path)
{
    auto a = Clock::now();
    bench::BareDb db(path);
    auto purge = db.prepare("SELECT COUNT(*) FROM COMMENT WHERE CM_TAB = 26 AND CM_MTP < ?");
    auto roots = db.prepare("SELECT FIRST 1 ID_SPR FROM SPRAV WHERE KLASS_SPR IS NULL AND PRIZ_SPR = 11 AND ID_SPAR IS NULL");
    auto first = db.prepare(std::string(kCols) + " ORDER BY A.UNM, A.USHI, A.IDOB");
    purge->bind(0, rt::today() - 60);
    purge->run();
    roots->run();
    first->run();
    return micros(a, Clock::now());
}

// The page fetches of every attachment to the database but the asking one, by its id.
std::map<std::int64_t, long long> pageFetches(const std::string& path)
{
    bench::BareDb mon(path);
    auto q = mon.prepare("SELECT A.MON$ATTACHMENT_ID, I.MON$PAGE_FETCHES FROM MON$ATTACHMENTS A"
                         " JOIN MON$IO_STATS I ON I.MON$STAT_ID = A.MON$STAT_ID"
                         " WHERE A.MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
    std::map<std::int64_t, long long> m;
    q->run([&](const bench::BareQuery& r) { m[r.integer(0)] = r.integer(1); });
    return m;
}

// The bare side reads what the book reads: the page fetches of the scroll, book and bare.
void printFetches(const std::map<std::int64_t, long long>& before,
                  const std::map<std::int64_t, long long>& after, std::int64_t bare,
                  std::size_t pages)
{
    long long book = 0, own = 0;
    for (const auto& [id, n] : after) {
        auto it = before.find(id);
        const long long d = n - (it == before.end() ? 0 : it->second);
        (id == bare ? own : book) += d;
    }
    const double p = static_cast<double>(std::max<std::size_t>(pages, 1));
    std::printf("  page fetches per page: book %.1f, bare %.1f\n", book / p, own / p);
}

struct Result {
    std::vector<std::pair<std::string, double>> ratios;
};

// `ratio` when given: the median of the book's pages each set against the bare page read
// right after it, which a burst of other work weighs on both of.
void report(Result& r, const std::string& what, double book, double bare, double ratio = 0)
{
    if (ratio == 0) ratio = book / bare;
    std::printf("  %-44s book %10.1f us  bare %10.1f us  %.2fx\n", what.c_str(), book, bare, ratio);
    r.ratios.push_back({what, ratio});
}

Result runAt(int positions)
{
    Result result;
    std::filesystem::remove("RUBRIKA.INI");
    auto db = testsupport::TestDb::fromProject(true);
    if (!db.ok()) {
        std::fprintf(stderr, "%s\n", db.log().c_str());
        std::exit(1);
    }
    const std::string stockPath = (std::filesystem::path(db.path()).parent_path() / "stock.fdb").string();
    auto t0 = Clock::now();
    fill(positions, stockPath);
    must("UPDATE NASTR SET VAL = ? WHERE PARAM = 'GTOOL'", {rt::Value(stockPath)});
    rt::Session::release();
    std::printf("\n%d positions in %d classes, 1000000 COMMENT rows, stock of %d rows: filled in %.1f s\n",
                positions, kClasses, std::min(positions / 4, 50000),
                std::chrono::duration<double>(Clock::now() - t0).count());

    rt::headless::Driver ui(std::chrono::seconds(300));
    glo::IDSOTR = 1;
    int thread = 0;
    // The call to the first page (the second opening: the purge has nothing left to delete).
    openFirstPage(ui, 0, thread);
    closeCatalogue(ui, thread);
    std::vector<double> book, bare;
    for (int i = 0; i < 7; ++i) {
        book.push_back(openFirstPage(ui, 0, thread));
        closeCatalogue(ui, thread);
        bare.push_back(bareOpening(db.path()));
    }
    report(result, "call to the first page", bench::median(book), bench::median(bare));

    // Pages at the top, middle and bottom.
    const Setup setups[] = {{"by name", false, ""}, {"by drawing code", true, ""}, {"search \"12\"", false, "12"}};
    for (const Setup& s : setups) {
        openFirstPage(ui, 0, thread);
        auto w = ui.window(kTitle);
        w.visibleRows("?Positions", kPage);
        w.resize(w.state().at.w, w.state().at.h);
        if (s.byCode) w.clickHeader("?Positions", 3);
        if (*s.search) {
            w.type("?Search", s.search);
            w.press("?SearchButton");
        }
        Bare b(db.path(), s);
        b.page();
        const std::int64_t bareId = b.attachment();
        const auto fetched = pageFetches(db.path());
        std::vector<double> pb, pr;
        for (int i = 0; i < 100000; ++i) {
            auto a = Clock::now();
            w.key("?Positions", rt::keys::PgDn);
            auto m = Clock::now();
            const int got = b.page();
            pb.push_back(micros(a, m));
            pr.push_back(micros(m, Clock::now()));
            if (got < kPage) break;
        }
        printFetches(fetched, pageFetches(db.path()), bareId, pb.size());
        closeCatalogue(ui, thread);
        const auto x = bench::places(bench::pairRatios(pb, pr), kSample);
        const auto tb = bench::places(pb, kSample), tr = bench::places(pr, kSample);
        std::printf("  pages %s: %zu pages\n", s.label, pb.size());
        report(result, std::string("  page at the top, ") + s.label, tb.top, tr.top, x.top);
        report(result, std::string("  page in the middle, ") + s.label, tb.middle, tr.middle, x.middle);
        report(result, std::string("  page at the bottom, ") + s.label, tb.bottom, tr.bottom, x.bottom);
    }

    // The first page with the stock department (its stock read anew each time).
    rt::putIni(".\\RUBRIKA.INI", "OSNASTKA", "LOC:IDUCH", "31");
    book.clear();
    bare.clear();
    for (int i = 0; i < 5; ++i) {
        tool::StockCache::instance().clear();
        book.push_back(openFirstPage(ui, 0, thread));
        closeCatalogue(ui, thread);
        // Bare: both attachments, the stock and the first rows of which one in four is held.
        auto a = Clock::now();
        bench::BareDb sdb(stockPath);
        auto q = sdb.prepare("SELECT * FROM GETNUMBEROFTOOLS(31)");
        bench::BareDb mdb(db.path());
        auto first = mdb.prepare(std::string(kCols).replace(7, 8, "FIRST 80") + " ORDER BY A.UNM, A.USHI, A.IDOB");
        q->run([](const bench::BareQuery& r) { (void)r.integer(0); });
        first->run();
        bare.push_back(micros(a, Clock::now()));
    }
    report(result, "first page with the department", bench::median(book), bench::median(bare));
    rt::putIni(".\\RUBRIKA.INI", "OSNASTKA", "LOC:IDUCH", "0");

    // A selection of 1,000 marks into one node.
    must("INSERT INTO RELTP (ID_RTP, ID_ROD, PRIZ) VALUES (900000, NULL, 5)");
    rt::Session::release();
    glo::IDREL = 900000;
    openFirstPage(ui, 4, thread);
    {
        auto w = ui.window(kTitle);
        w.visibleRows("?Positions", 50);
        w.resize(w.state().at.w, w.state().at.h);
        // Each row marked in turn: a click in the mark column, then one row down.
        int marked = 0;
        for (; marked < 1000; ++marked) {
            const int row = w.selected("?Positions");
            if (row == 0) break;
            w.click("?Positions", row, 1);
            w.key("?Positions", rt::keys::Down);
        }
        std::printf("  %d positions marked\n", marked);
        auto a = Clock::now();
        w.press("?Select");
        rt::waitThreadEnd(thread, std::chrono::seconds(120));
        const double b = micros(a, Clock::now());
        // Bare: the same 1,000 nodes and rows in one transaction.
        rt::Session& s = rt::Session::current();
        auto c = Clock::now();
        s.begin(1);
        for (int i = 0; i < 1000; ++i) {
            std::int64_t id = 0;
            s.exec("SELECT NEXT VALUE FOR S_RELTP FROM RDB$DATABASE", {}, [&](const rt::Row& r) {
                id = r.cols[0].toInt();
                return false;
            });
            s.exec("INSERT INTO RELTP (ID_RTP, ID_ROD, PRIZ) VALUES (?, ?, 7)", {rt::Value(id), rt::Value(900001)});
            s.exec("INSERT INTO PEROB (ID_RTP, ID_OB, KOL_POB) VALUES (?, ?, 1)", {rt::Value(id), rt::Value(1000 + i)});
        }
        s.rollback();
        report(result, "selection of 1,000 marks", b, micros(c, Clock::now()));
        rt::Session::release();
    }
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    const int positions = argc > 1 ? std::atoi(argv[1]) : 200000;
    bench::oneCore();
    double worst = 0;
    for (int n : {20000, positions}) {
        Result r = runAt(n);
        for (auto& [what, x] : r.ratios) worst = std::max(worst, x);
    }
    std::printf("\n%s (worst %.2fx)\n",
                worst <= 1.5 ? "every measure within 1.5x of the bare statements"
                             : "SOME MEASURES ARE SLOWER THAN 1.5x OF THE BARE STATEMENTS",
                worst);
    return 0;
}

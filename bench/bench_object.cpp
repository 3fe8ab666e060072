// Scrolling the objects book over a big KTS: 500,000 objects of 30 types. The book runs
// through the headless driver and is paged from the top to the bottom and back, one page per
// key, for one type and for all types, in both orders, and with a search text; the time per
// page at the top, the middle and the bottom is set against the bare keyset SELECT of the
// same page with the same joins, straight through the Firebird API, read right after each
// page of the book (the ratio is the median of the pairs at each place).
// Goal: within 1.5x, flat along the table. Run: build/bench/bench_object [rows]
#include "refbooks/OBJECT.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Keys.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "support/TestDb.h"

#include "BareDb.h"
#include "Measure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using bench::Clock;
using bench::micros;
using bench::must;

namespace {

constexpr int kPage = 20;
constexpr int kSample = 50;      // pages timed at each place
constexpr int kRounds = 2;
constexpr int kTypes = 30;
constexpr int kFirstType = 5000;

constexpr const char* kSelect =
    "SELECT FIRST 20 A.ID_KTS, A.ID_TIP, A.NAME_KTS, A.OBOZN, A.VARIANT, A.ID_EDI, A.CODE_KTS, "
    "A.PAS_KTS, A.CUSTR, A.USER_ID, A.DATZ, C.PRIZ_SPR, C.L_NAME, B.S_NAME, D.FAMILY, D.NAME, "
    "D.OTCH FROM KTS A LEFT OUTER JOIN SPRAV C ON C.ID_SPR = A.ID_TIP "
    "LEFT OUTER JOIN SPRAV B ON B.ID_SPR = A.ID_EDI "
    "LEFT OUTER JOIN SOTR D ON D.ID_SOTR = A.USER_ID WHERE ";

// One way of showing the book: the type, the order, the search text.
struct Setup {
    const char* label;
    int type;          // 0 all types
    bool byOboz;
    const char* search;
};

// The bare page reads of one setup: the keyset SELECTs of the next page down and of the next
// page up, on an attachment of its own.
class Bare {
public:
    Bare(const std::string& path, const Setup& s) : db_(path), s_(s)
    {
        std::string where = s.type ? "A.ID_TIP = " + std::to_string(s.type) : "C.PRIZ_SPR IN (11, 15)";
        if (*s.search) where += " AND (A.OBOZN CONTAINING ? OR A.NAME_KTS CONTAINING ?)";
        const std::string lead = s.type ? "A.ID_TIP, " : "";
        const std::string leadDown = s.type ? "A.ID_TIP DESC, " : "";
        const std::string up = s.byOboz ? " ORDER BY " + lead + "A.OBOZN, A.ID_KTS"
                                        : " ORDER BY " + lead + "A.NAME_KTS, A.OBOZN, A.ID_KTS";
        const std::string down = s.byOboz ? " ORDER BY " + leadDown + "A.OBOZN DESC, A.ID_KTS DESC"
                                          : " ORDER BY " + leadDown + "A.NAME_KTS DESC, A.OBOZN DESC, A.ID_KTS DESC";
        const std::string after =
            s.byOboz ? " AND A.OBOZN >= ? AND NOT (A.OBOZN = ? AND A.ID_KTS <= ?)"
                     : " AND A.NAME_KTS >= ? AND NOT (A.NAME_KTS = ? AND (A.OBOZN < ? OR "
                       "(A.OBOZN = ? AND A.ID_KTS <= ?)))";
        const std::string before =
            s.byOboz ? " AND A.OBOZN <= ? AND NOT (A.OBOZN = ? AND A.ID_KTS >= ?)"
                     : " AND A.NAME_KTS <= ? AND NOT (A.NAME_KTS = ? AND (A.OBOZN > ? OR "
                       "(A.OBOZN = ? AND A.ID_KTS >= ?)))";
        top_ = db_.prepare(kSelect + where + up);
        next_ = db_.prepare(kSelect + where + after + up);
        bottom_ = db_.prepare(kSelect + where + down);
        prior_ = db_.prepare(kSelect + where + before + down);
    }

    // The first page, then each page after the last one read; the rows read.
    int pageDown() { return page(true); }
    // The last page, then each page before the first one read.
    int pageUp() { return page(false); }

private:
    int page(bool down)
    {
        Anchor& a = down ? after_ : before_;
        bench::BareQuery& q = a.started ? *(down ? next_ : prior_) : *(down ? top_ : bottom_);
        unsigned i = 0;
        if (*s_.search) {
            q.bind(i++, s_.search);
            q.bind(i++, s_.search);
        }
        if (a.started) {
            if (!s_.byOboz) {
                q.bind(i++, a.name);
                q.bind(i++, a.name);
            }
            q.bind(i++, a.oboz);
            q.bind(i++, a.oboz);
            q.bind(i++, a.id);
        }
        a.started = true;
        return q.run([&](const bench::BareQuery& r) {
            a.id = r.integer(0);
            a.name = r.text(2);
            a.oboz = r.text(3);
        });
    }

    struct Anchor {
        bool started = false;
        std::string name, oboz;
        std::int64_t id = 0;
    };
    bench::BareDb db_;
    Setup s_;
    std::unique_ptr<bench::BareQuery> top_, next_, bottom_, prior_;
    Anchor after_, before_;
};

using Times = bench::PageTimes;

// The book through the driver: down to the bottom page by page, then back up. Each page of
// the book is followed by the same page read bare, so that whatever else the machine does
// weighs on both alike.
void scroll(rt::headless::Driver& ui, const Setup& s, int pages, Bare& bare, Times& t)
{
    int thread = rt::start([] {
        OBJECT();
        rt::Session::release();
    });
    auto w = ui.window(" Справочник конструкторско-технологических объектов").settle();
    w.visibleRows("?List", kPage);
    w.choose("?TIP", s.type ? "Тип " + std::to_string(s.type - kFirstType + 1) : "> Все типы...");
    if (s.byOboz) w.clickHeader("?List", 4);
    if (*s.search) {
        w.type("?SearchText", s.search);
        w.press("?Search");
    }
    auto timed = [](std::vector<double>& into, auto&& f) {
        auto a = Clock::now();
        f();
        into.push_back(micros(a, Clock::now()));
    };
    w.key("?List", rt::keys::CtrlHome);
    bare.pageDown();
    for (int i = 0; i < pages; ++i) {
        timed(t.bookDown, [&] { w.key("?List", rt::keys::PgDn); });
        timed(t.bareDown, [&] { bare.pageDown(); });
    }
    bare.pageUp();
    for (int i = 0; i < pages; ++i) {
        timed(t.bookUp, [&] { w.key("?List", rt::keys::PgUp); });
        timed(t.bareUp, [&] { bare.pageUp(); });
    }
    std::reverse(t.bookUp.begin(), t.bookUp.end());
    std::reverse(t.bareUp.begin(), t.bareUp.end());
    w.press("?Close");
    rt::waitThreadEnd(thread, std::chrono::seconds(30));
}

}  // namespace

int main(int argc, char** argv)
{
    bench::oneCore();
    const int rows = argc > 1 ? std::atoi(argv[1]) : 500000;
    std::filesystem::remove("MASTEROK.INI");
    auto db = testsupport::TestDb::fromProject(true);
    if (!db.ok()) {
        std::fprintf(stderr, "%s\n", db.log().c_str());
        return 1;
    }
    const char* indices[] = {"PK_NEG", "I_KTS_KNAME", "I_KTS_KNAME_DESC", "I_KTS_KOBOZ", "I_KTS_KOBOZ_DESC",
                             "I_KTS_TIP_KNAME", "I_KTS_TIP_KNAME_DESC", "I_KTS_TIP_KOBOZ",
                             "I_KTS_TIP_KOBOZ_DESC"};
    auto t0 = Clock::now();
    must("EXECUTE BLOCK (N INTEGER = ?, F INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN "
         "WHILE (I < N) DO BEGIN INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KLASS_SPR, S_NAME, L_NAME) "
         "VALUES (:F + :I, 15, 100 + :I, 'Тип ' || (:I + 1), 'Тип ' || (:I + 1)); I = I + 1; END END",
         {kTypes, kFirstType});
    for (const char* i : indices) must(std::string("ALTER INDEX ") + i + " INACTIVE");
    must("EXECUTE BLOCK (N INTEGER = ?, F INTEGER = ?, T INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN "
         "WHILE (I < N) DO BEGIN "
         "INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN, VARIANT, ID_EDI, CUSTR, USER_ID, DATZ) VALUES ("
         "100000 + :I, :F + MOD(:I, :T), 'Объект ' || LPAD(MOD(:I * 7919, :N), 7, '0'), "
         "LPAD(MOD(:I * 104729, :N), 7, '0') || '.001', 'A', 1 + MOD(:I, 8), MOD(:I, 3), 1 + MOD(:I, 2), "
         "DATE '2026-01-01'); I = I + 1; END END",
         {rows, kFirstType, kTypes});
    for (const char* i : indices) must(std::string("ALTER INDEX ") + i + " ACTIVE");
    // The optimizer picks the order's index only when it knows how selective each one is.
    must("SET STATISTICS INDEX PK_KTS");
    for (const char* i : indices) must(std::string("SET STATISTICS INDEX ") + i);
    const double fill = std::chrono::duration<double>(Clock::now() - t0).count();
    auto countOf = [&](const Setup& st) {
        std::string sql = "SELECT COUNT(*) FROM KTS A LEFT OUTER JOIN SPRAV C ON C.ID_SPR = A.ID_TIP WHERE ";
        sql += st.type ? "A.ID_TIP = " + std::to_string(st.type) : "C.PRIZ_SPR IN (11, 15)";
        std::vector<rt::Value> p;
        if (*st.search) {
            sql += " AND (A.OBOZN CONTAINING ? OR A.NAME_KTS CONTAINING ?)";
            p = {st.search, st.search};
        }
        std::int64_t n = 0;
        rt::Session::current().exec(sql, p, [&](const rt::Row& r) {
            n = r.cols[0].toInt();
            return false;
        });
        return n;
    };
    std::printf("KTS: %d objects of %d types added in %.1f s; pages of %d rows\n", rows, kTypes, fill, kPage);

    const Setup setups[] = {
        {"one type, by name", kFirstType + 7, false, ""},
        {"one type, by designation", kFirstType + 7, true, ""},
        {"all types, by name", 0, false, ""},
        {"all types, by designation", 0, true, ""},
        {"all types, search \"77\"", 0, false, "77"},
    };
    double worst = 0;
    rt::headless::Driver ui(std::chrono::seconds(120));
    glo::IDSOTR = 1;
    for (const Setup& st : setups) {
        const std::int64_t n = countOf(st);
        rt::Session::release();
        const int pages = static_cast<int>((n + kPage - 1) / kPage) - 1;
        // Two rounds; the quieter one (its worst place the lower) is shown: a burst of other
        // work on the machine only ever makes a round slower.
        Times t;
        double roundWorst = 0;
        for (int round = 0; round < kRounds; ++round) {
            Times r;
            {
                Bare bare(db.path(), st);
                scroll(ui, st, pages, bare, r);
            }
            const double w = bench::worstOf(r, kSample);
            if (round == 0 || w < roundWorst) {
                t = std::move(r);
                roundWorst = w;
            }
        }
        std::printf("\n%s: %lld rows, %d pages\n", st.label, static_cast<long long>(n), pages);
        bench::printPages(t, kSample, "  ");
        worst = std::max(worst, roundWorst);
    }
    std::printf("\n%s (worst %.2fx)\n",
                worst <= 1.5 ? "every place within 1.5x of the bare keyset query"
                             : "SOME PLACES ARE SLOWER THAN 1.5x OF THE BARE KEYSET QUERY",
                worst);
    return 0;
}

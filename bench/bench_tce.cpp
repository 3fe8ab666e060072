// Paging the item-master look-up over a big TCE: 500,000 items (two revisions per item id,
// one in a hundred a bolt, one in a thousand of the hidden type). The look-up runs through
// the headless driver and is paged from the top to the bottom and back, once without a search
// text and once with one that matches 1% of the rows; the time per page at the top, the
// middle and the bottom is set against the bare keyset SELECT of the same page with the same
// conditions, straight through the Firebird API, read right after it (the quieter of two
// rounds). Goal: within 1.5x, and the page without a search flat along the table.
// Run: build/bench/bench_tce [rows]
#include "common/TCE.h"
#include "runtime/core/Picture.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "shared/services/Lookups.h"
#include "support/TestDb.h"

#include "BareDb.h"
#include "Measure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using bench::Clock;
using bench::micros;
using bench::must;
using bench::Places;

namespace {

constexpr int kPage = 25;
constexpr int kSample = 100;
constexpr const char* kSearch = "Болт";

// The bare page reads: the keyset SELECT after the page's last row (or before its first)
// under the look-up's conditions, every column read, values bound.
class Bare {
public:
    Bare(const std::string& path, bool search) : db_(path), search_(search)
    {
        std::string cols = "SELECT FIRST " + std::to_string(kPage) +
                           " A.ID_TCE, A.OBO, A.ITEM_REV, A.NAME, A.PEREV, A.POST, A.PRIM, A.STAT,"
                           " A.DATEVYP, A.ITEM_ID, A.ITEM_TYPE, A.SUPP_REV FROM TCE A"
                           " WHERE A.ITEM_TYPE IS DISTINCT FROM 'tlm_CFI'";
        if (search)
            cols += " AND (A.OBO CONTAINING CAST(? AS VARCHAR(50)) OR A.NAME CONTAINING ?"
                    " OR A.PEREV CONTAINING ?)";
        const std::string up = " PLAN (A ORDER I_TCE_ITEM) ORDER BY A.ITEM_ID, A.ITEM_REV, A.ID_TCE";
        const std::string down = " PLAN (A ORDER I_TCE_ITEM_DESC)"
                                 " ORDER BY A.ITEM_ID DESC, A.ITEM_REV DESC, A.ID_TCE DESC";
        first_ = db_.prepare(cols + up);
        next_ = db_.prepare(cols + " AND A.ITEM_ID >= ? AND NOT (A.ITEM_ID = ? AND (A.ITEM_REV < ?"
                                   " OR (A.ITEM_REV = ? AND A.ID_TCE <= ?)))" + up);
        prior_ = db_.prepare(cols + " AND A.ITEM_ID <= ? AND NOT (A.ITEM_ID = ? AND (A.ITEM_REV > ?"
                                    " OR (A.ITEM_REV = ? AND A.ID_TCE >= ?)))" + down);
    }

    int page(bool forward)
    {
        bench::BareQuery& q = *(forward ? (last_.id == 0 ? first_ : next_) : prior_);
        unsigned at = 0;
        if (search_)
            for (int i = 0; i < 3; ++i) q.bind(at++, kSearch);
        if (&q != first_.get()) {
            const Key& k = forward ? last_ : first_row_;
            q.bind(at++, k.item);
            q.bind(at++, k.item);
            q.bind(at++, k.rev);
            q.bind(at++, k.rev);
            q.bind(at++, k.id);
        }
        int n = 0;
        q.run([&](const bench::BareQuery& r) {
            Key k{r.text(9), r.text(2), static_cast<int>(r.integer(0))};
            name_ = r.text(3);
            if (n == 0) (forward ? first_row_ : last_) = k;
            (forward ? last_ : first_row_) = k;
            ++n;
        });
        return n;
    }

private:
    struct Key {
        std::string item, rev;
        int id = 0;
    };
    bench::BareDb db_;
    bool search_;
    std::unique_ptr<bench::BareQuery> first_, next_, prior_;
    Key first_row_, last_;
    std::string name_;
};

// The look-up scrolled down from the top to the bottom and back up, each page followed by the
// same page read bare.
bench::PageTimes walk(const std::string& path, const std::string& title, bool search, int pages)
{
    bench::PageTimes t;
    rt::headless::Driver ui(std::chrono::seconds(60));
    int thread = rt::start([search] {
        TCE(search ? kSearch : "");
        rt::Session::release();
    });
    auto w = ui.window(title).settle();
    w.visibleRows("?List", kPage);
    w.resize(w.state().at.w, w.state().at.h);
    Bare b(path, search);
    b.page(true);
    for (int i = 1; i < pages; ++i) {
        auto a = Clock::now();
        w.key("?List", rt::keys::PgDn);
        auto m = Clock::now();
        b.page(true);
        t.bookDown.push_back(micros(a, m));
        t.bareDown.push_back(micros(m, Clock::now()));
    }
    for (int i = 1; i < pages; ++i) {
        auto a = Clock::now();
        w.key("?List", rt::keys::PgUp);
        auto m = Clock::now();
        b.page(false);
        t.bookUp.push_back(micros(a, m));
        t.bareUp.push_back(micros(m, Clock::now()));
    }
    for (auto* v : {&t.bookUp, &t.bareUp}) std::reverse(v->begin(), v->end());
    w.close();
    rt::waitThreadEnd(thread, std::chrono::seconds(30));
    return t;
}

// Two rounds; the quieter one (its worst place the lower) is shown and counted: a burst of
// other work on the machine only ever makes a round slower.
double report(const char* what, const std::string& path, const std::string& title, bool search,
              int pages, bench::PageTimes& kept)
{
    double worst = 0;
    for (int round = 0; round < 2; ++round) {
        bench::PageTimes t = walk(path, title, search, pages);
        const double w = bench::worstOf(t, kSample);
        if (round == 0 || w < worst) {
            kept = std::move(t);
            worst = w;
        }
    }
    std::printf("%s:\n", what);
    bench::printPages(kept, kSample, "  ");
    return worst;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::oneCore();
    const int rows = argc > 1 ? std::atoi(argv[1]) : 500000;
    auto db = testsupport::TestDb::fromProject(true);
    if (!db.ok()) {
        std::fprintf(stderr, "%s\n", db.log().c_str());
        return 1;
    }
    // The window positions the look-up saves go to the database's folder, not the caller's.
    std::filesystem::current_path(std::filesystem::path(db.path()).parent_path());
    auto t0 = Clock::now();
    const char* indices[] = {"PK_TCE_DESC", "I_TCE_ITEM", "I_TCE_ITEM_DESC"};
    for (const char* i : indices) must(std::string("ALTER INDEX ") + i + " INACTIVE");
    must("EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN "
         "WHILE (I < N) DO BEGIN "
         "INSERT INTO TCE (ID_TCE, OBO, ITEM_REV, NAME, PEREV, POST, PRIM, STAT, DATEVYP, ITEM_ID,"
         " ITEM_TYPE, SUPP_REV) VALUES (1000 + :I, 'OBO-' || :I, IIF(MOD(:I, 2) = 0, 'A', 'B'),"
         " IIF(MOD(:I, 100) = 0, 'Болт ', 'Деталь ') || :I, 'Part ' || :I, 'Завод', 'Ту-204',"
         " 'Released', DATE '2020-01-01', 'X' || LPAD(:I / 2, 8, '0'),"
         " IIF(MOD(:I, 1000) = 1, 'tlm_CFI', 'Standard'), '1'); I = I + 1; END END",
         {rows});
    for (const char* i : indices) must(std::string("ALTER INDEX ") + i + " ACTIVE");
    const double fill = std::chrono::duration<double>(Clock::now() - t0).count();
    auto count = [](const std::string& sql) {
        std::int64_t n = 0;
        rt::Session::current().exec(sql, {}, [&](const rt::Row& r) {
            n = r.cols[0].toInt();
            return false;
        });
        return n;
    };
    const std::int64_t shown = count("SELECT COUNT(*) FROM TCE WHERE ITEM_TYPE IS DISTINCT FROM 'tlm_CFI'");
    const std::int64_t bolts = count("SELECT COUNT(*) FROM TCE WHERE ITEM_TYPE IS DISTINCT FROM "
                                     "'tlm_CFI' AND NAME CONTAINING 'Болт'");
    const std::string title = " Номенклатура ТсЕ на " +
                              rt::pic::format(std::stod(GET_PARAM("DATE_TCE")), "@D06.");
    rt::Session::release();
    std::printf("TCE: %d rows added in %.1f s, %lld shown, %lld bolts; pages of %d rows\n", rows, fill,
                static_cast<long long>(shown), static_cast<long long>(bolts), kPage);

    bench::PageTimes all, some;
    const double worstAll = report("no search", db.path(), title, false,
                                   static_cast<int>((shown + kPage - 1) / kPage), all);
    const double worstSome = report("search 1%", db.path(), title, true,
                                    static_cast<int>((bolts + kPage - 1) / kPage), some);
    const double worst = std::max(worstAll, worstSome);
    const Places d = bench::places(all.bookDown, kSample), u = bench::places(all.bookUp, kSample);
    const double flat = std::max({d.bottom / d.top, u.bottom / u.top, d.middle / d.top});
    std::printf("no search, bottom against top: %.2fx\n", flat);
    std::printf("%s (worst %.2fx)\n", worst <= 1.5 ? "every place within 1.5x of the bare work"
                                                  : "SOME PLACES ARE SLOWER THAN 1.5x OF THE BARE WORK",
                worst);
    return 0;
}

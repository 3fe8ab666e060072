// Scrolling the objects book over a big KTS: 500,000 objects of 30 types. The book runs
// through the headless driver and is paged from the top to the bottom and back, one page per
// key, for one type and for all types, in both orders, and with a search text; the time per
// page at the top, the middle and the bottom is set against the bare keyset SELECT of the
// same page with the same joins, straight through the Firebird API, in the same run.
// Goal: within 2x, flat along the table. Run: build/bench/bench_object [rows]
#include "refbooks/OBJECT.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Keys.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "support/TestDb.h"

#include <firebird/Interface.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace Firebird;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kPage = 20;
constexpr int kSample = 50;      // pages timed at each place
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

// The bare page reads of one setup on an attachment of its own.
class Bare {
public:
    Bare(const std::string& path, const Setup& s) : st_(master_->getStatus()), status_(st_), s_(s)
    {
        IXpbBuilder* dpb = master_->getUtilInterface()->getXpbBuilder(&status_, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&status_, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&status_, isc_dpb_lc_ctype, "UTF8");
        att_ = master_->getDispatcher()->attachDatabase(&status_, path.c_str(), dpb->getBufferLength(&status_),
                                                       dpb->getBuffer(&status_));
        dpb->dispose();
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
        tra_ = att_->startTransaction(&status_, sizeof tpb, tpb);
        std::string where = s.type ? "A.ID_TIP = " + std::to_string(s.type) : "C.PRIZ_SPR IN (11, 15)";
        if (*s.search) where += " AND (A.OBOZN CONTAINING ? OR A.NAME_KTS CONTAINING ?)";
        const std::string lead = s.type ? "A.ID_TIP, " : "";
        const std::string order = s.byOboz ? " ORDER BY " + lead + "A.OBOZN, A.ID_KTS"
                                           : " ORDER BY " + lead + "A.NAME_KTS, A.OBOZN, A.ID_KTS";
        const std::string after =
            s.byOboz ? " AND A.OBOZN >= ? AND NOT (A.OBOZN = ? AND A.ID_KTS <= ?)"
                     : " AND A.NAME_KTS >= ? AND NOT (A.NAME_KTS = ? AND (A.OBOZN < ? OR "
                       "(A.OBOZN = ? AND A.ID_KTS <= ?)))";
        first_ = prepare(kSelect + where + order);
        next_ = prepare(kSelect + where + after + order);
    }
    ~Bare()
    {
        for (Query* q : {&first_, &next_}) q->stmt->free(&status_);
        tra_->commit(&status_);
        att_->detach(&status_);
        st_->dispose();
    }

    // The page after the last one read (the first page at the start); the rows read.
    int page()
    {
        Query& q = started_ ? next_ : first_;
        unsigned i = 0;
        if (*s_.search) {
            setString(q, i++, s_.search);
            setString(q, i++, s_.search);
        }
        if (started_) {
            if (s_.byOboz) {
                setString(q, i++, oboz_);
                setString(q, i++, oboz_);
            } else {
                setString(q, i++, name_);
                setString(q, i++, name_);
                setString(q, i++, oboz_);
                setString(q, i++, oboz_);
            }
            setInt(q, i++, id_);
        }
        started_ = true;
        IResultSet* rs = q.stmt->openCursor(&status_, tra_, q.in, q.inBuf.data(), q.out, 0);
        int n = 0;
        while (rs->fetchNext(&status_, q.outBuf.data()) == IStatus::RESULT_OK) {
            id_ = getInt(q, 0);
            name_ = getString(q, 2);
            oboz_ = getString(q, 3);
            ++n;
        }
        rs->close(&status_);
        return n;
    }

private:
    struct Query {
        IStatement* stmt = nullptr;
        IMessageMetadata* in = nullptr;
        IMessageMetadata* out = nullptr;
        std::vector<unsigned char> inBuf, outBuf;
    };

    Query prepare(const std::string& sql)
    {
        Query q;
        q.stmt = att_->prepare(&status_, tra_, 0, sql.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
        q.in = q.stmt->getInputMetadata(&status_);
        q.out = q.stmt->getOutputMetadata(&status_);
        q.inBuf.assign(q.in->getMessageLength(&status_), 0);
        q.outBuf.assign(q.out->getMessageLength(&status_), 0);
        return q;
    }
    void setInt(Query& q, unsigned i, int v)
    {
        *reinterpret_cast<short*>(q.inBuf.data() + q.in->getNullOffset(&status_, i)) = 0;
        std::memcpy(q.inBuf.data() + q.in->getOffset(&status_, i), &v, 4);
    }
    void setString(Query& q, unsigned i, const std::string& s)
    {
        *reinterpret_cast<short*>(q.inBuf.data() + q.in->getNullOffset(&status_, i)) = 0;
        unsigned char* p = q.inBuf.data() + q.in->getOffset(&status_, i);
        const unsigned room = q.in->getLength(&status_, i);
        const unsigned short n = static_cast<unsigned short>(std::min<std::size_t>(s.size(), room));
        std::memcpy(p, &n, 2);
        std::memcpy(p + 2, s.data(), n);
    }
    int getInt(Query& q, unsigned i)
    {
        int v = 0;
        std::memcpy(&v, q.outBuf.data() + q.out->getOffset(&status_, i), 4);
        return v;
    }
    std::string getString(Query& q, unsigned i)
    {
        const unsigned char* p = q.outBuf.data() + q.out->getOffset(&status_, i);
        unsigned short n = 0;
        std::memcpy(&n, p, 2);
        return std::string(reinterpret_cast<const char*>(p + 2), n);
    }

    IMaster* master_ = fb_get_master_interface();
    IStatus* st_;
    ThrowStatusWrapper status_;
    IAttachment* att_ = nullptr;
    ITransaction* tra_ = nullptr;
    Setup s_;
    Query first_, next_;
    bool started_ = false;
    std::string name_, oboz_;
    int id_ = 0;
};

double micros(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::micro>(b - a).count();
}

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

struct Places {
    double top, middle, bottom;
};

Places places(const std::vector<double>& pages)
{
    const std::size_t n = pages.size();
    const std::size_t k = std::max<std::size_t>(1, std::min<std::size_t>(kSample, n / 3));
    auto stretch = [&](std::size_t from) {
        from = std::min(from, n - k);
        return median(std::vector<double>(pages.begin() + static_cast<long>(from),
                                          pages.begin() + static_cast<long>(from + k)));
    };
    return {stretch(0), stretch(n / 2 - std::min(n / 2, k / 2)), stretch(n - k)};
}

// The book through the driver: down to the bottom page by page, then back up.
void scroll(rt::headless::Driver& ui, const Setup& s, int pages, std::vector<double>& down,
            std::vector<double>& up)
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
    w.key("?List", rt::keys::CtrlHome);
    for (int i = 0; i < pages; ++i) {
        auto a = Clock::now();
        w.key("?List", rt::keys::PgDn);
        down.push_back(micros(a, Clock::now()));
    }
    for (int i = 0; i < pages; ++i) {
        auto a = Clock::now();
        w.key("?List", rt::keys::PgUp);
        up.push_back(micros(a, Clock::now()));
    }
    std::reverse(up.begin(), up.end());
    w.press("?Close");
    rt::waitThreadEnd(thread, std::chrono::seconds(30));
}

}  // namespace

int main(int argc, char** argv)
{
    const int rows = argc > 1 ? std::atoi(argv[1]) : 500000;
    std::filesystem::remove("MASTEROK.INI");
    auto db = testsupport::TestDb::fromProject(true);
    if (!db.ok()) {
        std::fprintf(stderr, "%s\n", db.log().c_str());
        return 1;
    }
    auto& s = rt::Session::current();
    auto must = [&](const std::string& sql, const std::vector<rt::Value>& p = {}) {
        if (!s.exec(sql, p)) {
            std::fprintf(stderr, "%s\n%s\n", sql.c_str(), s.error().driverText.c_str());
            std::exit(1);
        }
    };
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
        std::vector<double> down, up, bare;
        scroll(ui, st, pages, down, up);
        {
            Bare b(db.path(), st);
            b.page();
            for (int i = 0; i < pages; ++i) {
                auto a = Clock::now();
                b.page();
                bare.push_back(micros(a, Clock::now()));
            }
        }
        const Places d = places(down), u = places(up), r = places(bare);
        std::printf("\n%s: %lld rows, %d pages\n", st.label, static_cast<long long>(n), pages);
        std::printf("  us per page     top      middle   bottom\n");
        std::printf("  book page down  %8.1f %8.1f %8.1f\n", d.top, d.middle, d.bottom);
        std::printf("  book page up    %8.1f %8.1f %8.1f\n", u.top, u.middle, u.bottom);
        std::printf("  bare keyset     %8.1f %8.1f %8.1f\n", r.top, r.middle, r.bottom);
        std::printf("  ratio down      %7.2fx %7.2fx %7.2fx\n", d.top / r.top, d.middle / r.middle,
                    d.bottom / r.bottom);
        std::printf("  ratio up        %7.2fx %7.2fx %7.2fx\n", u.top / r.top, u.middle / r.middle,
                    u.bottom / r.bottom);
        worst = std::max({worst, d.top / r.top, d.middle / r.middle, d.bottom / r.bottom, u.top / r.top,
                          u.middle / r.middle, u.bottom / r.bottom});
    }
    std::printf("\n%s (worst %.2fx)\n",
                worst <= 2.0 ? "every place within 2x of the bare keyset query"
                             : "SOME PLACES ARE SLOWER THAN 2x OF THE BARE KEYSET QUERY",
                worst);
    return 0;
}

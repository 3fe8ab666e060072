// Benchmark of the assembly schedule forecast RAS_FACT on seeded plants of 50 aircraft with
// N = 200, 400 and 800 modules each, in one database: how the whole computation grows with
// N, what the loads cost against hand-written queries through the Firebird API, and what
// the arithmetic costs against the plain reference on the same loaded queues.
// Run by hand: build/bench/bench_ras_fact. Ratios print as N.NNx.
#include "production/RAS_FACT.h"
#include "production/ScheduleLoad.h"
#include "production/ScheduleReference.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Dates.h"
#include "runtime/db/Session.h"
#include "support/TestDb.h"

#include "BareDb.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace production;
using Clock = std::chrono::steady_clock;

namespace {

// Ids leave room for at most 100 aircraft per plant, since the plant step is 100 in objectOf and
// 100 blocks of 1000 in moduleBase.
constexpr int kAircraft = 50;
constexpr int kSections = 10;
// Modules are dealt over the layers evenly: 5, 10 or 20 per layer at N = 200, 400 and 800. Order
// links run only from a lower layer to a higher one, so they can't form a cycle.
constexpr int kLayers = 40;
// Day zero of the whole benchmark: seeded dates are offsets from it, and main sets the runtime's
// clock to the same day.
const std::int32_t kOrigin = rt::dateOf(2027, 3, 1);

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void must(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "%s: %s\n", what, rt::Session::current().error().driverText.c_str());
    std::exit(1);
}

void exec(const std::string& sql, const std::vector<rt::Value>& params = {})
{
    must(rt::Session::current().exec(sql, params), sql.c_str());
}

int objectOf(int plant, int aircraft) { return 1000 + plant * 100 + aircraft; }
// Each aircraft owns a block of 1000 ids: the root at the base, sections at +1 to +10, modules
// from +11. Plant 2, aircraft 3 starts at 1203000 and at N = 800 ends at 1203810. N above 989
// would run into the next aircraft's block.
int moduleBase(int plant, int aircraft) { return 1000000 + plant * 100000 + aircraft * 1000; }

// ---- the seeded plants ------------------------------------------------------------------

void makeCalendar()
{
    // Five years of holidays and one working Saturday a year around the origin.
    const int firstYear = rt::yearOf(kOrigin) - 1;
    // With the origin in 2027 this covers 2026 to 2030. MATCHING (DAT) overwrites a day that
    // already has a row instead of adding a second one.
    for (int y = firstYear; y < firstYear + 5; ++y) {
        for (auto [m, d] : std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5},
                                                             {1, 6}, {1, 7}, {1, 8}, {2, 23}, {3, 8},
                                                             {5, 1}, {5, 9}, {6, 12}, {11, 4}})
            exec("UPDATE OR INSERT INTO KALEN (DAT, TIP_DN) VALUES (?, 1) MATCHING (DAT)",
                 {rt::dateOf(y, m, d)});
        // The working Saturday is the first one on or after 20 April; it gets TIP_DN 0 where the
        // holidays get 1.
        std::int32_t sat = rt::dateOf(y, 4, 20);
        while (rt::weekdayOf(sat) != 6) ++sat;
        exec("UPDATE OR INSERT INTO KALEN (DAT, TIP_DN) VALUES (?, 0) MATCHING (DAT)", {sat});
    }
}

// Writes the root, its sections and n modules with their links, work items and factors. The
// generator and the work item counter are shared by all aircraft, so one more or one fewer draw
// here changes the data of every aircraft made later.
void makeAircraft(int plant, int aircraft, int n, std::mt19937& rng, int& workItem)
{
    // Both bounds are inclusive: pick(0, 19) == 0 is true once in twenty on average.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int obj = objectOf(plant, aircraft), base = moduleBase(plant, aircraft);
    const std::string insert =
        "INSERT INTO MODUL (ID_MDL, TIP_MDL, ID_KTS, NN_MDL, NM_MDL, SN_MDL, ID_SLUG, NTR_MDL, RAB,"
        " SMEN, DDATN, DTIMN, DDATEND, DTIMEND, FDATEND, FTIMEND, PROC, STATUS)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    const rt::Value null;
    exec(insert, {base, 10, obj, "", "ВС", std::to_string(obj), 1, null, null, null, null, null,
                  null, null, null, null, null, null});
    for (int s = 1; s <= kSections; ++s) {
        exec(insert, {base + s, 2, obj, std::to_string(10 + s), "Секция", null, 1 + s % 2, 400.0, 4,
                      1, kOrigin - 130, 8, kOrigin + 120, 16, null, null, 20, null});
        exec("INSERT INTO RELGR (ID_MDL, ID_CMDL, PRIZ_GR) VALUES (?, ?, NULL)", {base, base + s});
    }
    std::vector<std::vector<int>> layers(kLayers);
    for (int i = 0; i < n; ++i) {
        const int id = base + kSections + 1 + i;
        // Integer division makes layers of consecutive modules: at n = 200, i = 0 to 4 is layer 0
        // and i = 199 is layer 39. A layer is therefore complete before the next one draws
        // predecessors from it.
        const int layer = i * kLayers / n;
        const bool grows = i == n - 1;  // walks far past the loaded calendar
        // Every fourth module is of kind 5 and hangs under the module just before it, which is of
        // kind 4; the others are spread over the sections. So i = 3 has the parent base + 13, the
        // module made for i = 2.
        const int kind = i % 4 == 3 ? 5 : 4;
        const int parent = kind == 5 ? id - 1 : base + 1 + i % kSections;
        // The growing module starts now, so its walk runs from today.
        const std::int32_t start = grows ? kOrigin - 1 : kOrigin - 120 + layer * 6 + pick(0, 3);
        const std::int32_t end = start + pick(1, 10);
        rt::Value finished, finishedHour;
        int percent = 0;
        // The first eight layers are finished and the next four partly done. Layer 7 is planned to
        // end 65 days before the origin at the latest, while finishes are drawn from the last 30
        // days, so each recorded finish is later than its plan.
        if (!grows && layer < 8) {
            finished = rt::Value(kOrigin - pick(1, 30));
            finishedHour = rt::Value(14);
            percent = 100;
        } else if (!grows && layer < 12) {
            percent = pick(10, 90);
        }
        // The values in a braced list are evaluated left to right, so the draws happen in column
        // order; moving a column changes the seeded data. Ordinary modules get 8.00 to 120.00
        // hours, the growing one 5600 hours for a single worker in a single shift.
        exec(insert, {id, kind, obj, std::to_string(1000 + i), "Модуль " + std::to_string(i), null,
                      1 + i % 2, grows ? 8.0 * 700 : pick(800, 12000) / 100.0,
                      grows ? 1 : pick(1, 3), grows ? 1 : pick(1, 3), start, 8, end, 16, finished,
                      finishedHour, percent, pick(0, 19) == 0 && !grows ? "1" : ""});
        // PRIZ_GR tells the two uses of RELGR apart: NULL puts a module under its parent, 1 makes
        // the first module a predecessor of the second.
        exec("INSERT INTO RELGR (ID_MDL, ID_CMDL, PRIZ_GR) VALUES (?, ?, NULL)", {parent, id});
        if (!grows && layer > 0) {
            // The set drops repeated draws, and the loop goes on until it has the wanted number of
            // different predecessors. That needs at least two modules per layer, because layer 1
            // can draw only from layer 0.
            std::set<int> preds;
            const int count = pick(1, 2);
            while (static_cast<int>(preds.size()) < count) {
                // About one draw in ten reaches back two layers, from layer 2 onwards.
                const int from = layer >= 2 && pick(0, 9) == 0 ? layer - 2 : layer - 1;
                const auto& pool = layers[static_cast<std::size_t>(from)];
                if (pool.empty()) break;
                preds.insert(pool[static_cast<std::size_t>(pick(0, int(pool.size()) - 1))]);
            }
            for (int p : preds)
                exec("INSERT INTO RELGR (ID_MDL, ID_CMDL, PRIZ_GR) VALUES (?, ?, 1)", {p, id});
        }
        if (!grows) layers[static_cast<std::size_t>(layer)].push_back(id);
        // Five work items per module, the last with ID_TEXNOL 0, their ids running on through all
        // the plants. About one item in twenty gets a factor, so N = 200 gives some 50 factors per
        // aircraft, around five of them with the reason never counted and half without a date.
        for (int k = 0; k < 5; ++k) {
            const int ums = ++workItem;
            exec("INSERT INTO UMASS (ID_UMS, ID_MDL, ID_TEXNOL) VALUES (?, ?, ?)",
                 {ums, id, k < 4 ? 1 : 0});
            if (pick(0, 19) != 0) continue;
            exec("INSERT INTO FACTOR (PRIZ, ID_COMP, ID_SPR, USER_ID, DATZ, STATUS, PLDAT)"
                 " VALUES (3, ?, ?, 1, ?, -1, ?)",
                 {ums, pick(0, 9) == 0 ? kReasonNeverCounted : 900, kOrigin - 5,
                  pick(0, 1) ? rt::Value(kOrigin + pick(0, 60)) : rt::Value()});
        }
    }
}

void makePlants(const std::vector<int>& sizes)
{
    // A fixed seed repeats the same plants on each run with the same standard library. The
    // generator's sequence is set by the C++ standard, but the way uniform_int_distribution uses
    // it is not, so another library may give other plants.
    std::mt19937 rng(20261231);
    must(rt::Session::current().begin(30), "begin");
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KLASS_SPR, S_NAME) VALUES (1, 30, 1, 'Сборка')");
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KLASS_SPR, S_NAME) VALUES (2, 30, 0, 'Агрегаты')");
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME) VALUES (900, 46, 'Комплектация')");
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME) VALUES (?, 46, 'Без останова')",
         {kReasonNeverCounted});
    makeCalendar();
    int workItem = 0;
    for (std::size_t p = 0; p < sizes.size(); ++p)
        for (int a = 0; a < kAircraft; ++a) makeAircraft(int(p), a, sizes[p], rng, workItem);
    // RawLoads reads through an attachment of its own, which sees only committed rows, so this
    // must come before any of its loads.
    must(rt::Session::current().commit(), "commit");
}

// ---- the hand-written loads through the Firebird API -------------------------------------

class RawLoads {
public:
    explicit RawLoads(const std::string& path)
        : db_(path),
          modules_(db_.prepare(kModulesSql)),
          links_(db_.prepare(kLinksSql)),
          marks_(db_.prepare(kFactorMarksSql)),
          kalen_(db_.prepare(kKalenSql))
    {
    }
    void printPlans()
    {
        for (bench::BareQuery* q : {modules_.get(), links_.get(), marks_.get(), kalen_.get()})
            std::printf("\n%s\n", q->plan().c_str());
    }

    // The same queues as loadModules, loadLinks, markFactors and one calendar read.
    void load(Schedule& s, std::int32_t object, std::int32_t from, std::int32_t to,
              std::vector<KalenDay>& days)
    {
        modules_->bind(0, object);
        modules_->run([&](const bench::BareQuery& q) {
            QofEntry m;
            m.IDET = q.integer(0);
            // The index stored is the place the entry takes at the push_back below, so nothing may
            // leave the callback between the two. For a module listed twice the first row stays.
            if (!s.byId.emplace(m.IDET, int(s.QOF.size())).second) return;  // a second parent
            m.SLUG = q.integer(1);
            const int rab = q.integer(7);
            const double hours = q.scaled(2);
            // Hundredths of an hour per worker: 45.5 hours for 2 workers give 2275. With no
            // workers the hours are taken undivided, which avoids a division by zero.
            m.TRUD = std::llround((rab == 0 ? hours : hours / rab) * 100.0);
            m.DATN = q.integer(3);
            m.TIMN = std::uint8_t(q.integer(4));
            m.DATK = q.integer(5);
            m.TIMK = std::uint8_t(q.integer(6));
            m.SMEN = std::uint8_t(q.integer(8));
            m.PRZ = std::uint8_t(q.integer(9));
            m.PROC = std::uint8_t(q.integer(10));
            m.DATF = q.integer(11);
            m.TIMF = std::uint8_t(q.integer(12));
            m.IDROD = q.integer(13);
            m.UCH = !q.null(14) && q.integer(14) != 0;
            m.NAIM = q.text(17) + "." + q.text(16) + " " + q.text(15);
            const std::string status = q.text(18);
            m.PVD = !status.empty() && status[0] == '1';
            // Must come before XP and XK are worked out: a start day of 0 would otherwise give an
            // hour hugely below zero. The end day is moved to the origin as well.
            if (m.DATN == 0) m.DATN = m.DATK = s.origin;
            // Hours counted from midnight of the origin: a start three days before it at 8 gives
            // -64, an end two days after it at 16 gives 64.
            m.XP = (m.DATN - s.origin) * 24 + m.TIMN;
            m.XK = (m.DATK - s.origin) * 24 + m.TIMK;
            s.QOF.push_back(std::move(m));
        });
        links_->bind(0, object);
        links_->run([&](const bench::BareQuery& q) {
            QrfEntry l{std::int32_t(q.integer(0)), std::int32_t(q.integer(1)), 0};
            // Needs the modules loaded first, as the lookup goes through byId. A link whose IDROD
            // is not in the queue is still kept, with RM left at 0.
            const int at = s.indexOf(l.IDROD);
            if (at >= 0 && s.QOF[std::size_t(at)].UCH) l.RM = s.QOF[std::size_t(at)].SLUG;
            s.QRF.push_back(l);
        });
        // The statement takes the same pair, object and excluded reason, three times: parameters 0
        // and 1, 2 and 3, 4 and 5.
        for (unsigned i = 0; i < 6; i += 2) {
            marks_->bind(i, object);
            marks_->bind(i + 1, kReasonNeverCounted);
        }
        marks_->run([&](const bench::BareQuery& q) {
            const int at = s.indexOf(q.integer(1));
            if (at < 0) return;
            s.QOF[std::size_t(at)].NALFAC = 1;
            // A factor without a date still marks the module but leaves a date set by an earlier
            // row alone.
            if (!q.null(0)) s.QOF[std::size_t(at)].PLDATF = q.integer(0);
        });
        kalen_->bind(0, from);
        kalen_->bind(1, to);
        kalen_->run([&](const bench::BareQuery& q) {
            days.push_back({std::int32_t(q.integer(0)), std::uint8_t(q.integer(1) != 0)});
        });
    }

private:
    bench::BareDb db_;  // first: the statements go before it
    std::unique_ptr<bench::BareQuery> modules_, links_, marks_, kalen_;
};

// ---- measurements ----------------------------------------------------------------------

const SqlReport failed = [](const rt::Error& e, std::string_view sql) {
    std::fprintf(stderr, "SQL failed: %s\n%.*s\n", e.driverText.c_str(), int(sql.size()), sql.data());
    std::exit(1);
};

// The whole computation for the 50 aircraft of a plant, with the chain list and the first
// chain's rows of each, as the chains window would build them.
double timePlant(int plant)
{
    const auto t0 = Clock::now();
    std::size_t rows = 0;
    for (int a = 0; a < kAircraft; ++a) {
        RasFactRun run = computeRasFact(objectOf(plant, a), kOrigin, failed);
        // A factDate of 0 counts as no forecast; stopping here keeps a computation that gave up
        // early from passing as a fast one.
        if (!run.computed || run.schedule.factDate == 0) {
            std::fprintf(stderr, "aircraft %d of plant %d: no forecast\n", a, plant);
            std::exit(1);
        }
        const auto chains = buildChainList(run.schedule);
        if (!chains.empty()) rows += buildChainRows(run.schedule, chains.front()).size();
    }
    const double t = seconds(Clock::now() - t0);
    // The row total makes the chain building count: a plant whose chains gave no rows at all ends
    // the run instead of reporting a time.
    if (rows == 0) std::exit(1);
    return t;
}

// Other work on the machine can only lengthen a run, so the shortest one is closest to the real
// cost. The callable returns its own time, which lets it keep setup outside the measured part.
template <typename F>
double best(int reps, F f)
{
    double t = 1e30;
    for (int i = 0; i < reps; ++i) t = std::min(t, f());
    return t;
}

// Compares position by position, so both loaders must deliver the rows in the same order, not just
// the same set. Planned days and hours are compared through XP and XK.
bool sameQueues(const Schedule& a, const Schedule& b)
{
    if (a.QOF.size() != b.QOF.size() || a.QRF.size() != b.QRF.size()) return false;
    for (std::size_t i = 0; i < a.QOF.size(); ++i) {
        const QofEntry &x = a.QOF[i], &y = b.QOF[i];
        if (x.IDET != y.IDET || x.NAIM != y.NAIM || x.TRUD != y.TRUD || x.XP != y.XP ||
            x.XK != y.XK || x.DATF != y.DATF || x.NALFAC != y.NALFAC || x.PLDATF != y.PLDATF ||
            x.SMEN != y.SMEN || x.PVD != y.PVD || x.PROC != y.PROC || x.IDROD != y.IDROD)
            return false;
    }
    for (std::size_t i = 0; i < a.QRF.size(); ++i)
        if (a.QRF[i].IDROD != b.QRF[i].IDROD || a.QRF[i].IDCH != b.QRF[i].IDCH ||
            a.QRF[i].RM != b.QRF[i].RM)
            return false;
    return true;
}

}  // namespace

int main()
{
    // The order and the doubling matter: the growth ratios below divide by 2 and 4, and the index
    // 2 is used as the largest plant.
    const std::vector<int> sizes{200, 400, 800};
    // The same day and hour are handed explicitly to computeForecast and to the reference further
    // down.
    rt::setNow(kOrigin, rt::timeOf(9, 0));
    std::printf("making three plants of %d aircraft (N = 200, 400, 800)...\n", kAircraft);
    std::fflush(stdout);
    const auto made = Clock::now();
    auto db = testsupport::TestDb::fromProject(false);
    if (!db.ok()) {
        std::fprintf(stderr, "%s\n", db.log().c_str());
        return 1;
    }
    makePlants(sizes);
    std::printf("made in %.1f s\n", seconds(Clock::now() - made));
    std::printf("plans of the loads:\n");
    try {
        RawLoads(db.path()).printPlans();
    } catch (const Firebird::FbException&) {
        std::fprintf(stderr, "no plans\n");
    }
    std::fflush(stdout);

    // Growth of the whole computation.
    timePlant(0);  // warm the statement cache and the page cache
    {
        const RasFactRun one = computeRasFact(objectOf(0, 0), kOrigin, failed);
        std::printf("one aircraft: %zu modules, %zu links, calendar read %d times up to day %d\n",
                    one.schedule.QOF.size(), one.schedule.QRF.size(), one.schedule.QM.reads(),
                    one.schedule.QM.end() - kOrigin);
    }
    std::vector<double> t;
    for (std::size_t p = 0; p < sizes.size(); ++p) t.push_back(best(3, [&] { return timePlant(int(p)); }));
    for (std::size_t p = 0; p < sizes.size(); ++p)
        std::printf("N = %d: %.3f s for %d aircraft with chains\n", sizes[p], t[p], kAircraft);
    // Linear growth gives 1.00x: 0.50 s at N and 1.10 s at 2N print as 1.10x.
    std::printf("growth t(2N)/(2*t(N)): %.2fx (target 1.25x or less)\n", t[1] / (2 * t[0]));
    std::printf("growth t(4N)/(4*t(N)): %.2fx (target 1.25x or less)\n", t[2] / (4 * t[0]));

    // The loads at 4N against the hand-written ones.
    const int big = 2;
    const std::int32_t calEnd = kOrigin + WorkCalendar::kFirstSpan;
    std::vector<Schedule> ours(kAircraft), raw(kAircraft);
    const double tOurs = best(3, [&] {
        const auto t0 = Clock::now();
        for (int a = 0; a < kAircraft; ++a) {
            Schedule s;
            s.origin = kOrigin;
            loadModules(s, objectOf(big, a), failed);
            loadLinks(s, objectOf(big, a), failed);
            // markFactors comes after the index is filled, as in the hand-written load. emplace
            // keeps the first position of an id. The arithmetic section below calls
            // prepareSchedule at this point instead; here only the loads are to be timed.
            for (std::size_t i = 0; i < s.QOF.size(); ++i) s.byId.emplace(s.QOF[i].IDET, int(i));
            markFactors(s, objectOf(big, a), failed);
            // The days are dropped; the read is here because the hand-written side makes the same
            // one over the same span.
            kalenReader(failed)(kOrigin, calEnd);
            ours[std::size_t(a)] = std::move(s);
        }
        return seconds(Clock::now() - t0);
    });
    double tRaw = 0;
    try {
        // Attaching and preparing the statements happen before the clock starts, so only binding,
        // running and reading are timed.
        RawLoads loads(db.path());
        tRaw = best(3, [&] {
            const auto t0 = Clock::now();
            for (int a = 0; a < kAircraft; ++a) {
                Schedule s;
                s.origin = kOrigin;
                std::vector<KalenDay> days;
                loads.load(s, objectOf(big, a), kOrigin, calEnd, days);
                raw[std::size_t(a)] = std::move(s);
            }
            return seconds(Clock::now() - t0);
        });
    } catch (const Firebird::FbException& e) {
        char buf[512];
        Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(buf, sizeof buf, e.getStatus());
        std::fprintf(stderr, "hand-written loads: %s\n", buf);
        return 1;
    }
    // Checked before the ratio is printed, on the queues of the last repetition: a comparison of
    // times means something only if both sides loaded the same data.
    for (int a = 0; a < kAircraft; ++a)
        if (!sameQueues(ours[std::size_t(a)], raw[std::size_t(a)])) {
            std::fprintf(stderr, "aircraft %d: the loads differ\n", a);
            return 1;
        }
    std::printf("loads at 4N: %.3f s against %.3f s hand-written: %.2fx (target 1.5x or less)\n",
                tOurs, tRaw, tOurs / tRaw);

    // The arithmetic against the reference on the same queues and an in-memory KALEN.
    std::vector<KalenDay> kalen;
    for (const KalenDay& k : kalenReader(failed)(kOrigin - 400, kOrigin + 5 * 365)) kalen.push_back(k);
    // Serves both sides from one list read beforehand, so no database time enters the arithmetic.
    // It holds kalen by reference and includes both end days.
    const KalenReader memory = [&](std::int32_t from, std::int32_t to) {
        std::vector<KalenDay> out;
        for (const KalenDay& k : kalen)
            if (k.DAT >= from && k.DAT <= to) out.push_back(k);
        return out;
    };
    for (std::size_t p = 0; p < sizes.size(); ++p) {
        std::vector<Schedule> loaded(kAircraft);
        for (int a = 0; a < kAircraft; ++a) {
            Schedule& s = loaded[std::size_t(a)];
            s.origin = kOrigin;
            loadModules(s, objectOf(int(p), a), failed);
            loadLinks(s, objectOf(int(p), a), failed);
            prepareSchedule(s);
            markFactors(s, objectOf(int(p), a), failed);
        }
        double mine = 0, plain = 0;
        for (int rep = 0; rep < 3; ++rep) {
            // Each repetition works on a fresh copy, because the forecast writes its results into
            // the schedule. The copying and the construction of the reference objects stay outside
            // both timed parts.
            std::vector<Schedule> work = loaded;
            std::vector<reference::Forecast> refs;
            for (const Schedule& s : loaded)
                refs.emplace_back(s.QOF, s.QRF, kOrigin, kOrigin, 9, memory);
            auto t0 = Clock::now();
            for (Schedule& s : work) {
                // Already done once while loading, and repeated here on the copy so that its cost
                // counts in the measured time.
                prepareSchedule(s);
                computeForecast(s, kOrigin, 9, memory);
            }
            const double m = seconds(Clock::now() - t0);
            t0 = Clock::now();
            std::vector<reference::Result> results;
            for (reference::Forecast& f : refs) results.push_back(f.run());
            const double r = seconds(Clock::now() - t0);
            mine = rep == 0 ? m : std::min(mine, m);
            plain = rep == 0 ? r : std::min(plain, r);
            for (int a = 0; a < kAircraft; ++a) {
                const Schedule& s = work[std::size_t(a)];
                const reference::Result& want = results[std::size_t(a)];
                // Runs after both clocks have stopped, in each repetition. Modules are matched by
                // id rather than by position, and one that is not found counts as a difference,
                // with the null pointer never followed.
                bool same = s.factDate == want.factDate;
                for (const QofEntry& e : want.QOF) {
                    const QofEntry* got = s.find(e.IDET);
                    same = same && got && got->XPF == e.XPF && got->XPR == e.XPR && got->XKF == e.XKF;
                }
                if (!same) {
                    std::fprintf(stderr, "N = %d, aircraft %d: the forecast differs from the reference\n",
                                 sizes[p], a);
                    return 1;
                }
            }
        }
        std::printf("arithmetic at N = %d: %.4f s against %.4f s reference: %.2fx (target 1.00x or less; "
                    "every XPF, XPR, XKF and DAT_FAKT equal)\n",
                    sizes[p], mine, plain, mine / plain);
    }
    // The session lets go of the database while db still exists; db itself is destroyed on return.
    rt::Session::release();
    return 0;
}

// Paging an owner's files in the attached-files list over a big FILEESK: 1,000,000 rows in
// owners of 60 files each. PDFILE runs through the headless driver on an owner at the top,
// the middle and the end of the table and is paged down to its last page and back up, one
// page per key; the time per page is set against the bare keyset SELECT of the same page
// straight through the Firebird API, in the same run. Goal: within 1.5x, flat along the table.
// The list's thread and the bare side's take the first two cores the process may use by turns,
// a round each way, and each side's time is the mean of its medians on the two: a core slower
// for a while (a busy neighbour of a virtual machine) then weighs on both sides alike instead
// of on whichever side the scheduler happened to put there.
// Run: build/bench/bench_pdfile [rows]
#include "common/PDFILE.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "support/TestDb.h"

#include "BareDb.h"
#include "Measure.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using bench::Clock;
using bench::micros;
using bench::must;

namespace {

constexpr int kPage = 10;
constexpr int kFiles = 60;
constexpr int kRounds = 100;  // an even number: as many rounds each way

class Bare {
public:
    Bare(const std::string& path, int owner) : db_(path), owner_(owner)
    {
        const std::string cols = "SELECT FIRST " + std::to_string(kPage) +
                                 " ID_FLE, EXT, TIPF, TXTF FROM FILEESK WHERE TABL = 1 AND ID_TABL = ?";
        next_ = db_.prepare(cols + " AND ID_FLE > ? ORDER BY TABL, ID_TABL, ID_FLE");
        prior_ = db_.prepare(cols + " AND ID_FLE < ? ORDER BY TABL DESC, ID_TABL DESC, ID_FLE DESC");
    }
    void reset() { first_ = last_ = 0; }
    int page(bool forward)
    {
        bench::BareQuery& q = *(forward ? next_ : prior_);
        q.bind(0, owner_);
        q.bind(1, forward ? last_ : first_);
        int n = 0;
        q.run([&](const bench::BareQuery& r) {
            const int id = static_cast<int>(r.integer(0));
            name_ = r.text(3);
            if (n == 0) (forward ? first_ : last_) = id;
            (forward ? last_ : first_) = id;
            ++n;
        });
        return n;
    }

private:
    bench::BareDb db_;
    int owner_;
    std::unique_ptr<bench::BareQuery> next_, prior_;
    int first_ = 0, last_ = 0;
    std::string name_;
};

// The first two cores the process may run on; none when it may run on only one.
std::vector<int> twoCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cores;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return cores;
    for (int c = 0; c < CPU_SETSIZE && cores.size() < 2; ++c)
        if (CPU_ISSET(c, &set)) cores.push_back(c);
    if (cores.size() < 2) cores.clear();
    return cores;
}

void pin(pid_t thread, int core)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    sched_setaffinity(thread, sizeof set, &set);
}

}  // namespace

int main(int argc, char** argv)
{
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    auto db = testsupport::TestDb::fromProject(false);
    if (!db.ok()) {
        std::fprintf(stderr, "%s\n", db.log().c_str());
        return 1;
    }
    const char* indices[] = {"PK_FILEESK_DESC", "I_FILEESK_TABL", "I_FILEESK_TABL_DESC",
                             "I_FILEESK_XPOS", "I_FILEESK_XPOS_DESC"};
    auto t0 = Clock::now();
    for (const char* i : indices) must(std::string("ALTER INDEX ") + i + " INACTIVE");
    must("EXECUTE BLOCK (N INTEGER = ?, F INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN "
         "WHILE (I < N) DO BEGIN "
         "INSERT INTO FILEESK (ID_FLE, EXT, TABL, ID_TABL, XPOSF, TIPF, TXTF) VALUES ("
         "1 + :I, 'pdf', 1, 100 + :I / :F, 0, 0, IIF(MOD(:I, 3) = 0, NULL, 'Документ ' || :I)); "
         "I = I + 1; END END",
         {rows, kFiles});
    for (const char* i : indices) must(std::string("ALTER INDEX ") + i + " ACTIVE");
    rt::Session::release();
    std::printf("FILEESK: %d rows in owners of %d files, filled in %.1f s; pages of %d rows\n",
                rows, kFiles, std::chrono::duration<double>(Clock::now() - t0).count(), kPage);

    const int owners = rows / kFiles;
    const std::vector<int> cores = twoCores();
    cpu_set_t allowed;
    sched_getaffinity(0, sizeof allowed, &allowed);
    const int places[] = {100, 100 + owners / 2, 100 + owners - 1};
    const int steps = kFiles / kPage - 1;
    double worst = 0;
    std::printf("us per page     list     bare     ratio   (list / bare by the list's core)\n");
    for (int owner : places) {
        std::vector<double> list[2], bare[2];  // by the list thread's core
        rt::headless::Driver ui(std::chrono::seconds(60));
        std::atomic<pid_t> listThread{0};
        int thread = rt::start([owner, &listThread] {
            listThread = gettid();
            PDFILE(1, owner, 0, 0, 1, 0);
            rt::Session::release();
        });
        auto w = ui.window("Файлы").settle();
        w.visibleRows("?List", kPage);
        w.resize(w.state().at.w, w.state().at.h);
        Bare b(db.path(), owner);
        b.page(true);
        for (int r = 0; r < kRounds; ++r) {
            if (!cores.empty()) {
                pin(listThread, cores[r % 2]);
                pin(0, cores[1 - r % 2]);
            }
            for (int dir = 0; dir < 2; ++dir) {
                for (int i = 0; i < steps; ++i) {
                    auto a = Clock::now();
                    w.key("?List", dir == 0 ? rt::keys::PgDn : rt::keys::PgUp);
                    auto m = Clock::now();
                    b.page(dir == 0);
                    list[r % 2].push_back(micros(a, m));
                    bare[r % 2].push_back(micros(m, Clock::now()));
                }
            }
        }
        sched_setaffinity(0, sizeof allowed, &allowed);
        w.close();
        rt::waitThreadEnd(thread, std::chrono::seconds(30));
        const double l0 = bench::median(list[0]), l1 = bench::median(list[1]);
        const double b0 = bench::median(bare[0]), b1 = bench::median(bare[1]);
        const double l = (l0 + l1) / 2, bb = (b0 + b1) / 2;
        const double ratio = bb > 0 ? l / bb : 0;
        worst = std::max(worst, ratio);
        std::printf("owner %-8d  %8.1f %8.1f %8.2fx", owner, l, bb, ratio);
        if (!cores.empty())
            std::printf("   list on %d: %.1f / %.1f, on %d: %.1f / %.1f", cores[0], l0, b0, cores[1],
                        l1, b1);
        std::printf("\n");
    }
    std::printf("%.2fx worst (%s)\n", worst,
                worst <= 1.5 ? "within 1.5x of the bare work" : "SLOWER THAN 1.5x OF THE BARE WORK");
    return 0;
}

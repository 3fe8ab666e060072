// Nothing committed is lost when a `mirta` process is killed: the program runs on a
// throw-away demo database (the file, or the file on a server of the test's own) and plays a
// real procedure up to a write of several steps: the resources book inserts a resource and
// renames it through its change form, the work calendar saves a date for three years. The
// session's hold point stops the write after one statement that is not committed; the
// program says so through a pipe and gets SIGKILL. The database then opens again, the
// engine's validation finds no error, the committed rows are there and the uncommitted
// ones are not.
#include "host/TestHold.h"
#include "runtime/db/Session.h"
#include "support/FirebirdServer.h"
#include "support/Program.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>


namespace {

namespace th = host::testhold;
using testsupport::TestDb;

// The mirta program on `db`, its ready pipe on descriptor 3, its output into `log`.
class Mirta {
public:
    // Runs in `dir`, where it may leave its settings files.
    Mirta(const std::string& db, const std::string& play, const std::string& hold,
          const std::string& dir)
        : log_(dir + "/mirta.log")
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        ready_ = fds[0];
        std::vector<std::string> env = testsupport::environmentWith(
            {"MIRTA_TEST_PLAY=" + play, "MIRTA_TEST_HOLD=" + hold, "MIRTA_TEST_HOLD_FD=3",
             "QT_QPA_PLATFORM=offscreen"});
        std::vector<std::string> args{MIRTA_PROGRAM, "--db", db};
        std::vector<char*> argv = testsupport::pointers(args), envp = testsupport::pointers(env);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
        posix_spawn_file_actions_addopen(&fa, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        posix_spawn_file_actions_adddup2(&fa, fds[1], 3);
        if (posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        ::close(fds[1]);
    }
    ~Mirta()
    {
        kill();
        if (ready_ >= 0) ::close(ready_);
    }

    // The first line it wrote to the pipe within the timeout: "held", "failed: why", or ""
    // (ended or late).
    std::string waitHeld(int timeoutMs)
    {
        std::string got;
        pollfd p{ready_, POLLIN, 0};
        char buf[256];
        while (got.find('\n') == std::string::npos && ::poll(&p, 1, timeoutMs) > 0) {
            ssize_t n = ::read(ready_, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        if (!got.empty() && got.back() == '\n') got.pop_back();
        return got;
    }
    // SIGKILL and reaped; true when it was killed by the signal (it had not ended before).
    bool kill()
    {
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    std::string output() const { return testsupport::readFile(log_); }

private:
    std::string log_;
    pid_t pid_ = -1;
    int ready_ = -1;
};

// The engine's full validation; its report (empty when it finds nothing).
std::string validate(const std::string& db, const std::string& dir, int& rc)
{
    const std::string log = dir + "/gfix.log";
    std::filesystem::remove(log);
    rc = testsupport::runLogged({"gfix", "-v", "-full", db}, log);
    return testsupport::readFile(log);
}

struct KillCase {
    const char* play;
    const char* hold;  // the statement the write stops after (MIRTA_TEST_HOLD)
    bool server;       // mirta reaches the database through a server of the test's own
    std::vector<std::string> setUp;  // run on the file before mirta starts
    // A query and what it must give while the program holds its write and after the kill:
    // the committed state (the first steps there, the held one not).
    std::vector<std::pair<std::string, std::string>> rows;
};

void PrintTo(const KillCase& c, std::ostream* os)
{
    *os << c.play << (c.server ? " over a server" : "");
}

class KilledMidWrite : public testing::TestWithParam<KillCase> {};

TEST_P(KilledMidWrite, KeepsWhatWasCommittedAndNothingElse)
{
    const KillCase& c = GetParam();
    auto db = TestDb::fromProject(true);
    ASSERT_TRUE(db.ok()) << db.log();
    const std::string dir = std::filesystem::path(db.path()).parent_path().string();
    for (const std::string& sql : c.setUp) ASSERT_TRUE(TestDb::exec(sql));
    rt::Session::release();

    std::unique_ptr<testsupport::FirebirdServer> server;
    std::string connection = db.path();
    if (c.server) {
        server = testsupport::FirebirdServer::start();
        ASSERT_TRUE(server->ok()) << server->log();
        connection = server->connection(db.path());
        rt::Session::configure(connection);
    }

    Mirta mirta(connection, c.play, c.hold, dir);
    const std::string said = mirta.waitHeld(60000);
    ASSERT_EQ(said, "held") << mirta.output();

    // While it holds its transaction another station sees the committed state.
    for (const auto& [sql, value] : c.rows) EXPECT_EQ(TestDb::scalar(sql), value) << sql;
    rt::Session::release();

    ASSERT_TRUE(mirta.kill()) << "it had ended before the kill:\n" << mirta.output();
    if (server) {
        // The server lets go of the killed station's attachment; then the file alone.
        for (const auto& [sql, value] : c.rows) EXPECT_EQ(TestDb::scalar(sql), value) << sql;
        rt::Session::release();
        ASSERT_TRUE(server->stop());
        rt::Session::configure(db.path());
    }

    int rc = 0;
    const std::string report = validate(db.path(), dir, rc);
    EXPECT_EQ(rc, 0) << report;
    EXPECT_EQ(report, "") << "validation found errors";

    for (const auto& [sql, value] : c.rows) EXPECT_EQ(TestDb::scalar(sql), value) << sql;
    rt::Session::release();
}

std::string quoted(const char* text) { return std::string("'") + text + "'"; }

const std::vector<std::pair<std::string, std::string>> kBookRows = {
    {"SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 5 AND S_NAME = " + quoted(th::kBookName), "1"},
    {"SELECT COUNT(*) FROM SPRAV WHERE S_NAME = " + quoted(th::kBookChangedName), "0"}};

// The saved date in each of the three years: the first inserted, the second held in its
// update, the third never reached.
std::string calendarDate(int yearsLater)
{
    char text[16];
    std::snprintf(text, sizeof text, "'%04d-%02d-%02d'", th::kCalendarYear + yearsLater,
                  th::kCalendarMonth, th::kCalendarDay);
    return text;
}
std::string calendarRow(int yearsLater)
{
    return "SELECT COALESCE(TIP_DN, -1) || '/' || MIN_RAB || '/' || COALESCE(PRIM, '') "
           "FROM KALEN WHERE DAT = " + calendarDate(yearsLater);
}
const std::vector<std::string> kCalendarSetUp = {
    "DELETE FROM KALEN WHERE DAT IN (" + calendarDate(0) + ", " + calendarDate(1) + ", " +
        calendarDate(2) + ")",
    "INSERT INTO KALEN (DAT, TIP_DN, MIN_RAB, PRIM) VALUES (" + calendarDate(1) +
        ", NULL, 300, 'было')"};
const std::vector<std::pair<std::string, std::string>> kCalendarRows = {
    {calendarRow(0), "-1/420/"}, {calendarRow(1), "-1/300/было"}, {calendarRow(2), "<none>"}};

INSTANTIATE_TEST_SUITE_P(
    Mirta, KilledMidWrite,
    testing::Values(KillCase{"book", "UPDATE SPRAV", false, {}, kBookRows},
                    KillCase{"calendar", "UPDATE KALEN", false, kCalendarSetUp, kCalendarRows},
                    KillCase{"book", "UPDATE SPRAV", true, {}, kBookRows},
                    KillCase{"calendar", "UPDATE KALEN", true, kCalendarSetUp, kCalendarRows}));

}  // namespace

// Throw-away databases for tests: made with isql-fb (or db/mkdb) in a fresh temporary folder,
// switched to asynchronous writes (nothing here needs to survive a power cut), removed after.
#include "support/TestDb.h"

#include "runtime/core/UnknownName.h"
#include "runtime/db/Session.h"
#include "support/Program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// Every suite with a database: a field name a record lacks stops the test that uses it.
const bool kStrictNames = (rt::setStrictNames(true), true);

std::string sourceDir()
{
    // A variable set but empty counts as unset, and the path compiled in is used.
    if (const char* env = std::getenv("MIRTA_SOURCE_DIR"); env && *env) return env;
    return MIRTA_SOURCE_DIR;
}

}  // namespace

TestDb TestDb::fromProject(bool demo)
{
    TestDb db;
    db.make({}, true, demo);
    return db;
}

TestDb TestDb::fromDdl(std::string_view ddl)
{
    TestDb db;
    db.make(ddl, false, false);
    return db;
}

// The folder has one owner. A moved-from string need not be empty, so dir_ is cleared by hand: the
// destructor of `other` then returns at once and does not delete the database now held here.
TestDb::TestDb(TestDb&& other) noexcept
    : ok_(other.ok_), dir_(std::move(other.dir_)), path_(std::move(other.path_)),
      log_(std::move(other.log_))
{
    other.dir_.clear();
    other.ok_ = false;
}

TestDb::~TestDb()
{
    if (dir_.empty()) return;
    // The session lets go of the database before its file is deleted. Errors of the removal are
    // dropped, as a destructor has nobody to report them to.
    rt::Session::release();
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

// Makes the folder, points rt::Session at the new path, then builds the database with mkdb or an
// isql script. ok_ is true only when each program that ran exited with 0, and log_ holds their
// joint output.
bool TestDb::make(std::string_view ddl, bool project, bool demo)
{
    std::error_code ec;
    std::string tmpl = (fs::temp_directory_path(ec) / "mirta-test-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, hence the writable string.
    if (!mkdtemp(tmpl.data())) {
        log_ = "cannot make a temporary folder";
        return false;
    }
    // Set before any later step can fail, so the destructor also removes the folder of a database
    // that was not made.
    dir_ = tmpl;
    path_ = dir_ + "/test.fdb";
    std::string logFile = dir_ + "/make.log";

    // Ends a session this thread may still have from an earlier configuration before the path
    // changes.
    rt::Session::release();
    rt::Session::configure(path_);  // also chooses the engine mode the tools below inherit

    int rc;
    if (project) {
        std::vector<std::string> args{sourceDir() + "/db/mkdb", path_};
        if (!demo) args.push_back("--no-demo");
        rc = runLogged(args, logFile);
    } else {
        std::string script = dir_ + "/make.sql";
        std::ofstream out(script);
        out << "SET NAMES UTF8;\nCREATE DATABASE '" << path_
            << "' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;\n"
            << ddl << "\nCOMMIT;\n";
        // Flushes the script to disk before isql-fb reads it.
        out.close();
        // With -b isql-fb stops at the first error and exits with a nonzero status, so a faulty
        // DDL text is not half applied and taken for a success.
        rc = runLogged({"isql-fb", "-q", "-b", "-ch", "UTF8", "-e", "-i", script}, logFile);
    }
    // Skipped after a failure, so rc keeps the status of the step that failed.
    if (rc == 0) rc = runLogged({"gfix", "-write", "async", path_}, logFile);
    log_ = readFile(logFile);
    ok_ = rc == 0;
    return ok_;
}

bool TestDb::run(std::string_view script)
{
    // log_ is left alone here and still tells why the database could not be made.
    if (!ok_) return false;
    rt::Session::release();
    std::string file = dir_ + "/run.sql";
    std::string logFile = dir_ + "/run.log";
    std::ofstream out(file);
    out << script << "\nCOMMIT;\n";
    out.close();
    // runLogged appends, so without this the log of an earlier run would show up in log_ again.
    fs::remove(logFile);
    int rc = runLogged({"isql-fb", "-q", "-b", "-ch", "UTF8", "-e", path_, "-i", file}, logFile);
    log_ = readFile(logFile);
    return rc == 0;
}

bool TestDb::exec(const std::string& sql, const std::vector<rt::Value>& params)
{
    rt::Session& s = rt::Session::current();
    const bool ok = s.exec(sql, params);
    if (!ok) ADD_FAILURE() << sql << ": " << s.error().text << " / " << s.error().driverText;
    return ok;
}

std::string TestDb::scalar(const std::string& sql, const std::vector<rt::Value>& params)
{
    // Stays as it is when the statement succeeds without a row, since the callback is then not
    // called. A row without columns gives an empty string instead.
    std::string out = "<none>";
    rt::Session& s = rt::Session::current();
    const bool ok = s.exec(sql, params, [&](const rt::Row& r) {
        out = r.cols.empty() ? std::string() : r.cols[0].toString();
        return false;
    });
    if (!ok) {
        ADD_FAILURE() << sql << ": " << s.error().text << " / " << s.error().driverText;
        // Replaces whatever a row may have left in `out` before the failure.
        out = "<error> " + s.error().driverText;
    }
    return out;
}

bool TestDb::execApart(const std::string& sql, const std::vector<rt::Value>& params)
{
    const bool ok = exec(sql, params);
    // Released after a failure too; exec has already reported the error text by then.
    rt::Session::release();
    return ok;
}

std::string TestDb::scalarApart(const std::string& sql, const std::vector<rt::Value>& params)
{
    // The value is a string of its own, so it outlasts the session released next.
    std::string out = scalar(sql, params);
    rt::Session::release();
    return out;
}

}  // namespace testsupport

// A throw-away embedded database for one test: a unique file under a temporary folder, made
// from the project's db/ (db/mkdb) or from DDL text the test gives, and set as the
// connection of rt::Session. The destructor detaches the calling thread and removes the
// folder; threads the test started must have called rt::Session::release() before that.
//
// @code
//   auto db = testsupport::TestDb::fromDdl("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY);");
//   ASSERT_TRUE(db.ok()) << db.log();
//   rt::Session::current().exec("INSERT INTO T VALUES (?)", {1});
// @endcode
#pragma once

#include "runtime/db/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class TestDb {
public:
    // The project's schema (db/schema), plus the demo rows (db/demo) when `demo` is true.
    static TestDb fromProject(bool demo = false);
    // A database with only what `ddl` makes: an isql script (statements end with ';',
    // SET TERM may change that for triggers and procedures; COMMIT is added at the end).
    static TestDb fromDdl(std::string_view ddl);

    TestDb(TestDb&& other) noexcept;
    TestDb& operator=(TestDb&&) = delete;
    TestDb(const TestDb&) = delete;
    ~TestDb();

    // False when the database could not be made; log() then tells why.
    bool ok() const { return ok_; }
    const std::string& log() const { return log_; }
    const std::string& path() const { return path_; }

    // Runs more isql text on the database (from a separate isql process). Answers false and
    // fills log() on failure. The calling thread's session is released first, so that the
    // script never waits on this process's own locks.
    bool run(std::string_view script);

    // One statement on the calling thread's session (committed unless a transaction is open
    // there). A failure fails the running test with the statement and the driver's text.
    static bool exec(const std::string& sql, const std::vector<rt::Value>& params = {});
    // The first column of the first row as text; "<none>" without a row. A failure fails the
    // running test and answers "<error> " and the driver's text.
    static std::string scalar(const std::string& sql, const std::vector<rt::Value>& params = {});
    // The same, with the calling thread's session let go after: nothing of the test's then
    // holds a lock or a snapshot that a procedure under test waits on or misses.
    static bool execApart(const std::string& sql, const std::vector<rt::Value>& params = {});
    static std::string scalarApart(const std::string& sql, const std::vector<rt::Value>& params = {});

private:
    TestDb() = default;
    bool make(std::string_view ddl, bool project, bool demo);

    bool ok_ = false;
    std::string dir_;
    std::string path_;
    std::string log_;
};

}  // namespace testsupport

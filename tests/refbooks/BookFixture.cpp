// The book fixture: database, driver, and procedure threads that keep their answers.
#include "refbooks/BookFixture.h"

#include "runtime/core/Clock.h"
#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Toolbar.h"
#include "shared/Globals.h"
#include "shared/records/SPRAV.h"
#include "shared/window/KeptError.h"

#include <filesystem>
#include <mutex>

namespace booktest {

std::int64_t Outcome::id() const { return sprav.empty() ? 0 : sprav[0].toInt(); }
std::string Outcome::name() const { return sprav.size() > 4 ? sprav[4].toString() : ""; }
std::int64_t Outcome::unit() const { return sprav.size() > 6 ? sprav[6].toInt() : 0; }

BookRun::BookRun(void (*procedure)(), int request, std::function<void()> prepare)
    : ProcRun(procedure, request, db::SPRAV, std::nullopt, std::move(prepare))
{
}

Outcome BookRun::outcome()
{
    auto e = end();
    return {e.ended, e.response, e.vcr, std::move(e.buffer)};
}

void BookTest::SetUp()
{
    db_ = std::make_unique<testsupport::TestDb>(testsupport::TestDb::fromProject(true));
    ASSERT_TRUE(db_->ok()) << db_->log();
    glo::resetAll();
    glo::IDSOTR = 1;  // the demo administrator: write on every area
    wnd::clearKeptError();
    // A working folder of the test's own: the settings files (MIRTA.INI) of tests that run
    // at the same time, or ran before, must not move these windows.
    home_ = std::filesystem::current_path();
    work_ = std::filesystem::path(db_->path()).parent_path() / "work";
    std::filesystem::create_directories(work_);
    std::filesystem::current_path(work_);
    ui_ = std::make_unique<rt::headless::Driver>(10s);
}

void BookTest::TearDown()
{
    ui_.reset();
    rt::Session::release();
    if (!home_.empty()) std::filesystem::current_path(home_);
    db_.reset();
}

// The test's session is let go after each: nothing of the test's may hold a lock the
// procedure waits on.
std::string BookTest::scalar(const std::string& sql, const std::vector<rt::Value>& params)
{
    return testsupport::TestDb::scalarApart(sql, params);
}

bool BookTest::exec(const std::string& sql, const std::vector<rt::Value>& params)
{
    return testsupport::TestDb::execApart(sql, params);
}

std::vector<std::string> BookTest::names(const rt::headless::Win& w, int column)
{
    return w.column("?List", column);
}

}  // namespace booktest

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

struct BookRun::State {
    std::mutex m;
    Outcome out;
};

BookRun::BookRun(void (*procedure)(), int request, std::function<void()> prepare)
    : state_(std::make_shared<State>())
{
    auto state = state_;
    thread_ = rt::start([state, procedure, request, prepare] {
        if (prepare) prepare();
        glo::GLOBALREQUEST = request;
        procedure();
        Outcome o;
        o.ended = true;
        o.response = glo::GLOBALRESPONSE;
        o.vcr = glo::VCRREQUEST;
        o.sprav = rt::Table::of(db::SPRAV).rec().values();
        rt::Session::release();
        std::lock_guard lock(state->m);
        state->out = std::move(o);
    });
}

BookRun::~BookRun() { rt::waitThreadEnd(thread_, 10s); }

bool BookRun::wait(std::chrono::milliseconds timeout) { return rt::waitThreadEnd(thread_, timeout); }

Outcome BookRun::outcome()
{
    std::lock_guard lock(state_->m);
    return state_->out;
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

std::string BookTest::scalar(const std::string& sql, const std::vector<rt::Value>& params)
{
    std::string out = "<none>";
    rt::Session& s = rt::Session::current();
    bool ok = s.exec(sql, params, [&](const rt::Row& r) {
        out = r.cols.empty() ? "" : r.cols[0].toString();
        return false;
    });
    if (!ok) out = "<error> " + s.error().driverText;
    rt::Session::release();  // nothing of the test's may hold a lock the procedure waits on
    return out;
}

bool BookTest::exec(const std::string& sql, const std::vector<rt::Value>& params)
{
    bool ok = rt::Session::current().exec(sql, params);
    EXPECT_TRUE(ok) << sql << ": " << rt::Session::current().error().driverText;
    rt::Session::release();
    return ok;
}

void BookTest::idle(const rt::headless::Win& w)
{
    auto m = w.model();
    EXPECT_TRUE(ui_->waitUntil([&] { return !m->isOpen() || m->idle(); }))
        << "window \"" << w.title() << "\" did not come back to its accept loop";
}

std::vector<std::string> BookTest::names(const rt::headless::Win& w, int column)
{
    return w.column("?List", column);
}

}  // namespace booktest

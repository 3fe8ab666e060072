// The card fixture (see CardFixture.h).
#include "production/CardFixture.h"

#include "production/OperationKit.h"
#include "production/SprOperaMenu.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "shared/window/KeptError.h"

namespace cardtest {

void CardTest::SetUp()
{
    db_ = std::make_unique<testsupport::TestDb>(testsupport::TestDb::fromProject(true));
    ASSERT_TRUE(db_->ok()) << db_->log();
    glo::resetAll();
    glo::IDSOTR = 1;  // the demo administrator: write on every area
    production::TOLKO_DEF = 0;
    production::VYBOR_KOMP.clear();
    production::Kit::shared().clear();
    wnd::clearKeptError();
    home_ = std::filesystem::current_path();
    work_ = std::filesystem::path(db_->path()).parent_path() / "work";
    std::filesystem::create_directories(work_);
    std::filesystem::current_path(work_);
    ui_ = std::make_unique<rt::headless::Driver>(10s);
}

void CardTest::TearDown()
{
    ui_.reset();
    for (int t : rt::startedThreads()) rt::waitThreadEnd(t, 10s);
    rt::Session::release();
    if (!home_.empty()) std::filesystem::current_path(home_);
    db_.reset();
}

rt::headless::Win CardTest::windowOf(int thread)
{
    rt::WindowRef found;
    const bool ok = ui_->waitUntil([&] {
        for (const rt::WindowRef& w : rt::openWindows())
            if (w->thread() == thread && w->isOpen()) found = w;
        return found != nullptr;
    });
    if (!ok) ui_->fail("no window of thread " + std::to_string(thread));
    rt::headless::Win w(*ui_, found);
    w.settle();
    return w;
}

rt::headless::Win CardTest::open(int item)
{
    cardThread_ = production::startCard(item);
    return windowOf(cardThread_);
}

void CardTest::close(rt::headless::Win& card)
{
    card.press("?Close");
    ASSERT_TRUE(card.waitClosed());
    ASSERT_TRUE(rt::waitThreadEnd(card.state().thread, 10s));
}

void CardTest::point(rt::headless::Win& card, int item)
{
    ASSERT_TRUE(production::pointCard(item));
    card.settle();
}

std::vector<std::string> CardTest::designations(const rt::headless::Win& card)
{
    std::vector<std::string> out;
    for (const std::string& cell : card.column("?KitList", 4))
        out.push_back(cell.substr(0, cell.find('\n')));
    return out;
}

std::string CardTest::scalar(const std::string& sql, const std::vector<rt::Value>& params)
{
    std::string out = testsupport::TestDb::scalar(sql, params);
    rt::Session::release();
    return out;
}

bool CardTest::exec(const std::string& sql, const std::vector<rt::Value>& params)
{
    bool ok = testsupport::TestDb::exec(sql, params);
    rt::Session::release();
    return ok;
}

}  // namespace cardtest

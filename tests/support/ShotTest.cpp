// The screenshot tests' harness: the demo database, the working folder, the saved picture.
#include "support/ShotTest.h"

#include "runtime/db/Session.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "support/WorkFolder.h"

#include <QImage>

#include <utility>

namespace testsupport {

void ShotTest::SetUp()
{
    db_ = std::make_unique<TestDb>(TestDb::fromProject(true));
    // A failure here leaves SetUp with home_ still empty, which TearDown checks before going back.
    ASSERT_TRUE(db_->ok()) << db_->log();
    glo::resetAll();
    glo::IDSOTR = 1;
    home_ = std::filesystem::current_path();
    // Lies inside the database's own folder, so it is removed together with it.
    const auto work = std::filesystem::path(db_->path()).parent_path() / "work";
    std::filesystem::create_directories(work);
    std::filesystem::current_path(work);
}

void ShotTest::TearDown()
{
    rt::Session::release();
    // Leaves the work folder before db_.reset() deletes it.
    if (!home_.empty()) std::filesystem::current_path(home_);
    db_.reset();
}

bool ShotTest::save(desktop::WindowView* view, const std::string& file)
{
    QImage shot = view->outer()->grab().toImage();
    return !shot.isNull() && shot.save(QString::fromStdString(shotPath(file)));
}

int ShotTest::start(std::function<void()> window)
{
    // The session is released on the procedure's own thread, because TestDb's destructor releases
    // only that of the thread it runs on.
    return rt::start([window = std::move(window)] {
        window();
        rt::Session::release();
    });
}

}  // namespace testsupport

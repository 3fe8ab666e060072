// The catalogue drawn by the Qt desktop (offscreen) over the demo database in both modes,
// saved as screenshots into the build folder: the summary row, the list of the mode, its
// columns and the marks.
#include "QtPlay.h"

#include "runtime/db/Session.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "support/TestDb.h"
#include "support/WorkFolder.h"
#include "tooling/OSNASTKA.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace std::chrono_literals;

struct Shot {
    const char* file;
    int priz;
    const char* title;
    const char* list;
};

class CatalogueShots : public testing::TestWithParam<Shot> {
protected:
    void SetUp() override
    {
        db_ = std::make_unique<testsupport::TestDb>(testsupport::TestDb::fromProject(true));
        ASSERT_TRUE(db_->ok()) << db_->log();
        glo::resetAll();
        glo::IDSOTR = 1;
        home_ = std::filesystem::current_path();
        const auto work = std::filesystem::path(db_->path()).parent_path() / "work";
        std::filesystem::create_directories(work);
        std::filesystem::current_path(work);
    }
    void TearDown() override
    {
        rt::Session::release();
        if (!home_.empty()) std::filesystem::current_path(home_);
        db_.reset();
    }
    std::unique_ptr<testsupport::TestDb> db_;
    std::filesystem::path home_;
};

TEST_P(CatalogueShots, ModeIsDrawnAndSaved)
{
    const Shot& s = GetParam();
    desktop::QtFrontend fe;
    qtplay::QtPlayer ui(fe);
    int thread = rt::start([priz = s.priz] {
        glo::PRIZ = priz;
        glo::GLOBALREQUEST = 0;
        OSNASTKA();
        rt::Session::release();
    });
    desktop::WindowView* view = ui.window(QString::fromUtf8(s.title));
    ASSERT_TRUE(view);
    ASSERT_TRUE(qtplay::waitFor([&] { return !ui.column(s.list, 1).empty(); }));
    EXPECT_EQ(ui.column("?Tree", 1).size(), 1u);
    ui.clickRow(s.list, 1);
    QImage shot = view->outer()->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString(testsupport::shotPath(std::string(s.file) + ".png"))));
    ui.press("?Exit");
    ASSERT_TRUE(ui.waitClosed());
    EXPECT_TRUE(rt::waitThreadEnd(thread, 10s));
}

INSTANTIATE_TEST_SUITE_P(Modes, CatalogueShots,
                         testing::Values(Shot{"osnastka", 8, "Справочник оснащения", "?Positions"},
                                         Shot{"materials", 11, "Справочник вспомогательных материалов",
                                              "?Materials"}),
                         [](const auto& info) { return std::string(info.param.file); });

}  // namespace

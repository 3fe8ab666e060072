// The catalogue drawn by the Qt desktop (offscreen) over the demo database in both modes,
// saved as screenshots into the build folder: the summary row, the list of the mode, its
// columns and the marks.
#include "support/ShotTest.h"

#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "tooling/OSNASTKA.h"

#include <string>

namespace {

using namespace std::chrono_literals;

struct Shot {
    const char* file;
    int priz;
    const char* title;
    const char* list;
};

class CatalogueShots : public testsupport::ShotTest, public testing::WithParamInterface<Shot> {};

TEST_P(CatalogueShots, ModeIsDrawnAndSaved)
{
    const Shot& s = GetParam();
    desktop::QtFrontend fe;
    qtplay::QtPlayer ui(fe);
    const int thread = start([priz = s.priz] {
        glo::PRIZ = priz;
        glo::GLOBALREQUEST = 0;
        OSNASTKA();
    });
    desktop::WindowView* view = ui.window(QString::fromUtf8(s.title));
    ASSERT_TRUE(view);
    ASSERT_TRUE(qtplay::waitFor([&] { return !ui.column(s.list, 1).empty(); }));
    EXPECT_EQ(ui.column("?Tree", 1).size(), 1u);
    ui.clickRow(s.list, 1);
    EXPECT_TRUE(save(view, std::string(s.file) + ".png"));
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

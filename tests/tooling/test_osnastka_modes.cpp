// The catalogue's entry: PRIZ chooses the window, the page and the alternatives; the
// materials right; a PRIZ the catalogue does not take.
#include "tooling/CatalogueFixture.h"

#include "shared/services/Services.h"

namespace tooltest {
namespace {

// Each mode is opened, checked and closed before the next starts. Modes 8 and 88 share the tooling
// window, 11 and 12 the materials one.
TEST_F(Catalogue, ModesChooseTitleAndPage)
{
    const struct {
        int priz;
        const char* title;
        const char* list;
    } cases[] = {{8, kTooling, "?Positions"}, {88, kTooling, "?Positions"},
                 {11, kMaterials, "?Materials"}, {12, kMaterials, "?Materials"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.priz);
        auto run = start(k.priz);
        auto w = ui_->window(k.title).settle();
        // The entry takes the mode and resets the global to 0, so the value must be set anew for
        // every start.
        EXPECT_EQ(glo::PRIZ.load(), 0);
        EXPECT_EQ(w.rowCount("?Tree"), 1);
        EXPECT_EQ(w.cell("?Tree", 1, 1), k.priz == 8 || k.priz == 88 ? " Вся оснастка" : " Все материалы");
        EXPECT_GT(w.rowCount(k.list), 0);
        EXPECT_FALSE(w.enabled("?Select"));
        EXPECT_EQ(w.hidden("?BranchRights"), k.priz == 11 || k.priz == 12);
        w.press("?Exit");
        ASSERT_TRUE(run->wait());
        EXPECT_EQ(run->end().response, 1);
    }
}

// The refusal comes as a message that has to be answered before the run can end, here with
// response 2. The mode is reset to 0 on this path too.
TEST_F(Catalogue, UnknownModeIsToldWithoutWindow)
{
    for (int priz : {0, 7}) {
        auto run = start(priz);
        EXPECT_EQ(ui_->message().text, "Неизвестный режим справочника: " + std::to_string(priz));
        ui_->answer(rt::Ok);
        ASSERT_TRUE(run->wait());
        EXPECT_EQ(run->end().response, 2);
        EXPECT_EQ(glo::PRIZ.load(), 0);
    }
}

TEST_F(Catalogue, MaterialsRightRefusedOpensNothing)
{
    // The user must be set before the start, as the right is checked on entry.
    glo::IDSOTR = 3;  // the master: no right on the materials
    auto run = start(11);
    EXPECT_EQ(ui_->message().text, "Нет прав на просмотр этих данных !");
    ui_->answer(rt::Ok);
    ASSERT_TRUE(run->wait());
    EXPECT_EQ(run->end().response, 2);
    // Checked after the run has ended, so no window was left behind by the refusal.
    EXPECT_TRUE(ui_->titles().empty());
}

}  // namespace
}  // namespace tooltest

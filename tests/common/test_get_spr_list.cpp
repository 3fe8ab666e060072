// The reference-list picker played through the headless driver on the demo units: show and
// pick modes, the caller's order and text, an empty list, a bad order, the frame's close.
#include "common/PickerRun.h"

#include "common/GET_SPR_LIST.h"
#include "runtime/ui/Keys.h"

namespace pickertest {
namespace {

using booktest::BookTest;

constexpr const char* kTitle = "Выбор из справочника";
// The names in the order the list shows when the caller gives none. Row numbers in the tests below
// count from 1 in this order.
const std::vector<std::string> kUnitsByName = {"килограмм", "комплект", "литр", "метр",
                                               "квадратный метр", "тонна", "час", "штука"};

class GetSprList : public BookTest {};

// The first argument of the run selects the mode, 0 for showing and 4 for picking. In show mode
// the Select button is visible but disabled, a double click does nothing, and closing by the frame
// answers 2.
TEST_F(GetSprList, ShowModeListsTheLongNamesAndOnlyTheFrameClosesIt)
{
    PickerRun run(0, [](Outcome&) { GET_SPR_LIST("PRIZ_SPR = 2"); });
    auto w = ui_->window(kTitle).settle();
    EXPECT_EQ(w.column("?List", 1), kUnitsByName);
    EXPECT_FALSE(w.state().resizable) << "the window keeps its size";
    EXPECT_FALSE(w.hidden("?Select"));
    EXPECT_FALSE(w.enabled("?Select"));
    w.doubleClick("?List", 2);  // nothing to pick outside pick mode
    EXPECT_TRUE(w.isOpen());
    // Three visible rows out of eight make the list page, so the thumb checks below have something
    // to move.
    w.visibleRows("?List", 3);
    w.resize(w.state().at.w, w.state().at.h);
    w.key("?List", rt::keys::PgDn);
    EXPECT_EQ(w.thumb("?List"), 0) << "the thumb is not positioned";
    const std::vector<std::string> page = w.column("?List", 1);
    w.dragThumb("?List", 100);  // and dragging it does not jump to the end
    EXPECT_EQ(w.column("?List", 1), page);
    w.rightClick("?List", 1);
    // In pick mode the same popup is a lone space; the tilde here marks the item as not available.
    EXPECT_EQ(ui_->popup(), "~ ");
    ui_->dismissPopup();
    w.close();
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 2);
}

// Order, text and row are the input; the id and long name are expected in the handed-back buffer,
// and the last field in the first cell. An empty order means by name, and an empty text means the
// long names are shown.
struct PickCase {
    const char* order;
    const char* text;
    int row;
    std::int64_t id;
    const char* longName;
    const char* firstShown;
};

class GetSprListPick : public BookTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(GetSprListPick, HandsBackTheRowReadAfresh)
{
    const PickCase c = GetParam();
    PickerRun run(4, [c](Outcome&) { GET_SPR_LIST("PRIZ_SPR = 2", c.order, c.text); });
    auto w = ui_->window(kTitle).settle();
    EXPECT_EQ(w.cell("?List", 1, 1), c.firstShown);
    EXPECT_TRUE(w.enabled("?Select"));
    w.doubleClick("?List", c.row);
    ASSERT_TRUE(run.wait());
    Outcome o = run.outcome();
    EXPECT_EQ(o.response, 1);
    // Fields 0 and 5 hold the id and the long name. With a caller's text on display the name must
    // still come from the record, not from the cell.
    EXPECT_EQ(o.sprav[0].toInt(), c.id);
    EXPECT_EQ(o.sprav[5].toString(), c.longName) << "the real long name, not the shown text";
}

// By name, row 2 is id 5. In descending order the list starts from the other end, so row 2 is id
// 8. In the third case the text replaces what is shown but not the order, so row 3 is still id 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetSprListPick,
    ::testing::Values(PickCase{"", "", 2, 5, "комплект", "килограмм"},
                      PickCase{"-SPR:S_NAME", "", 2, 8, "час", "штука"},
                      PickCase{"", "Любая единица", 3, 4, "литр", "Любая единица"}));

// Select works with no rows and answers 1, as a real pick does. A caller has to look at the id,
// which is 0 here, to know that nothing was chosen.
TEST_F(GetSprList, PickOnAnEmptyListAnswersOneWithAClearedBuffer)
{
    PickerRun run(4, [](Outcome&) { GET_SPR_LIST("PRIZ_SPR = 9999"); });
    auto w = ui_->window(kTitle).settle();
    EXPECT_EQ(w.rowCount("?List"), 0);
    w.press("?Select");
    ASSERT_TRUE(run.wait());
    Outcome o = run.outcome();
    EXPECT_EQ(o.response, 1);
    EXPECT_EQ(o.sprav[0].toInt(), 0);
}

TEST_F(GetSprList, TheSingleTextlessPopupItemPicks)
{
    PickerRun run(4, [](Outcome&) { GET_SPR_LIST("PRIZ_SPR = 2"); });
    auto w = ui_->window(kTitle).settle();
    w.rightClick("?List", 4);
    EXPECT_EQ(ui_->popup(), " ");
    // The right click on row 4 also selects it, so the popup's item picks the fourth name, id 3.
    ui_->choose(1);
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 1);
    EXPECT_EQ(run.outcome().sprav[0].toInt(), 3);
}

// The order error is told before the window opens and is not fatal: the condition still applies
// and all eight units are listed.
TEST_F(GetSprList, ABadOrderIsToldWithTheRuntimesTextAndTheListGoesOn)
{
    PickerRun run(0, [](Outcome&) { GET_SPR_LIST("PRIZ_SPR = 2", "+SPR:NO_SUCH"); });
    auto m = ui_->message();
    EXPECT_NE(m.text.find("Invalid Filter"), std::string::npos) << m.text;
    ui_->answer(rt::Ok);
    auto w = ui_->window(kTitle).settle();
    EXPECT_EQ(w.rowCount("?List"), static_cast<int>(kUnitsByName.size()));
    w.close();
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 2);
}

// A failed query also leads to a message first and then to the window, which must still close
// normally.
TEST_F(GetSprList, AConditionTheDatabaseRefusesIsWarningThirtySix)
{
    PickerRun run(4, [](Outcome&) { GET_SPR_LIST("NO_SUCH_COLUMN = 1"); });
    auto m = ui_->message();
    EXPECT_EQ(m.caption, "View Open Error");
    ui_->answer(rt::Ok);
    auto w = ui_->window(kTitle).settle();
    w.close();
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 2);
}

}  // namespace
}  // namespace pickertest

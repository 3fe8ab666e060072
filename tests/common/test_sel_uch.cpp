// The subdivision picker played through the headless driver on the demo subdivisions: the
// class, the order of numbers as text, the workshop test through GET_CEX, typing, the buttons.
#include "common/PickerRun.h"

#include "common/SEL_UCH.h"

namespace pickertest {
namespace {

using booktest::BookTest;

// The driver finds the picker by this exact window title.
constexpr const char* kTitle = "Перечень подразделений";

// The first two fields are the arguments of the call; numbers is the expected second column in
// list order, with {} for a list that must stay empty.
struct UchCase {
    int klass;
    int cex;
    std::vector<std::string> numbers;  // the second column
};

class SelUch : public BookTest, public ::testing::WithParamInterface<UchCase> {};

// The rows are compared in order, so a case checks the sorting as well as the filter. The picker
// is then left by Close, so whatever the class the answer is response 2 with number 0.
TEST_P(SelUch, ListsTheClassByNumberAsTextThroughTheWorkshopTest)
{
    const UchCase c = GetParam();
    PickerRun run(0, [c](Outcome& o) {
        // The case holds the class as an int, and the picker takes it as one byte.
        o.number = SEL_UCH(static_cast<std::uint8_t>(c.klass), c.cex);
    });
    auto w = ui_->window(kTitle).settle();
    EXPECT_EQ(w.column("?List", 2), c.numbers);
    if (c.numbers.empty()) {
        w.press("?Select");  // nothing to choose
        EXPECT_TRUE(w.isOpen());
    }
    w.press("?Close");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 2);
    EXPECT_EQ(run.outcome().number, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelUch,
    ::testing::Values(UchCase{1, 0, {"10", "2"}},            // 10 before 2
                      UchCase{2, 0, {"1", "10", "2", "3"}},
                      UchCase{2, 501, {"1", "2"}},           // 514's parent gives no row
                      UchCase{3, 501, {"1"}},                // through the section
                      UchCase{3, 502, {"2"}},
                      UchCase{4, 0, {}},                     // a class without rows
                      UchCase{0, 0, {}}));                   // class 0 only


class SelUchUse : public BookTest {};

TEST_F(SelUchUse, ChoosesByButtonOrDoubleClickAndTypingGoesByNumber)
{
    {
        PickerRun run(0, [](Outcome& o) { o.number = SEL_UCH(2, 0); });
        auto w = ui_->window(kTitle).settle();
        EXPECT_EQ(w.row("?List", 1), (std::vector<std::string>{"Участок", "1", "Участок стыковки"}));
        // Class 2 lists 1, 10, 2, 3, so typing 3 has to move the selection from the top to the
        // last row. Select then answers 514, the row's key and not its number.
        w.key("?List", rt::KeyStroke::character(U'3'));
        EXPECT_EQ(w.cell("?List", w.selected("?List"), 2), "3");
        w.press("?Select");
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.outcome().response, 1);
        EXPECT_EQ(run.outcome().number, 514);
    }
    PickerRun run(0, [](Outcome& o) { o.number = SEL_UCH(1, 0); });
    auto w = ui_->window(kTitle).settle();
    // Class 1 lists 10 before 2, so row 2 is number 2, whose key is 502; sorting by value would
    // put another key here.
    w.doubleClick("?List", 2);
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 1);
    EXPECT_EQ(run.outcome().number, 502);
}

TEST_F(SelUchUse, ACycleOfParentsEndsTheWorkshopWalk)
{
    // Setting the parent of 512 to 522 closes a loop that never reaches workshop 502. The walk has
    // to stop by itself and reject the row: the same call (3, 502) lists number 2 in the cases
    // above and nothing here.
    exec("UPDATE PERSLUG SET ID_SPAR = 522 WHERE ID_SPR = 512");
    PickerRun run(0, [](Outcome& o) { o.number = SEL_UCH(3, 502); });
    auto w = ui_->window(kTitle).settle();
    EXPECT_EQ(w.rowCount("?List"), 0);
    w.close();
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 2);
}

}  // namespace
}  // namespace pickertest

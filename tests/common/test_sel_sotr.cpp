// The employee picker played through the headless driver on the demo employees: the place
// filter, the search box, the letter jump, the choice and closing buttons, a failed read.
#include "common/PickerRun.h"

#include "common/DbHelpers.h"
#include "common/SEL_SOTR.h"
#include "runtime/db/Session.h"



namespace pickertest {
namespace {

using booktest::BookTest;

constexpr const char* kTitle = " Список сотрудников";
// The demo employees in the order the list shows them, by surname. The letter jump leans on this
// order.
const std::vector<std::string> kAll = {"Агрегатов В. П.",   "Администратор И. П.",
                                       "Бездомный Б. Б.",   "Мастеров П. А.",
                                       "О'Нил К. Д.",       "Поставщиков А. Ю.",
                                       "Сборщиков О. И.",   "Технологова М. С."};

class SelSotr : public BookTest {};

// `place` and `digit` go to SEL_SOTR as single bytes. `shown` is column 1 of the list from the
// top, and is empty when no employee fits.
struct PlaceCase {
    int place, digit;
    std::vector<std::string> shown;
};

class SelSotrPlace : public BookTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(SelSotrPlace, ListsTheEmployeesOfThePlaceFilter)
{
    const PlaceCase c = GetParam();
    // The picker runs on a thread of its own while the test plays the user, and it gets its own
    // copy of the case.
    PickerRun run(0, [c](Outcome& o) {
        o.number = SEL_SOTR(0, static_cast<std::uint8_t>(c.place),
                            static_cast<std::uint8_t>(c.digit), " сотрудников");
    });
    auto w = ui_->window(kTitle).settle();
    EXPECT_FALSE(ui_->messagePending()) << ui_->message().text;
    EXPECT_EQ(w.column("?List", 1), c.shown);
    w.close();
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 2);
    EXPECT_EQ(run.outcome().number, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelSotrPlace,
    ::testing::Values(PlaceCase{0, 7, kAll},  // the digit is ignored; no subdivision row too
                      PlaceCase{3, 1, {"Агрегатов В. П.", "О'Нил К. Д."}},
                      PlaceCase{2, 1, {"Мастеров П. А.", "Сборщиков О. И."}},
                      PlaceCase{2, 12, {}}));

TEST_F(SelSotr, SearchesTheSurnameWithoutCaseAndWithAnApostrophe)
{
    PickerRun run(0, [](Outcome& o) { o.number = SEL_SOTR(0, 0, 0, " сотрудников"); });
    auto w = ui_->window(kTitle).settle();
    // Each search starts from the whole list: "о'нил" is found right after "мас" had left a single
    // row. "ов" matches inside the surname, at the end of "Агрегатов" and before the last letter
    // of "Технологова", and an empty text brings everybody back.
    struct { const char* text; std::vector<std::string> shown; } cases[] = {
        {"мас", {"Мастеров П. А."}},
        {"о'нил", {"О'Нил К. Д."}},
        {"ов", {"Агрегатов В. П.", "Мастеров П. А.", "Поставщиков А. Ю.", "Сборщиков О. И.",
                "Технологова М. С."}},
        {"", kAll},
    };
    for (const auto& c : cases) {
        w.type("?Search", c.text);
        w.key("?Search", rt::keys::Enter);
        EXPECT_EQ(w.column("?List", 1), c.shown) << c.text;
    }
    w.close();
    ASSERT_TRUE(run.wait());
}

TEST_F(SelSotr, TypingJumpsByTheSurnamesFirstLetter)
{
    PickerRun run(0, [](Outcome& o) { o.number = SEL_SOTR(0, 0, 0, " сотрудников"); });
    auto w = ui_->window(kTitle).settle();
    w.key("?List", rt::KeyStroke::character(U'М'));
    EXPECT_EQ(w.cell("?List", w.selected("?List"), 1), "Мастеров П. А.");
    w.key("?List", rt::KeyStroke::character(U'Р'));  // no surname: the next one after it
    EXPECT_EQ(w.cell("?List", w.selected("?List"), 1), "Сборщиков О. И.");
    w.press("?Select");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 1);
    // The 4 is the employee's own number and not a row: the highlighted name is seventh in the
    // list.
    EXPECT_EQ(run.outcome().number, 4);
}

TEST_F(SelSotr, ChoiceOnAnEmptyListLeavesTheWindowOpen)
{
    // Place 2 with digit 12 leaves the list empty, as in the cases above. ?Select then has no row
    // to answer and must not end the picker; ?Close does.
    PickerRun run(4, [](Outcome& o) { o.number = SEL_SOTR(0, 2, 12, " сотрудников"); });
    auto w = ui_->window(kTitle).settle();
    w.press("?Select");
    EXPECT_TRUE(w.isOpen());
    w.press("?Close");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 2);
    EXPECT_EQ(run.outcome().number, 0);
}

TEST_F(SelSotr, TheClosingButtonAnswersTheHighlightedEmployeeUnlessAskedToSelect)
{
    // With request 0 ?Close answers the clicked row as a choice would: 1 and employee 3. With
    // request 4 the same click and button give 2 and 0, so closing the window does not pass for a
    // choice.
    for (int request : {0, 4}) {
        PickerRun run(request, [](Outcome& o) { o.number = SEL_SOTR(0, 0, 0, " сотрудников"); });
        auto w = ui_->window(kTitle).settle();
        w.click("?List", 4);
        w.press("?Close");
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.outcome().response, request == 4 ? 2 : 1);
        EXPECT_EQ(run.outcome().number, request == 4 ? 0 : 3);
    }
}

TEST_F(SelSotr, ADoubleClickChooses)
{
    // Under request 4 closing gives no employee, so the 8 below can come from the double click
    // alone.
    PickerRun run(4, [](Outcome& o) { o.number = SEL_SOTR(0, 0, 0, " сотрудников"); });
    auto w = ui_->window(kTitle).settle();
    w.doubleClick("?List", 5);
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 1);
    EXPECT_EQ(run.outcome().number, 8);
}

TEST_F(SelSotr, AFailedReadIsToldAndTheWindowClosesWithNothing)
{
    PickerRun run(4, [](Outcome& o) { o.number = SEL_SOTR(0, 0, 0, " сотрудников"); });
    auto w = ui_->window(kTitle).settle();
    // The opening view checks its two statements first; the third is the page's read.
    rt::Session::failStatement(run.thread(), 3, testsupport::kIoError);
    // The fault was set after the window had settled, so the opening reads do not count towards
    // it; this search sets off the read that fails.
    w.type("?Search", "ов");
    w.key("?Search", rt::keys::Enter);
    auto m = ui_->message();
    EXPECT_EQ(m.caption, "Record Retrieval Error");
    EXPECT_NE(m.text.find("SOTR"), std::string::npos) << m.text;
    // The message has to be answered first. The window then closes with no button pressed, and the
    // outcome is that of a window closed without a choice: 2 and 0.
    ui_->answer(rt::Ok);
    rt::Session::failStatement(run.thread(), 0, 0);
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 2);
    EXPECT_EQ(run.outcome().number, 0);
}

}  // namespace
}  // namespace pickertest

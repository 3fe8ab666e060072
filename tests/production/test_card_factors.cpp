// The stop factors of the card's work item: the list without class-23 reasons, the details
// of the selected factor, adding through the picker (cancel, F_SEQ failing, past the first
// page), deleting with its comment in one transaction, and the comment saved wherever its
// text would be replaced.
#include "production/CardFixture.h"

#include "runtime/db/Session.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "shared/pickers/FAKTOR_P.h"

#include <algorithm>

namespace {

using cardtest::CardTest;
using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

constexpr const char* kFactors = "?Factors";
constexpr const char* kComment = "?Comment";
constexpr std::intptr_t kIoError = 335544344;  // isc_io_error

rt::headless::Win& comments(rt::headless::Win& card)
{
    card.tab("?Sheet", 3);
    return card;
}

// Types into the comment as the user does: a click (the caret to the end), then the text.
void typeComment(rt::headless::Win& card, const std::string& text)
{
    card.clickText(kComment, 1);
    card.typeMore(kComment, text);
}

TEST_F(CardTest, FactorsWithoutClass23AndTheDetailsOfTheSelectedOne)
{
    auto card = open(961);
    comments(card);
    // 952 has a reason of class 23; 953's reason has no class at all and is listed.
    EXPECT_EQ(card.column(kFactors, 1),
              (Lines{"Нет комплектующих изделий", "Нет исполнителей нужной квалификации"}));
    EXPECT_EQ(card.selected(kFactors), 1);
    EXPECT_EQ(card.value("?FAC:DATZ"), "14.12.26");
    EXPECT_EQ(card.value("?StopTime"), "09:05");
    EXPECT_EQ(card.value("?FAC:STATUS"), "0");  // -1 shown as 0
    EXPECT_EQ(card.value("?FAC:PLDAT"), "20.12.26");
    EXPECT_EQ(card.value("?Registered"), "Технологова М.С.");
    EXPECT_EQ(card.value("?RemovedBy"), "");
    EXPECT_EQ(card.value(kComment), "Нет панелей 123-45/A: ожидаются 18.12.");
    EXPECT_FALSE(card.control(kComment).readOnly);
    card.click(kFactors, 2);
    EXPECT_EQ(card.value("?FAC:STATUS"), "2");
    EXPECT_EQ(card.value("?RemovedTime"), "17:00");
    EXPECT_EQ(card.value("?RemovedBy"), "Мастеров П.А.");
    EXPECT_EQ(card.value("?Subdivision"), "0111 Участок окончательной сборки");
    EXPECT_EQ(card.value(kComment), "");
}

TEST_F(CardTest, AddingAFactorThroughThePicker)
{
    auto card = open(961);
    comments(card);
    card.press("?AddFactor");
    auto picker = ui_->window(pickers::kFactorTitle);
    const Lines offered = picker.column("?List", 1);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "Служебная отметка планового отдела"), 0);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "Нет исполнителей нужной квалификации"), 1);
    const auto at = std::find(offered.begin(), offered.end(), "Задержка поставки материалов");
    ASSERT_NE(at, offered.end());
    picker.click("?List", static_cast<int>(at - offered.begin()) + 1);
    picker.press("?Select");
    card.settle();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FACTOR WHERE ID_COMP = 961"), "4");
    EXPECT_EQ(scalar("SELECT STATUS || ' ' || PRIZ || ' ' || USER_ID FROM FACTOR WHERE ID_SPR = 927"),
              "-1 3 1");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FACTOR WHERE ID_SPR = 927 AND DATZ = CURRENT_DATE"
                     " AND TIMV IS NOT NULL AND DATU IS NULL"), "1");
    // The list stands on the new factor, shown with level 0.
    EXPECT_EQ(card.cell(kFactors, card.selected(kFactors), 1), "Задержка поставки материалов");
    EXPECT_EQ(card.value("?FAC:STATUS"), "0");
    EXPECT_EQ(card.value(kComment), "");
}

TEST_F(CardTest, AddCancelledWritesNothingButTheCommentWasSaved)
{
    auto card = open(961);
    comments(card);
    card.click(kFactors, 2);
    typeComment(card, "ждём аттестации");
    card.press("?AddFactor");
    ui_->window(pickers::kFactorTitle).press("?Close");
    card.settle();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FACTOR WHERE ID_COMP = 961"), "3");
    EXPECT_EQ(scalar("SELECT COMS FROM COMMENT WHERE CM_TAB = 70 AND CM_ID = 953"), "ждём аттестации");
}

TEST_F(CardTest, ASequenceAnsweringZeroInsertsNothing)
{
    ASSERT_TRUE(exec("ALTER SEQUENCE S_FACTOR RESTART WITH -1"));
    auto card = open(961);
    comments(card);
    card.press("?AddFactor");
    auto picker = ui_->window(pickers::kFactorTitle);
    picker.click("?List", 1);
    picker.press("?Select");
    EXPECT_EQ(ui_->message().text,
              "Не удалось получить номер нового фактора останова: фактор не добавлен.");
    ui_->answer(rt::Ok);
    card.settle();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FACTOR WHERE ID_COMP = 961"), "3");
}

// Past the first page the list is read around the new factor, which is the one selected.
TEST_F(CardTest, ATypedDigitMovesByTheFactorId)
{
    ASSERT_TRUE(exec("INSERT INTO FACTOR (PRIZ, ID_COMP, ID_SPR, STATUS, ID_FAC) VALUES (3, 961, 913, 0, 3)"));
    ASSERT_TRUE(exec("INSERT INTO FACTOR (PRIZ, ID_COMP, ID_SPR, STATUS, ID_FAC) VALUES (3, 961, 912, 2, 40)"));
    auto card = open(961);
    comments(card);
    ASSERT_EQ(card.rowCount(kFactors), 4);  // 3, 40 and the demo's 951, 953
    const struct {
        char32_t typed;
        int row;
    } steps[] = {{U'4', 2}, {U'0', 1}, {U'9', 2}};  // the first id at or past the digit
    for (const auto& s : steps) {
        card.key(kFactors, rt::KeyStroke::character(s.typed));
        EXPECT_EQ(card.selected(kFactors), s.row) << static_cast<char>(s.typed);
    }
    EXPECT_EQ(card.value("?FAC:STATUS"), "2");  // the details follow the row moved to
}

TEST_F(CardTest, AnAddPastTheFirstPageStandsOnTheNewFactor)
{
    ASSERT_TRUE(exec("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 40) DO BEGIN"
                     " INSERT INTO FACTOR (PRIZ, ID_COMP, ID_SPR, STATUS, ID_FAC)"
                     " VALUES (3, 961, 913, 0, 800 + :i); i = i + 1; END END"));
    ASSERT_TRUE(exec("ALTER SEQUENCE S_FACTOR RESTART WITH 5000"));
    auto card = open(961);
    comments(card);
    EXPECT_LT(card.rowCount(kFactors), 42);
    card.press("?AddFactor");
    auto picker = ui_->window(pickers::kFactorTitle);
    const Lines offered = picker.column("?List", 1);
    const auto at = std::find(offered.begin(), offered.end(), "Неисправность оснастки");
    ASSERT_NE(at, offered.end());
    picker.click("?List", static_cast<int>(at - offered.begin()) + 1);
    picker.press("?Select");
    card.settle();
    EXPECT_EQ(card.cell(kFactors, card.selected(kFactors), 1), "Неисправность оснастки");
    EXPECT_EQ(scalar("SELECT ID_FAC FROM FACTOR WHERE ID_SPR = 912 AND ID_COMP = 961"), "5001");
}

TEST_F(CardTest, WithoutRight87NothingIsAddedOrDeletedNorSaved)
{
    glo::IDSOTR = 2;
    auto card = open(961);
    ui_->answer(rt::Ok);  // refused at opening: the buttons stay disabled
    card.settle();
    comments(card);
    EXPECT_FALSE(card.enabled("?AddFactor"));
    EXPECT_FALSE(card.enabled("?DeleteFactor"));
    EXPECT_TRUE(card.control(kComment).readOnly);
}

TEST_F(CardTest, DeletingAFactorTakesItsCommentInOneTransaction)
{
    auto card = open(961);
    comments(card);
    card.press("?DeleteFactor");
    auto q = ui_->message();
    EXPECT_EQ(q.text, "Удалить фактор останова и комментарии?");
    EXPECT_EQ(q.caption, "Внимание !");
    ui_->answer(rt::No);
    card.settle();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FACTOR WHERE ID_FAC = 951"), "1");

    // The second statement fails: the comment is kept too.
    card.press("?DeleteFactor");
    ui_->message();
    rt::Session::failStatement(card.state().thread, 2, kIoError);
    ui_->answer(rt::Yes);
    ui_->message();  // the failure told
    ui_->answer(rt::Ok);
    card.settle();
    rt::Session::failStatement(card.state().thread, 0, 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FACTOR WHERE ID_FAC = 951"), "1");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM COMMENT WHERE CM_TAB = 70 AND CM_ID = 951"), "1");

    card.press("?DeleteFactor");
    ui_->message();
    ui_->answer(rt::Yes);
    card.settle();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FACTOR WHERE ID_FAC = 951"), "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM COMMENT WHERE CM_TAB = 70 AND CM_ID = 951"), "0");
    EXPECT_EQ(card.column(kFactors, 1), (Lines{"Нет исполнителей нужной квалификации"}));
}

// Where the comment's text would be replaced, a changed one is saved first: as a new row on a
// factor without one, as a change otherwise; the same factor again keeps it too.
TEST_F(CardTest, AChangedCommentIsSavedBeforeItsTextIsReplaced)
{
    auto card = open(961);
    comments(card);
    typeComment(card, " Поставка перенесена.");
    card.click(kFactors, 2);  // another factor: an update of 951
    EXPECT_EQ(scalar("SELECT COMS FROM COMMENT WHERE CM_TAB = 70 AND CM_ID = 951"),
              "Нет панелей 123-45/A: ожидаются 18.12. Поставка перенесена.");
    typeComment(card, "Ищем сборщика");
    card.click(kFactors, 1);  // an insert for 953
    EXPECT_EQ(scalar("SELECT COMS FROM COMMENT WHERE CM_TAB = 70 AND CM_ID = 953"), "Ищем сборщика");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM COMMENT WHERE CM_TAB = 70 AND CM_ID = 953"), "1");
    // The same factor chosen again through the tab: kept.
    typeComment(card, "!");
    card.tab("?Sheet", 1);
    comments(card);
    EXPECT_EQ(scalar("SELECT COMS FROM COMMENT WHERE CM_TAB = 70 AND CM_ID = 951"),
              "Нет панелей 123-45/A: ожидаются 18.12. Поставка перенесена.!");
    // A refresh for the same item, and the close, keep an edit as well.
    typeComment(card, "?");
    point(card, 961);
    EXPECT_EQ(scalar("SELECT COMS FROM COMMENT WHERE CM_TAB = 70 AND CM_ID = 951"),
              "Нет панелей 123-45/A: ожидаются 18.12. Поставка перенесена.!?");
    comments(card);
    typeComment(card, "#");
    close(card);
    EXPECT_EQ(scalar("SELECT COMS FROM COMMENT WHERE CM_TAB = 70 AND CM_ID = 951"),
              "Нет панелей 123-45/A: ожидаются 18.12. Поставка перенесена.!?#");
}

TEST_F(CardTest, AnEmptiedCommentKeepsTheStoredOneAndQuotesAreStoredAsTyped)
{
    auto card = open(961);
    comments(card);
    card.clickText(kComment, 1);
    card.model()->userSetText(kComment, "");  // the user empties the text
    card.settle();
    card.click(kFactors, 2);
    EXPECT_EQ(scalar("SELECT COMS FROM COMMENT WHERE CM_TAB = 70 AND CM_ID = 951"),
              "Нет панелей 123-45/A: ожидаются 18.12.");
    std::string text;
    while (text.size() < 2000) text += "a'b\"c ";
    text.resize(2000);
    card.model()->userSetText(kComment, text);
    card.settle();
    card.click(kFactors, 1);
    EXPECT_EQ(scalar("SELECT COMS FROM COMMENT WHERE CM_TAB = 70 AND CM_ID = 953"), text);
}

}  // namespace

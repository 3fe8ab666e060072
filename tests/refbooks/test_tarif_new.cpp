// The tariff grid and its form played through the headless driver on the demo database:
// where it differs from the resources book (order without case, grade range, the duplicate
// test on grid number and grade, no write for an untouched change, ditto on every field).
#include "refbooks/BookFixture.h"

#include "refbooks/TARIF_NEW.h"
#include "runtime/ui/Toolbar.h"
#include "shared/Globals.h"

namespace booktest {
namespace {

const char* kGrid = "Тарифная сетка";

// Fixture for the grid and its form. A tariff is a SPRAV row with PRIZ_SPR 36: the grid number is
// in S_NAME, the grade in KOD_SPR and the tariff in L_NAME as text with three decimals. The tests
// rely on the seven demo rows 1/1 to 1/4, 2a/1, 2A/2 and 3/5, by their count as well as their
// position.
class Tariffs : public BookTest {
protected:
    // Looks up the window of a list that is already being run, so the BookRun has to be made
    // first.
    rt::headless::Win open() { return ui_->window(kGrid).settle(); }
    // Names the selected row by grid number and grade, such as "1/3", the pair that tells one
    // tariff from another.
    std::string gridOf(const rt::headless::Win& w)
    {
        return w.cell("?List", w.selected("?List"), 1) + "/" + w.cell("?List", w.selected("?List"), 2);
    }
    // Types a row into an open form (grid number, grade, tariff).
    static void fill(rt::headless::Win& form, const char* grid, const char* grade, const char* tariff)
    {
        form.type("?SPR:S_NAME", grid);
        form.type("?SPR:KOD_SPR", grade);
        form.type("?SPR:L_NAME", tariff);
    }
    // Gives tariff, user and kind in one text, such as "99.500/1/36". In SQL a NULL part makes the
    // joined text NULL, so this suits rows saved through the form, which carry a user.
    std::string stored(const char* grid, int grade)
    {
        return scalar("SELECT L_NAME || '/' || USER_ID || '/' || PRIZ_SPR FROM SPRAV WHERE "
                      "PRIZ_SPR = 36 AND S_NAME = ? AND KOD_SPR = ?",
                      {grid, grade});
    }
};

TEST_F(Tariffs, ListsGridsWithoutCaseThenByGrade)
{
    BookRun run(TARIF_NEW, 0);
    auto w = open();
    // The 2a and 2A rows reveal the ordering: a comparison by character code would put "2A" first,
    // but without case the two are equal and the grade decides.
    EXPECT_EQ(w.column("?List", 1), (std::vector<std::string>{"1", "1", "1", "1", "2a", "2A", "3"}));
    EXPECT_EQ(w.column("?List", 2), (std::vector<std::string>{"1", "2", "3", "4", "1", "2", "5"}));
    EXPECT_EQ(w.cell("?List", 1, 3), "152.300");
    // Goes through all the controls because the button must be absent from the window, not just
    // disabled.
    for (const rt::Control& c : w.state().controls) EXPECT_NE(c.use, "?Select");
    auto tb = rt::toolbar();
    EXPECT_EQ(tb.mode, rt::ToolbarState::Mode::List);
    EXPECT_FALSE(tb.button(rt::vcr::Select).enabled);
    EXPECT_FALSE(tb.button(rt::vcr::Help).enabled);
    w.rightClick("?List", 3);  // selects the row; the grid has no menu
    EXPECT_EQ(gridOf(w), "1/3");
    EXPECT_FALSE(ui_->popupPending());
    w.press("?Exit");
    ASSERT_TRUE(run.wait());
    // Exit answers 1 when the grid is opened with 0; in selection mode the same button answers 2.
    EXPECT_EQ(run.outcome().response, 1);
}

TEST_F(Tariffs, EmptyGridStillInserts)
{
    exec("DELETE FROM SPRAV WHERE PRIZ_SPR = 36");
    BookRun run(TARIF_NEW, 0);
    auto w = open();
    EXPECT_EQ(w.rowCount("?List"), 0);
    EXPECT_FALSE(w.enabled("?Change"));
    EXPECT_FALSE(w.enabled("?Delete"));
    // Ctrl+Enter is the key for changing a row. With no row to change it must open no form, so the
    // grid's title stays the only one.
    w.key("?List", rt::keys::CtrlEnter);
    EXPECT_EQ(ui_->titles(), std::vector<std::string>{kGrid});
    w.press("?Insert");
    auto form = ui_->window("Новая запись").settle();
    fill(form, "5", "1", "99.5");
    form.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    EXPECT_EQ(w.rowCount("?List"), 1);
    EXPECT_TRUE(w.enabled("?Change"));
    // The tariff was typed as 99.5 and is stored with three decimals, together with the user who
    // saved it.
    EXPECT_EQ(stored("5", 1), "99.500/1/36");
    w.press("?Exit");
    ASSERT_TRUE(run.wait());
}

TEST_F(Tariffs, GradesEnteredInTurnAndASecondGradeIsADuplicate)
{
    BookRun run(TARIF_NEW, 0);
    auto w = open();
    w.key("?List", rt::keys::Insert);
    for (const char* grade : {"1", "2", "3"}) {
        auto form = ui_->window("Новая запись").settle();
        // Each form opened by saving and adding another starts empty; the grade before it is not
        // carried over.
        EXPECT_EQ(form.value("?SPR:S_NAME"), "");
        fill(form, "9", grade, "100");
        // Save and add another: the list is read again only when the form finally closes.
        ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Next));
    }
    auto form = ui_->window("Новая запись").settle();
    // Three rows are already saved, but the list still shows the seven it read before the form
    // opened.
    EXPECT_EQ(w.rowCount("?List"), 7);
    // The tariff differs from the saved 100, yet grid 9 with grade 2 exists already, and that pair
    // alone makes it a duplicate.
    fill(form, "9", "2", "150");
    form.press("?OK");
    rt::MessageSpec m = ui_->message();
    EXPECT_EQ(m.text, "Дублирование записи !");
    ui_->answer(rt::Ok);
    EXPECT_EQ(form.focus(), "?SPR:KOD_SPR");
    form.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    // Cancel drops the refused row but not the ones saved before it: 7 + 3 = 10.
    EXPECT_EQ(w.rowCount("?List"), 10);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 36 AND S_NAME = '9'"), "3");
    // Still the first tariff, so the refused entry of 150 did not overwrite the row.
    EXPECT_EQ(stored("9", 2), "100.000/1/36");
    w.press("?Exit");
    ASSERT_TRUE(run.wait());
}

TEST_F(Tariffs, UntouchedChangeWritesNothingAndAChangedTariffIsNoDuplicate)
{
    BookRun run(TARIF_NEW, 0);
    auto w = open();
    // List row 2 is grid 1, grade 2, the record with ID_SPR 602 that the queries below look at.
    w.click("?List", 2);
    w.key("?List", rt::keys::CtrlEnter);
    auto form = ui_->window("Изменение записи").settle();
    EXPECT_EQ(form.value("?SPR:S_NAME"), "1");
    EXPECT_EQ(form.value("?SPR:KOD_SPR"), "2");
    EXPECT_EQ(form.value("?SPR:L_NAME"), "167.500");
    form.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_TRUE(ui_->messagesShown().empty());
    // The demo row has no user, and a save would have put 1 there; 0 therefore shows that nothing
    // was written, not merely that the same values were.
    EXPECT_EQ(scalar("SELECT COALESCE(USER_ID, 0) FROM SPRAV WHERE ID_SPR = 602"), "0");
    EXPECT_EQ(gridOf(w), "1/2");

    w.key("?List", rt::keys::CtrlEnter);
    form = ui_->window("Изменение записи").settle();
    // Grid number and grade stay 1/2, so the duplicate test must not count the record being
    // changed against itself.
    form.type("?SPR:L_NAME", "170.25");
    form.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Изменить эти данные ?");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_EQ(scalar("SELECT L_NAME || '/' || USER_ID FROM SPRAV WHERE ID_SPR = 602"), "170.250/1");
    w.press("?Exit");
    ASSERT_TRUE(run.wait());
}

TEST_F(Tariffs, GridNumberWithAQuoteIsTestedAndStoredUnchanged)
{
    BookRun run(TARIF_NEW, 0);
    auto w = open();
    // The first pass stores the number with its quote. The second enters the same again, which is
    // refused only if the duplicate test finds the quoted value.
    for (int pass = 0; pass < 2; ++pass) {
        w.key("?List", rt::keys::Insert);
        auto form = ui_->window("Новая запись").settle();
        fill(form, "7'", "1", "10");
        form.press("?OK");
        if (pass == 0) {
            ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
            EXPECT_EQ(gridOf(w), "7'/1");
        } else {
            EXPECT_EQ(ui_->answerMessage(rt::Ok).text, "Дублирование записи !");
            form.press("?Cancel");
            ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
        }
    }
    // Inside an SQL literal a doubled quote stands for one, so this counts rows named 7'.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 36 AND S_NAME = '7'''"), "1");
    w.press("?Exit");
    ASSERT_TRUE(run.wait());
}

TEST_F(Tariffs, GradeMustLieWithinItsRange)
{
    BookRun run(TARIF_NEW, 0);
    auto w = open();
    w.key("?List", rt::keys::Insert);
    auto form = ui_->window("Новая запись").settle();
    form.type("?SPR:S_NAME", "4");
    // type() returns 1 here for the one character the field did not take, the third digit.
    EXPECT_EQ(form.type("?SPR:KOD_SPR", "123"), 1) << "two digits only";
    // The grade is emptied and the other two fields are filled, so it alone can hold up the save.
    form.type("?SPR:KOD_SPR", "");
    form.type("?SPR:L_NAME", "12");
    // The count is taken just before OK, so that a beep from the earlier typing is not mistaken
    // for the refusal.
    int beeps = ui_->beeps();
    form.press("?OK");
    EXPECT_EQ(form.focus(), "?SPR:KOD_SPR");
    EXPECT_GT(ui_->beeps(), beeps);
    EXPECT_TRUE(form.isOpen());
    form.type("?SPR:KOD_SPR", "12");
    form.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    EXPECT_EQ(stored("4", 12), "12.000/1/36");
    w.press("?Exit");
    ASSERT_TRUE(run.wait());
}

TEST_F(Tariffs, GradeStepsWithItsArrowsWithinOneToNinetyNine)
{
    BookRun run(TARIF_NEW, 0);
    auto w = open();
    w.key("?List", rt::keys::Insert);
    auto form = ui_->window("Новая запись").settle();
    form.type("?SPR:S_NAME", "4");
    form.spin("?SPR:KOD_SPR", -1);  // an empty grade steps to the lowest
    EXPECT_EQ(form.value("?SPR:KOD_SPR"), "1");
    form.spin("?SPR:KOD_SPR", 3);
    EXPECT_EQ(form.value("?SPR:KOD_SPR"), "4");
    // Two steps from 98 would give 100; the value stops at 99, the top of the range.
    form.type("?SPR:KOD_SPR", "98");
    form.spin("?SPR:KOD_SPR", 2);
    EXPECT_EQ(form.value("?SPR:KOD_SPR"), "99");
    form.type("?SPR:L_NAME", "12");
    form.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    EXPECT_EQ(stored("4", 99), "12.000/1/36");
    w.press("?Exit");
    ASSERT_TRUE(run.wait());
}

TEST_F(Tariffs, TypedCharacterLocatesWithoutCase)
{
    // Added before the grid is opened so that its first read includes them. The names mix both
    // cases under one letter to show that locating ignores case.
    exec("INSERT INTO SPRAV (PRIZ_SPR, S_NAME, KOD_SPR, L_NAME) VALUES (36, 'a1', 1, '1.000')");
    exec("INSERT INTO SPRAV (PRIZ_SPR, S_NAME, KOD_SPR, L_NAME) VALUES (36, 'A2', 1, '2.000')");
    exec("INSERT INTO SPRAV (PRIZ_SPR, S_NAME, KOD_SPR, L_NAME) VALUES (36, 'c1', 1, '3.000')");
    BookRun run(TARIF_NEW, 0);
    auto w = open();
    EXPECT_EQ(w.column("?List", 1),
              (std::vector<std::string>{"1", "1", "1", "1", "2a", "2A", "3", "a1", "A2", "c1"}));
    w.key("?List", rt::KeyStroke::character(U'b'));  // no grid begins with it: the next one
    EXPECT_EQ(gridOf(w), "c1/1");
    // The selection is on c1, below the match, so the search is not limited to the rows after the
    // current one.
    w.key("?List", rt::KeyStroke::character(U'A'));
    EXPECT_EQ(gridOf(w), "a1/1");
    w.key("?List", rt::KeyStroke::character(U'a'));  // the same letter: the next row
    EXPECT_EQ(gridOf(w), "A2/1");
    w.key("?List", rt::KeyStroke::character(U'2'));
    EXPECT_EQ(gridOf(w), "2a/1");
    w.press("?Exit");
    ASSERT_TRUE(run.wait());
}

TEST_F(Tariffs, NextRecordOnTheLastRowOpensItAgainAndDittoRestoresEachField)
{
    BookRun run(TARIF_NEW, 0);
    auto w = open();
    w.key("?List", rt::keys::CtrlEnd);
    w.key("?List", rt::keys::CtrlEnter);
    auto form = ui_->window("Изменение записи").settle();
    EXPECT_EQ(form.value("?SPR:S_NAME"), "3");
    form.type("?SPR:L_NAME", "250");
    // Saves and goes on to the next record. The last row has none after it, so the same record is
    // opened again.
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Next));
    ui_->answerMessage(rt::Yes);
    // The reopened form has the same title, so the old one must be gone before the window is
    // looked up, or the handle could refer to the form that is closing.
    ASSERT_TRUE(form.waitClosed());
    form = ui_->window("Изменение записи").settle();
    EXPECT_EQ(form.value("?SPR:S_NAME"), "3");
    // The tariff comes back with three decimals, which shows that the record was saved and read
    // again before reopening.
    EXPECT_EQ(form.value("?SPR:L_NAME"), "250.000");
    form.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));

    w.key("?List", rt::keys::Insert);
    form = ui_->window("Новая запись").settle();
    // Ctrl+quote is pressed in each field of the empty form and brings back the value of the
    // record changed just before: 3, 5 and 250.000.
    for (const char* use : {"?SPR:S_NAME", "?SPR:KOD_SPR", "?SPR:L_NAME"})
        form.key(use, rt::keys::CtrlQuote);
    EXPECT_EQ(form.value("?SPR:S_NAME"), "3");
    EXPECT_EQ(form.value("?SPR:KOD_SPR"), "5");
    EXPECT_EQ(form.value("?SPR:L_NAME"), "250.000");
    form.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    w.press("?Exit");
    ASSERT_TRUE(run.wait());
}

TEST_F(Tariffs, NoToDeleteKeepsTheRow)
{
    BookRun run(TARIF_NEW, 0);
    auto w = open();
    // The first row is selected on opening; it is the record with ID_SPR 601 that the count below
    // looks for.
    w.key("?List", rt::keys::Delete);
    auto form = ui_->window("Удаление записи").settle();
    EXPECT_FALSE(form.enabled("?SPR:KOD_SPR"));
    form.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::No).text, "Удалить эти данные ?");
    // Answering No closes the form as well, so the unchanged row count is read from the grid after
    // the form has gone.
    ASSERT_TRUE(ui_->waitNoWindow("Удаление записи"));
    EXPECT_EQ(w.rowCount("?List"), 7);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE ID_SPR = 601"), "1");
    w.press("?Exit");
    ASSERT_TRUE(run.wait());
}

TEST_F(Tariffs, RightsDecideOpeningAndWriting)
{
    glo::IDSOTR = 2;  // a technologist: no right on the grid
    {
        // Each run has its own block, so the first is destroyed before the second opens the grid
        // under other rights.
        BookRun run(TARIF_NEW, 0);
        ui_->answerMessage(rt::Ok);
        ASSERT_TRUE(run.wait());
        // The refused opening answers 2, the same as leaving the grid in selection mode further
        // down.
        EXPECT_EQ(run.outcome().response, 2);
    }
    // With the read right alone the grid opens and the form is never called.
    exec("INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR) VALUES (23, 314, 21, 1)");
    {
        // The row just inserted gives group 21, the technologists, level 1 on object 314: enough
        // to open the grid but not to write.
        BookRun run(TARIF_NEW, 4);
        auto w = open();
        w.key("?List", rt::keys::Insert);
        ui_->answerMessage(rt::Ok);
        // Once the message is answered the grid is the only window, so the Insert key was stopped
        // before a form opened.
        EXPECT_EQ(ui_->titles(), std::vector<std::string>{kGrid});
        w.press("?Exit");
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.outcome().response, 2) << "Exit in selection mode";
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 36"), "7");
}

}  // namespace
}  // namespace booktest

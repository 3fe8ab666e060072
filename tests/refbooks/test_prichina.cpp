// The change reasons played through the headless driver on the demo database: where the book
// differs from the shell (its order and step locator on the kind, the popup, no select button,
// the place kept in osnova.INI, the quote refusal on the name, duplicates by code or by name).
#include "refbooks/BookFixture.h"

#include "refbooks/PRICHINA.h"
#include "shared/Globals.h"

#include <fstream>
#include <iterator>

namespace booktest {
namespace {

// The window's title, by which open() finds the book among the driver's windows.
const char* kBook = "Коды причин изменений";

// Gives the whole file as one string. A file that cannot be opened gives an empty string, so a
// check that some text is absent proves something only next to a check that other text is present.
std::string fileText(const char* name)
{
    std::ifstream in(name);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class Reasons : public BookTest {
protected:
    rt::headless::Win open() { return ui_->window(kBook).settle(); }
    // Reads the code of the highlighted row. Rows and columns count from 1, and column 1 is the
    // code.
    std::string current(const rt::headless::Win& w)
    {
        return w.cell("?List", w.selected("?List"), 1);
    }
    // Opens the form on a new row, fills it and presses OK.
    rt::headless::Win insert(rt::headless::Win& w, const char* code, const char* name)
    {
        w.key("?List", rt::keys::Insert);
        auto form = ui_->window("Новая запись").settle();
        form.type("?SPR:S_NAME", code);
        form.type("?SPR:L_NAME", name);
        form.press("?OK");
        // The form is handed back without waiting for it to close: an accepted row closes it,
        // while a refusal leaves it open under a message. The caller has to wait for the one it
        // expects before touching the list again.
        return form;
    }
    // Counts the reasons alone, which are the rows of kind 3 in the shared SPRAV table. The number
    // stays text, which is enough for comparing before and after.
    std::string count() { return scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 3"); }
};

TEST_F(Reasons, ListsByCodeWithTheCodeCentredAndTheThreeItemPopup)
{
    BookRun run(PRICHINA, 0);
    auto w = open();
    // The demo rows come sorted by code. The third code contains an apostrophe, which the
    // duplicate test further down relies on.
    EXPECT_EQ(names(w), (std::vector<std::string>{"A2", "B1", "C'", "D3"}));
    EXPECT_EQ(w.cell("?List", 1, 2), "Ошибка в документации");
    for (const rt::Control& c : w.state().controls) {
        // The button must be missing from the window altogether, not merely hidden or disabled.
        EXPECT_NE(c.use, "?Select");
        if (c.use == "?List") {
            ASSERT_EQ(c.columns.size(), 2u);
            EXPECT_EQ(c.columns[0].header, "Код");
            EXPECT_EQ(c.columns[0].align, rt::CellAlign::Centre);
            EXPECT_TRUE(c.columns[1].centredHeader);
            EXPECT_EQ(c.columns[1].align, rt::CellAlign::Left);
            EXPECT_GT(c.columns[1].indent, 0);
        }
    }
    w.rightClick("?List", 2);
    EXPECT_EQ(ui_->popup(), "Добавить|Изменить|Удалить");
    ui_->dismissPopup();
    w.press("?Exit");
    ASSERT_TRUE(run.wait());
    // Leaving by ?Exit in mode 0 answers 1; the same button in mode 4 answers 2, as the select
    // mode test shows.
    EXPECT_EQ(run.outcome().response, 1);
}

TEST_F(Reasons, EmptyBookOffersOnlyAdd)
{
    // The rows go before the run starts, so the first read of the list already finds nothing.
    exec("DELETE FROM SPRAV WHERE PRIZ_SPR = 3");
    BookRun run(PRICHINA, 0);
    auto w = open();
    EXPECT_EQ(w.rowCount("?List"), 0);
    EXPECT_FALSE(w.enabled("?Change"));
    EXPECT_FALSE(w.enabled("?Delete"));
    w.rightClick("?List", 0);
    // A tilde marks a disabled item, so the popup agrees with the disabled ?Change and ?Delete
    // buttons.
    EXPECT_EQ(ui_->popup(), "Добавить|~Изменить|~Удалить");
    // Popup items count from 1, so this picks Добавить, the one item still enabled.
    ui_->choose(1);
    auto form = ui_->window("Новая запись").settle();
    form.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    w.press("?Exit");
    ASSERT_TRUE(run.wait());
}

TEST_F(Reasons, TypingWorksOnTheKindThatLeadsTheOrder)
{
    BookRun run(PRICHINA, 0);
    auto w = open();
    // The highlight is put on B1, the second row, so that the first digit has a row to move down
    // from and later jumps to the top can be seen.
    w.click("?List", 2);
    struct Typed {
        char32_t c;
        const char* lands;
    };
    // The cases form one sequence, each starting where the one before ended. From B1 the digit 3
    // goes to C' and then to D3; A reads as 0, below kind 3, and goes to A2. D stays on A2
    // although a code D3 exists, and 2 is also below 3.
    const Typed cases[] = {
        {U'3', "C'"},  // the kind's digit: one row down
        {U'3', "D3"},
        {U'A', "A2"},  // a letter reads as 0: the first row, whatever the codes say
        {U'D', "A2"},
        {U'2', "A2"},
    };
    for (const Typed& t : cases) {
        w.key("?List", rt::KeyStroke::character(t.c));
        // The cast serves the failure message; the typed characters are plain ASCII, so nothing is
        // lost in it.
        EXPECT_EQ(current(w), t.lands) << static_cast<char>(t.c);
    }
    w.press("?Exit");
    ASSERT_TRUE(run.wait());
}

TEST_F(Reasons, ThePlaceIsKeptInItsOwnFileAndTheFormsInMirtaIni)
{
    {
        // This run lives in its own block and is waited for before the files are read and before
        // the second run opens a window with the same title.
        BookRun run(PRICHINA, 0);
        auto w = open();
        w.move(30, 40);
        // The change form is opened and cancelled just so that it leaves its own section in
        // MIRTA.INI, which is checked below.
        w.key("?List", rt::keys::CtrlEnter);
        auto form = ui_->window("Изменение записи").settle();
        form.press("?Cancel");
        ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
        w.press("?Exit");
        ASSERT_TRUE(run.wait());
    }
    EXPECT_NE(fileText("osnova.INI").find("[PRICHINA]"), std::string::npos);
    const std::string mirta = fileText("MIRTA.INI");
    // The list's section must not be here. The check for the form's section on the next line also
    // proves that the file was there to read.
    EXPECT_EQ(mirta.find("[PRICHINA]"), std::string::npos);
    EXPECT_NE(mirta.find("[U_PRICHIN]"), std::string::npos);
    // A second run has to read the place back: it opens at 30, 40, where the first one was moved.
    BookRun again(PRICHINA, 0);
    auto moved = open();
    EXPECT_EQ(moved.state().at.x, 30);
    EXPECT_EQ(moved.state().at.y, 40);
    moved.press("?Exit");
    ASSERT_TRUE(again.wait());
}

TEST_F(Reasons, SelectModeHasNoSelectAndExitAnswersTwo)
{
    BookRun run(PRICHINA, 4);
    auto w = open();
    for (const rt::Control& c : w.state().controls) EXPECT_NE(c.use, "?Select");
    w.rightClick("?List", 1);
    EXPECT_EQ(ui_->popup(), "Добавить|Изменить|Удалить");
    ui_->dismissPopup();
    w.press("?Exit");
    ASSERT_TRUE(run.wait());
    // In mode 4 the answer 2 tells the caller that nothing was chosen, and this book has no button
    // that would choose.
    EXPECT_EQ(run.outcome().response, 2);
}

TEST_F(Reasons, AnInsertLeavesEveryOtherColumnNull)
{
    BookRun run(PRICHINA, 0);
    auto w = open();
    w.click("?List", 2);  // the buffer holds a row before the insert
    insert(w, "E5", "Новая причина");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    // The form sets the code and the name, and saving adds the user and the date. The three
    // columns tested for NULL have no field in the form, so a value there would have leaked from
    // the row B1 left in the buffer.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 3 AND S_NAME = 'E5' AND "
                     "USER_ID = 1 AND DATZ IS NOT NULL AND ID_SPAR IS NULL AND KOD_SPR IS NULL "
                     "AND KLASS_SPR IS NULL"),
              "1");
    w.press("?Exit");
    ASSERT_TRUE(run.wait());
}

TEST_F(Reasons, AQuoteInTheCodeIsStoredAndInTheNameRefused)
{
    BookRun run(PRICHINA, 0);
    auto w = open();
    // The code is F followed by a double quote. The quote rule covers the name field alone, so
    // this row is saved without a message.
    insert(w, "F\"", "Причина с кавычкой в коде");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    // The code goes in as a parameter, so its quote needs no escaping in the statement.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 3 AND S_NAME = ?", {"F\""}), "1");
    for (const char* name : {"Причина 'в кавычках'", "Причина \"в кавычках\""}) {
        SCOPED_TRACE(name);
        const std::string before = count();
        // Both passes can use the code G1, because neither of them stores a row.
        auto form = insert(w, "G1", name);
        rt::MessageSpec m = ui_->answerMessage(rt::Ok);
        EXPECT_EQ(m.text, "Одинарные и двойные кавычки в наименовании не допустимы.");
        EXPECT_EQ(m.caption, "Внимание !");
        // The focus is read after the form has settled, since it moves to the name once the
        // message is answered.
        form.settle();
        EXPECT_EQ(form.focus(), "?SPR:L_NAME");
        EXPECT_TRUE(form.isOpen());
        form.press("?Cancel");
        ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
        EXPECT_EQ(count(), before);
    }
    w.press("?Exit");
    ASSERT_TRUE(run.wait());
}

TEST_F(Reasons, ADuplicateCodeOrNameIsRefused)
{
    struct Case {
        const char* label;
        const char* code;
        const char* name;
    };
    // Either field alone makes a duplicate: B1 is a taken code under a new name, Z9 a free code
    // under a taken name. Trailing blanks do not make a name different, and the code with the
    // apostrophe must be found like any other.
    const Case cases[] = {
        {"same code", "B1", "Другая причина"},
        {"same name", "Z9", "Изменение конструкции"},
        {"same name with trailing blanks", "Z9", "Изменение конструкции   "},
        {"code with the quote", "C'", "Ещё одна причина"},
    };
    BookRun run(PRICHINA, 0);
    auto w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string before = count();
        auto form = insert(w, c.code, c.name);
        EXPECT_EQ(ui_->answerMessage(rt::Ok).text, "Дублирование записи !");
        form.settle();
        // The focus goes to the name even when the code is what repeats.
        EXPECT_EQ(form.focus(), "?SPR:L_NAME");
        form.press("?Cancel");
        ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
        EXPECT_EQ(count(), before);
    }
    w.press("?Exit");
    ASSERT_TRUE(run.wait());
}

TEST_F(Reasons, TheRowsOwnCodeAndNamePassAndOtherKindsDoNotCount)
{
    // A row of kind 5 with the code and name that are inserted below as a reason. The duplicate
    // test must look at kind 3 alone, or that insert would be refused.
    exec("INSERT INTO SPRAV (PRIZ_SPR, S_NAME, L_NAME) VALUES (5, 'H7', 'Чужая строка')");
    BookRun run(PRICHINA, 0);
    auto w = open();
    w.click("?List", 2);  // B1
    w.key("?List", rt::keys::CtrlEnter);
    auto form = ui_->window("Изменение записи").settle();
    // The code stays B1, so the duplicate test meets the row being changed and has to leave it
    // out. Changing the name is what brings up the question after OK.
    form.type("?SPR:L_NAME", "Изменение конструкции изделия");
    form.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Изменить эти данные ?");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_EQ(scalar("SELECT L_NAME FROM SPRAV WHERE ID_SPR = 3801"), "Изменение конструкции изделия");
    insert(w, "H7", "Чужая строка");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    // The table now holds H7 twice, once in kind 5 and once in kind 3; the condition on the kind
    // counts the new row alone.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 3 AND S_NAME = 'H7'"), "1");
    w.press("?Exit");
    ASSERT_TRUE(run.wait());
}

}  // namespace
}  // namespace booktest

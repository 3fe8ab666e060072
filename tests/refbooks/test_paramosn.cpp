// The tooling parameters book and its form played through the headless driver on the demo
// database: designation order, the unit column, rights, the quote and duplicate tests on the
// name, the unit field's text, the change that is written only when something differs, the
// record toolbar's save-and-move chains, the warnings of a refused insert, of a row changed
// at another station and of a delete refused while values use the parameter.
#include "refbooks/BookFixture.h"

#include "common/DbHelpers.h"
#include "common/Station.h"
#include "refbooks/PARAMOSN.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Toolbar.h"
#include "shared/Globals.h"

#include <algorithm>

namespace booktest {
namespace {

// Plays the PARAMOSN list and the form it opens, from the keys on the list to the row written in
// SPRAV. The list opens the form to insert, change or delete; on saving, the form tests the name
// and the unit text, asks when a name or designation was changed, writes, and the list shows the
// result. Tests check the screen through the driver and the stored row through SQL. Each run works
// on its own thread, so a test waits for windows to appear or go before it reads the outcome, and
// closes the list before it ends.
constexpr const char* kBook = "Справочник параметров";

// Opens the form from the list by the parameter's name, not by a row number, because the list is
// in designation order and saving can move a row.
class Params : public BookTest {
protected:
    rt::headless::Win open() { return ui_->window(kBook).settle(); }
    // The form of the parameter named `name`, opened with Ctrl+Enter.
    rt::headless::Win change(rt::headless::Win& w, const std::string& name)
    {
        const auto col = w.column("?List", 1);
        // Clicks the row whose name is equal to the wanted one. Without a match nothing is
        // clicked, and the check of the selected cell below reports it before the form opens on
        // another row.
        for (std::size_t i = 0; i < col.size(); ++i)
            if (col[i] == name) w.click("?List", static_cast<int>(i + 1));
        EXPECT_EQ(w.cell("?List", w.selected("?List"), 1), name);
        w.key("?List", rt::keys::CtrlEnter);
        return ui_->window("Изменение записи").settle();
    }
    rt::headless::Win insert(rt::headless::Win& w)
    {
        w.key("?List", rt::keys::Insert);
        return ui_->window("Новая запись").settle();
    }
    std::string row(int id)
    {
        // Joins name, designation, unit id and user as one string, such as "Диаметр/D/3/-1". The
        // last part tells whether the form wrote the row: -1 stands for no user, as in the demo
        // rows, and a save in these tests leaves 1. In SQL a NULL in another part would make the
        // whole string NULL.
        return scalar("SELECT L_NAME || '/' || S_NAME || '/' || KOD_SPR || '/' || "
                      "COALESCE(USER_ID, -1) FROM SPRAV WHERE ID_SPR = ?",
                      {rt::Value(static_cast<std::int64_t>(id))});
    }
};

TEST_F(Params, ListsByDesignationWithTheCutCodeAndTheUnit)
{
    // The designation has 13 characters and the column shows 10, so "ZZ-0123456789" must appear as
    // "ZZ-0123456".
    exec("INSERT INTO SPRAV (PRIZ_SPR, S_NAME, L_NAME, KOD_SPR) VALUES (17, 'ZZ-0123456789', "
         "'Длинное обозначение', 1)");
    BookRun run(PARAMOSN, 0);
    auto w = open();
    // The order follows the second column, not this one: D, L, Rz, ZZ and then the Cyrillic МАТ,
    // which is why "Материал" comes last.
    EXPECT_EQ(names(w), (std::vector<std::string>{"Диаметр", "Длина", "Шероховатость",
                                                  "Длинное обозначение",
                                                  "Материал режущей части"}));
    EXPECT_EQ(names(w, 2), (std::vector<std::string>{"D", "L", "Rz", "ZZ-0123456", "МАТ"}));
    // A unit row that is gone and no unit both leave the cell empty.
    EXPECT_EQ(names(w, 3), (std::vector<std::string>{"м", "м", "", "шт", ""}));
    w.key("?List", rt::keys::F1);
    ASSERT_FALSE(ui_->helpShown().empty());
    EXPECT_EQ(ui_->helpShown().back(), "ORGKADR.HLP ~PARAMOSN");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 1);
}

TEST_F(Params, ReadOnlyUserSeesTheListAndWritesNothing)
{
    // Set before the run starts, so that the window opens with this user's rights.
    glo::IDSOTR = 2;  // a technologist: reads the parameters
    BookRun run(PARAMOSN, 0);
    auto w = open();
    EXPECT_EQ(w.rowCount("?List"), 4);
    for (rt::KeyStroke k : {rt::keys::Insert, rt::keys::Delete, rt::keys::CtrlEnter}) {
        w.key("?List", k);
        // Each of the three keys is answered with a message. It has to be closed before the next
        // key can reach the list.
        ui_->answerMessage(rt::Ok);
        w.settle();
        EXPECT_EQ(ui_->titles(), std::vector<std::string>{kBook});
    }
    // The titles show that no form opened, and the count shows that the Delete key did not remove
    // a row directly either.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 17"), "4");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Params, QuotesAreRefusedInTheNameOnlyAndDuplicatesByNameOnly)
{
    BookRun run(PARAMOSN, 0);
    auto w = open();
    // One name for each kind of quote, single and double, since both are refused.
    for (const char* name : {"Угол 'А'", "Угол \"Б\""}) {
        SCOPED_TRACE(name);
        auto form = insert(w);
        form.type("?SPR:L_NAME", name);
        form.type("?SPR:S_NAME", "A");
        form.press("?OK");
        rt::MessageSpec m = ui_->answerMessage(rt::Ok);
        EXPECT_EQ(m.text, "Одинарные и двойные кавычки в наименовании не допустимы.");
        EXPECT_EQ(m.caption, "Внимание !");
        form.settle();
        EXPECT_EQ(form.focus(), "?SPR:L_NAME");
        EXPECT_EQ(form.value("?SPR:L_NAME"), name) << "the typed value stays";
        form.press("?Cancel");
        ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    }
    struct Case {
        const char* name;
        const char* code;
        bool taken;
    };
    // The first name carries trailing blanks and still counts as equal to the stored "Диаметр", so
    // the duplicate test does not see them. The designation takes no part: "D" may be stored a
    // second time.
    for (const Case& c : {Case{"Диаметр   ", "D2", false},   // the same name, another code
                          Case{"Угол заточки", "D", true},   // the same code, another name
                          Case{"Радиус", "R\"1'", true}}) {  // quotes in the code are kept
        SCOPED_TRACE(c.name);
        auto form = insert(w);
        form.type("?SPR:L_NAME", c.name);
        form.type("?SPR:S_NAME", c.code);
        form.press("?OK");
        if (c.taken) {
            // An accepted row closes the form without a message, so there is nothing to answer on
            // this path.
            ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
        } else {
            EXPECT_EQ(ui_->answerMessage(rt::Ok).text, "Дублирование записи !");
            form.settle();
            EXPECT_EQ(form.focus(), "?SPR:L_NAME");
            form.press("?Cancel");
            ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
        }
    }
    // Four demo rows and the two accepted ones. The refused "Диаметр" and the two names with
    // quotes left nothing behind.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 17"), "6");
    EXPECT_EQ(scalar("SELECT S_NAME || '/' || KOD_SPR FROM SPRAV WHERE L_NAME = 'Радиус'"),
              "R\"1'/0");
    // The own row keeps its name: no duplicate, and nothing differs, so nothing is asked.
    const std::size_t before = ui_->messagesShown().size();
    // The row's own name is in the table already, so the duplicate test must leave out the row
    // being changed, or no row could be saved under its old name.
    auto form = change(w, "Диаметр");
    form.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_EQ(ui_->messagesShown().size(), before) << "neither a duplicate nor a question";
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Params, UnitTextMustNameAUnitWholeAndBlankIsNone)
{
    // The unit's name has 18 characters and the field holds 15, so the form can show it only as
    // "миллиметр ртутн". Parameter 82 is then made to use it.
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME) VALUES (90, 2, 'миллиметр ртутного')");
    exec("UPDATE SPRAV SET KOD_SPR = 90 WHERE ID_SPR = 82");
    BookRun run(PARAMOSN, 0);
    auto w = open();
    {
        // The unit exists: shown and highlighted.
        auto form = change(w, "Диаметр");
        EXPECT_EQ(form.value("?Unit"), "м");
        // The list of units is in name order and counts from 1, which puts "м" fourth.
        EXPECT_EQ(form.selected("?Unit"), 4);  // кг, компл, л, м, ...
        struct Case {
            const char* text;
            bool taken;
        };
        // Other letter case and a text that names no unit keep the focus in the field.
        for (const Case& c : {Case{"М", false}, Case{"метры", false}}) {
            SCOPED_TRACE(c.text);
            form.type("?Unit", c.text);
            form.press("?OK");
            form.settle();
            EXPECT_TRUE(form.isOpen());
            // The text must equal a unit's name exactly. "М" differs from "м" by its case alone
            // and is not taken.
            EXPECT_EQ(form.focus(), "?Unit");
        }
        form.press("?Cancel");
        ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    }
    {
        // A unit over 15 characters shows cut and cannot be taken by its text.
        auto form = change(w, "Длина");
        EXPECT_EQ(form.value("?Unit"), "миллиметр ртутн");
        // The cut text equals no unit in full, so no entry is highlighted, although the row does
        // hold a valid unit id.
        EXPECT_EQ(form.selected("?Unit"), 0);
        form.press("?OK");
        form.settle();
        // Nothing was typed here and OK still stops: the unit text is tested at each save, not
        // just after an edit.
        EXPECT_EQ(form.focus(), "?Unit");
        form.press("?Cancel");
        ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    }
    // The unit id 90 and the user -1 are as before, so the stopped save wrote nothing.
    EXPECT_EQ(row(82), "Длина/L/90/-1");
    {
        // A unit row that is gone: blank, and saving stores 0 without asking.
        auto form = change(w, "Шероховатость");
        EXPECT_EQ(form.value("?Unit"), "");
        form.press("?OK");
        ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    }
    // The lost unit was turned into 0 and the user into 1. Opening and saving such a row is a real
    // change even when nothing was typed.
    EXPECT_EQ(row(84), "Шероховатость/Rz/0/1");
    {
        // Only the unit changed: written, no question.
        auto form = change(w, "Диаметр");
        form.choose("?Unit", "кг");
        form.press("?OK");
        ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    }
    // "кг" is stored by its id, 2. The text of the unit is not kept in the parameter's row.
    EXPECT_EQ(row(81), "Диаметр/D/2/1");
    {
        // Cleared: no unit.
        auto form = change(w, "Диаметр");
        form.type("?Unit", "");
        form.press("?OK");
        ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    }
    EXPECT_EQ(row(81), "Диаметр/D/0/1");
    // Looks through all messages shown so far: three saves that changed only the unit have gone
    // by, and none of them asked.
    for (const auto& m : ui_->messagesShown()) EXPECT_NE(m.text, "Изменить эти данные ?");
    {
        // An untouched change writes nothing.
        auto form = change(w, "Материал режущей части");
        form.press("?OK");
        ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    }
    // The user stays -1, which shows that no write took place at all, not merely one with the same
    // values.
    EXPECT_EQ(row(83), "Материал режущей части/МАТ/0/-1");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Params, NoUnitRowsLeaveAnEmptyListAndInsertStoresNoUnit)
{
    // Moving the unit rows to another kind empties the list of units without deleting rows that
    // parameters refer to.
    exec("UPDATE SPRAV SET PRIZ_SPR = 102 WHERE PRIZ_SPR = 2");
    BookRun run(PARAMOSN, 0);
    auto w = open();
    auto form = insert(w);
    EXPECT_EQ(form.value("?Unit"), "");
    EXPECT_EQ(form.rowCount("?Unit"), 0);
    form.type("?SPR:L_NAME", "Твёрдость");
    form.type("?SPR:S_NAME", "HRC");
    form.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    w.settle();
    // After the insert the list has to be read again with the cursor on the new row, not on the
    // one it was opened from.
    EXPECT_EQ(w.cell("?List", w.selected("?List"), 1), "Твёрдость");
    // The unit is stored as 0 when none is chosen, and the form itself gives the new row the kind
    // 17 of this book.
    EXPECT_EQ(scalar("SELECT KOD_SPR || '/' || PRIZ_SPR FROM SPRAV WHERE S_NAME = 'HRC'"),
              "0/17");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Params, ChangedNameAsksAndTheListShowsTheWrittenRow)
{
    BookRun run(PARAMOSN, 0);
    auto w = open();
    auto form = change(w, "Длина");
    form.type("?SPR:L_NAME", "Длина общая");
    form.press("?OK");
    // message() leaves the question open, so its text and caption can be checked before answer()
    // lets the save go on.
    rt::MessageSpec q = ui_->message();
    EXPECT_EQ(q.text, "Изменить эти данные ?");
    EXPECT_EQ(q.caption, "Внимание!");
    ui_->answer(rt::Yes);
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    w.settle();
    EXPECT_EQ(w.cell("?List", w.selected("?List"), 1), "Длина общая");
    // Only the name and the user differ from before: the unit 3, which was not touched, is written
    // back unchanged.
    EXPECT_EQ(row(82), "Длина общая/L/3/1");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Params, TheRecordToolbarSavesAndMovesOnOrAddsAnother)
{
    BookRun run(PARAMOSN, 0);
    auto w = open();
    auto form = change(w, "Диаметр");
    auto tb = rt::toolbar();
    // In a change the buttons have two different jobs: Insert saves and goes over to adding, Next
    // saves and goes on to the next row.
    EXPECT_EQ(tb.button(rt::vcr::Insert).tip, "Save this record and add a new one");
    EXPECT_EQ(tb.button(rt::vcr::Next).tip, "Save changes and go to next record");
    // Changed, saved through "next": asked, written, and the form opens on the next row.
    form.type("?SPR:L_NAME", "Диаметр общий");
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Next));
    EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Изменить эти данные ?");
    // The next row comes in a new form under the same title, so the handle has to be taken again.
    form = ui_->window("Изменение записи").settle();
    EXPECT_EQ(form.value("?SPR:L_NAME"), "Длина");
    EXPECT_EQ(row(81), "Диаметр общий/D/3/1");
    // Untouched: nothing written, on to the next row.
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Next));
    form = ui_->window("Изменение записи").settle();
    EXPECT_EQ(form.value("?SPR:L_NAME"), "Шероховатость");
    // The user is still -1: moving on from an untouched row saves nothing.
    EXPECT_EQ(row(82), "Длина/L/3/-1");
    // Its unit row is gone: the blank unit is none, also when the toolbar saves.
    form.type("?SPR:S_NAME", "Ra");
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Insert));
    EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Изменить эти данные ?");
    // The save through the toolbar goes the same way as OK: the missing unit becomes 0 here too.
    EXPECT_EQ(row(84), "Шероховатость/Ra/0/1");
    // Save and add: an empty row, then "add another" twice over.
    for (const char* name : {"Угол", "Радиус"}) {
        SCOPED_TRACE(name);
        form = ui_->window("Новая запись").settle();
        EXPECT_EQ(form.value("?SPR:L_NAME"), "");
        EXPECT_EQ(form.value("?Unit"), "");
        // The toolbar is read again because an insert gives the buttons other jobs: Next now adds
        // another row, and Last is off as there is no row to go to.
        tb = rt::toolbar();
        EXPECT_EQ(tb.button(rt::vcr::Insert).tip, "Save record and add another");
        EXPECT_EQ(tb.button(rt::vcr::Next).tip, "Save record and add another");
        EXPECT_FALSE(tb.button(rt::vcr::Last).enabled);
        form.type("?SPR:L_NAME", name);
        // substr() counts bytes, so in UTF-8 text these two bytes are one Cyrillic letter.
        form.type("?SPR:S_NAME", std::string(name).substr(0, 2));
        form.choose("?Unit", "шт");
        ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Next));
    }
    form = ui_->window("Новая запись").settle();
    // Each save by Next opened one more empty form. The third is cancelled and must leave no row.
    form.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    w.settle();
    // The demo parameters end at id 84, so the greater ids are the rows added here, listed in the
    // order they were saved.
    EXPECT_EQ(scalar("SELECT LIST(TRIM(L_NAME) || '/' || KOD_SPR, ',') FROM (SELECT L_NAME, KOD_SPR "
                     "FROM SPRAV WHERE PRIZ_SPR = 17 AND ID_SPR > 84 ORDER BY ID_SPR)"),
              "Угол/1,Радиус/1");
    // "Next" on the last row saves it and opens it again.
    const auto col = w.column("?List", 1);
    // The last row in designation order has nothing after it, so Next has no other row to open.
    form = change(w, col.back());
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Next));
    form = ui_->window("Изменение записи").settle();
    EXPECT_EQ(form.value("?SPR:L_NAME"), col.back());
    form.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Params, RefusedInsertsWarnKeepTheTypedValuesAndMoveNowhere)
{
    // The trigger gives a row named "Дубль" the id 81, which "Диаметр" holds already, so the
    // insert breaks the primary key though its name passes the duplicate test. SET TERM is needed
    // because the trigger's body has semicolons of its own.
    ASSERT_TRUE(db_->run(R"(
SET TERM ^ ;
CREATE TRIGGER T_TAKEN_ID FOR SPRAV ACTIVE BEFORE INSERT POSITION 5 AS
BEGIN
    IF (NEW.L_NAME = 'Дубль') THEN NEW.ID_SPR = 81;
END^
SET TERM ; ^
)")) << db_->log();
    BookRun run(PARAMOSN, 0);
    auto w = open();
    struct Case {
        const char* name;
        bool fault;  // the insert fails with a disk error
        bool toolbar;
        const char* caption;
        const char* text;  // the start of the warning's text
    };
    // The disk error is tried by OK and by the toolbar, since Next would otherwise go on to
    // another empty form. The third case fails on the key instead and must get a warning of its
    // own.
    for (const Case& c :
         {Case{"Твёрдость", true, false, "Record Insert Error",
               "An error was experienced during the update of record."},
          Case{"Твёрдость", true, true, "Record Insert Error",
               "An error was experienced during the update of record."},
          Case{"Дубль", false, false, "Duplicate Key Error",
               "Adding this record creates a duplicate entry for the key:SPR:PrimaryKey"}}) {
        SCOPED_TRACE(std::string(c.name) + (c.toolbar ? " by the toolbar" : ""));
        auto form = insert(w);
        form.type("?SPR:L_NAME", c.name);
        form.type("?SPR:S_NAME", "HB");
        form.choose("?Unit", "кг");
        // The duplicate test runs first, then the insert.
        if (c.fault) rt::Session::failStatement(run.thread(), 2, testsupport::kIoError);
        if (c.toolbar) ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Next));
        else form.press("?OK");
        rt::MessageSpec m = ui_->answerMessage(rt::Ok);
        // Disarms the fault on the run's thread, so that it cannot strike a later statement of the
        // list or of the next case.
        rt::Session::failStatement(run.thread(), 0, 0);
        EXPECT_EQ(m.caption, c.caption);
        // rfind() with position 0 can match only at the very start, so this tests how the text
        // begins and allows for what follows.
        EXPECT_EQ(m.text.rfind(c.text, 0), 0u) << m.text;
        form.settle();
        ASSERT_TRUE(form.isOpen()) << "the form stays, not moved on";
        EXPECT_EQ(ui_->titles(), (std::vector<std::string>{kBook, "Новая запись"}));
        EXPECT_EQ(form.value("?SPR:L_NAME"), c.name);
        EXPECT_EQ(form.value("?Unit"), "кг");
        EXPECT_EQ(form.focus(), "?SPR:L_NAME");
        form.press("?Cancel");
        ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 17"), "4");
    // The row whose id the trigger borrowed is unharmed, still with its demo values and without a
    // user.
    EXPECT_EQ(row(81), "Диаметр/D/3/-1");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Params, ARowChangedAtAnotherStationIsShownAndDittoBringsBackWhatWasTyped)
{
    BookRun run(PARAMOSN, 0);
    auto w = open();
    auto form = change(w, "Длина");
    testsupport::Station other;
    // The form has read the row already, so its copy is now older than the stored one. That
    // difference is what the save must notice.
    ASSERT_TRUE(other.change("UPDATE SPRAV SET L_NAME = 'Длина другая', KOD_SPR = 1 WHERE ID_SPR = 82"));
    form.type("?SPR:L_NAME", "Длина полная");
    form.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Изменить эти данные ?");
    // The question is asked first and the clash found only at the write, so Yes is followed by
    // this second message.
    rt::MessageSpec m = ui_->answerMessage(rt::Ok);
    EXPECT_EQ(m.caption, "Record Was Not Updated");
    form.settle();
    ASSERT_TRUE(form.isOpen());
    // The form now shows the other station's row in place of what was typed, so the next save
    // starts from the current values.
    EXPECT_EQ(form.value("?SPR:L_NAME"), "Длина другая");
    EXPECT_EQ(form.value("?Unit"), "шт") << "the stored unit";
    EXPECT_EQ(form.focus(), "?SPR:L_NAME");
    // Ctrl+' fills the field with the value typed before the refused save, which spares the user
    // from typing it again.
    form.key("?SPR:L_NAME", rt::keys::CtrlQuote);
    EXPECT_EQ(form.value("?SPR:L_NAME"), "Длина полная");
    form.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Изменить эти данные ?");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    // Both changes survive: the name from this form and the unit 1 from the other station, which
    // the first save would have put back to 3.
    EXPECT_EQ(row(82), "Длина полная/L/1/1");
    w.settle();
    EXPECT_EQ(w.cell("?List", w.selected("?List"), 1), "Длина полная");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Params, DeletingAParameterThatValuesUseIsRefusedAndAskedToTryAgain)
{
    struct Case {
        const char* name;
        int id;
        bool inUse;  // a tooling position holds a value of it
    };
    // One parameter in use and one that is free, so the refusal is seen to depend on the use. Each
    // gets a list of its own, opened anew.
    for (const Case c : {Case{"Диаметр", 81, true}, Case{"Шероховатость", 84, false}}) {
        SCOPED_TRACE(c.name);
        BookRun run(PARAMOSN, 0);
        auto w = open();
        const auto col = w.column("?List", 1);
        for (std::size_t i = 0; i < col.size(); ++i)
            if (col[i] == c.name) w.click("?List", static_cast<int>(i + 1));
        w.key("?List", rt::keys::Delete);
        auto form = ui_->window("Удаление записи").settle();
        form.press("?OK");
        EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Удалить эти данные ?");
        if (c.inUse) {
            // Yes tries again and is refused again; No gives up.
            for (rt::Button answer : {rt::Yes, rt::No}) {
                const rt::MessageSpec refused = ui_->answerMessage(rt::Ok);
                EXPECT_EQ(refused.caption, "Delete Operation Error");
                EXPECT_NE(refused.text.find("SPRAV"), std::string::npos) << refused.text;
                const rt::MessageSpec retry = ui_->answerMessage(answer);
                EXPECT_EQ(retry.text, "An error was experienced deleting this record.  "
                                      "Do you want to try to save again?");
            }
        }
        ASSERT_TRUE(ui_->waitNoWindow("Удаление записи"));
        // Without this check a third refusal left on the screen after No would go unseen.
        EXPECT_FALSE(ui_->messagePending());
        const std::vector<std::string> shown = names(w);
        // The list must agree with the table: the parameter in use is still shown, the free one
        // has gone.
        EXPECT_EQ(std::find(shown.begin(), shown.end(), c.name) != shown.end(), c.inUse);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE ID_SPR = ?", {c.id}),
                  c.inUse ? "1" : "0");
        w.press("?Close");
        ASSERT_TRUE(run.wait());
    }
    // The refused delete must not have taken the value that uses the parameter either.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM PARAMOSN WHERE ID_PAROB = 81"), "1") << "values kept";
}

}  // namespace
}  // namespace booktest

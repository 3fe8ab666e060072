// The resources form played through the headless driver on the demo database: insert, change
// and delete with their checks, the record toolbar chain, ditto, rows changed or held by
// another station, and the rights.
#include "refbooks/ResourcesFixture.h"

#include "common/Station.h"
#include "refbooks/RESURSES.h"
#include "runtime/ui/Toolbar.h"
#include "shared/Globals.h"

namespace booktest {
namespace {

TEST_F(Resources, InsertWritesTheRowWithStampsAndHighlightsIt)
{
    BookRun run(RESURSES, 0);
    auto w = open();
    w.key("?List", rt::keys::Insert);
    auto form = ui_->window("Новая запись").settle();
    EXPECT_EQ(form.value("?SPR:S_NAME"), "");
    EXPECT_EQ(form.focus(), "?SPR:S_NAME");
    auto tb = rt::toolbar();
    EXPECT_EQ(tb.mode, rt::ToolbarState::Mode::Form);
    // In form mode the toolbar buttons save the record and go on, so Next is enabled even for a
    // new row, while Last is not.
    EXPECT_TRUE(tb.button(rt::vcr::Next).enabled);
    EXPECT_FALSE(tb.button(rt::vcr::Last).enabled);
    form.type("?SPR:S_NAME", "Керосин");
    form.choose("?Unit", "л");
    form.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    // The list reads its rows again after the form closes; without settling, the highlight could
    // still be that of the old rows.
    w.settle();
    EXPECT_EQ(current(w), "Керосин");
    // Lines of the list count from 1 and the vector from 0, hence the minus one.
    EXPECT_EQ(w.column("?List", 2)[static_cast<std::size_t>(w.selected("?List") - 1)], "л");
    // One string checks three columns: unit 4, the id of л, then user 1 and kind 5. A NULL in one
    // of them would make the whole string NULL and fail the check.
    EXPECT_EQ(scalar("SELECT KOD_SPR || '/' || USER_ID || '/' || PRIZ_SPR FROM SPRAV "
                     "WHERE S_NAME = 'Керосин'"),
              "4/1/5");
    EXPECT_EQ(scalar("SELECT DATZ FROM SPRAV WHERE S_NAME = 'Керосин'"), today());
    // The new id has to be 1000 or above, away from demo resources such as 101 or 113. Columns
    // without a field in the form must stay NULL.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE S_NAME = 'Керосин' AND ID_SPR >= 1000 "
                     "AND L_NAME IS NULL AND ID_SPAR IS NULL AND KLASS_SPR IS NULL"),
              "1");
    // Closing the form must give the toolbar back to the list.
    EXPECT_EQ(rt::toolbar().mode, rt::ToolbarState::Mode::List);
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, QuotesAreRefusedBeforeAnyStatementRuns)
{
    // A stored name with the quote: had the duplicate test run first, it would report that.
    exec("INSERT INTO SPRAV (PRIZ_SPR, S_NAME, KOD_SPR) VALUES (5, 'Болт ''М6''', 1)");
    // The other kind of quote gets a stored twin too, so both kinds prove the order of the two
    // checks.
    exec("INSERT INTO SPRAV (PRIZ_SPR, S_NAME, KOD_SPR) VALUES (5, 'Болт \"М8\"', 1)");
    BookRun run(RESURSES, 0);
    auto w = open();
    // The first two names exist in the table and would be duplicates; the third is a lone
    // apostrophe, which shows that one quote is enough.
    for (const char* name : {"Болт 'М6'", "Болт \"М8\"", "'"}) {
        SCOPED_TRACE(name);
        w.key("?List", rt::keys::Insert);
        auto form = ui_->window("Новая запись").settle();
        form.type("?SPR:S_NAME", name);
        form.choose("?Unit", "шт");
        form.press("?OK");
        rt::MessageSpec m = ui_->message();
        EXPECT_EQ(m.text, "Одинарные и двойные кавычки в наименовании не допустимы.");
        EXPECT_EQ(m.caption, "Внимание !");
        ui_->answer(rt::Ok);
        EXPECT_TRUE(form.isOpen());
        EXPECT_EQ(form.focus(), "?SPR:S_NAME");
        form.press("?Cancel");
        ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    }
    // messagesShown() holds the messages of the whole test, so one look here covers all three
    // attempts.
    for (const auto& m : ui_->messagesShown())
        EXPECT_NE(m.text, "Дублирование записи !");
    // The 13 demo resources and the two added above, with none from the form.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 5"), "15");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, DuplicateNamesAreRefusedButARowKeepsItsOwnName)
{
    BookRun run(RESURSES, 0);
    auto w = open();
    // Fills in a valid unit so that the name alone decides the outcome. The form is returned still
    // open or already closing, and the caller waits for whichever it expects.
    auto insert = [&](const char* name) {
        w.key("?List", rt::keys::Insert);
        auto form = ui_->window("Новая запись").settle();
        form.type("?SPR:S_NAME", name);
        form.choose("?Unit", "шт");
        form.press("?OK");
        return form;
    };
    {
        auto form = insert("Ветошь   ");  // trailing blanks aside, the same name
        EXPECT_EQ(ui_->answerMessage(rt::Ok).text, "Дублирование записи !");
        EXPECT_EQ(form.focus(), "?SPR:S_NAME");
        form.press("?Cancel");
        ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    }
    insert("");  // the first resource without a name is taken
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    {
        // An empty name counts as a name like any other: the one saved just before makes this one
        // a duplicate.
        auto form = insert("");
        EXPECT_EQ(ui_->answerMessage(rt::Ok).text, "Дублирование записи !");
        form.press("?Cancel");
        ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    }
    // The comparison finds the row only if the name was stored as an empty text, since NULL never
    // equals ''.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 5 AND S_NAME = ''"), "1");
    // Firebird pads the shorter text with blanks when comparing, so a row stored with the trailing
    // blanks would be counted here as well.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE S_NAME = 'Ветошь'"), "1");

    // A change that keeps the name is not a duplicate of itself.
    w.key("?List", rt::keys::CtrlHome);
    // The resource with the empty name has made 14 rows and may stand above the one looked for.
    // Thirteen steps are enough to reach the last row, and the loop does nothing more once the
    // right one is highlighted.
    for (int i = 0; i < 13; ++i)
        if (current(w) != "Азот газообразный") w.key("?List", rt::keys::Down);
    ASSERT_EQ(current(w), "Азот газообразный");
    auto form = change(w);
    form.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    // Nothing was changed in the name, so the form must close without asking.
    for (const auto& m : ui_->messagesShown()) EXPECT_NE(m.text, "Изменить эти данные ?");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, OkNeedsANameOfTheUnitList)
{
    BookRun run(RESURSES, 0);
    auto w = open();
    {
        w.key("?List", rt::keys::Insert);
        auto form = ui_->window("Новая запись").settle();
        form.type("?SPR:S_NAME", "Керосин");
        // The name is filled but the unit is not, so OK keeps the form open and moves to the unit.
        form.press("?OK");
        EXPECT_TRUE(form.isOpen());
        EXPECT_EQ(form.focus(), "?Unit");
        // The field takes typed text but holds the focus until the text is a unit from the list,
        // and OK does not get round that.
        form.type("?Unit", "литры");  // not a unit of the list
        EXPECT_EQ(form.focus(), "?Unit");
        form.press("?OK");
        EXPECT_TRUE(form.isOpen());
        form.press("?Cancel");
        ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE S_NAME = 'Керосин'"), "0");
    {
        // A resource whose unit row is gone: its change needs a unit too.
        w.click("?List", 11);
        // This is resource 113, whose KOD_SPR is 97. No unit has that id, so the list and the form
        // both show an empty unit.
        ASSERT_EQ(current(w), "Смазка ЦИАТИМ-201");
        EXPECT_EQ(w.cell("?List", 11, 2), "");
        auto form = change(w);
        EXPECT_EQ(form.value("?Unit"), "");
        form.press("?OK");
        EXPECT_EQ(form.focus(), "?Unit");
        form.press("?Cancel");
        ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    }
    // The refused OK wrote nothing, so even the reference to the missing unit stays as it was.
    EXPECT_EQ(scalar("SELECT KOD_SPR FROM SPRAV WHERE ID_SPR = 113"), "97");
    {
        // A unit of 30 characters is chosen and saved.
        const std::string longUnit = "единица длиной тридцать знаков";
        // The size is in bytes: 27 Cyrillic letters of two bytes in UTF-8 and three spaces give 54
        // + 3 = 57, for 30 characters. A limit counted in bytes would cut this name.
        ASSERT_EQ(longUnit.size(), 57u);
        // The unit is added before the form opens, so that the form's unit list can offer it. Its
        // id is given by the database and has to be read back for the comparison below.
        exec("INSERT INTO SPRAV (PRIZ_SPR, S_NAME) VALUES (2, ?)", {longUnit});
        const std::string unitId =
            scalar("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 2 AND S_NAME = ?", {longUnit});
        w.key("?List", rt::keys::Insert);
        auto form = ui_->window("Новая запись").settle();
        form.type("?SPR:S_NAME", "Пенопласт");
        form.choose("?Unit", longUnit);
        form.press("?OK");
        ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
        EXPECT_EQ(scalar("SELECT KOD_SPR FROM SPRAV WHERE S_NAME = 'Пенопласт'"), unitId);
    }
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, UntouchedChangeIsWrittenForItsStamps)
{
    BookRun run(RESURSES, 0);
    auto w = open();
    ASSERT_EQ(current(w), "Азот газообразный");
    auto form = change(w);
    EXPECT_EQ(form.value("?SPR:S_NAME"), "Азот газообразный");
    EXPECT_EQ(form.value("?Unit"), "т");
    // OK on an untouched form is still a write: the user and the date are set anew, though the
    // name and unit stay the same.
    form.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_EQ(scalar("SELECT USER_ID FROM SPRAV WHERE ID_SPR = 111"), "1");
    EXPECT_EQ(scalar("SELECT DATZ FROM SPRAV WHERE ID_SPR = 111"), today());
    // A change of the unit alone asks nothing and is written.
    form = change(w);
    form.choose("?Unit", "кг");
    form.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_EQ(scalar("SELECT KOD_SPR FROM SPRAV WHERE ID_SPR = 111"), "2");
    // This look has to come before the name is changed below, because from then on the question is
    // among the messages shown.
    for (const auto& m : ui_->messagesShown()) EXPECT_NE(m.text, "Изменить эти данные ?");
    // A changed name asks; No writes nothing.
    form = change(w);
    form.type("?SPR:S_NAME", "Азот");
    form.press("?OK");
    rt::MessageSpec q = ui_->message();
    EXPECT_EQ(q.text, "Изменить эти данные ?");
    EXPECT_EQ(q.caption, "Внимание!");
    EXPECT_EQ(q.icon, rt::Icon::Exclamation);
    // No ends the form as well as the change; it does not go back to editing.
    ui_->answer(rt::No);
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_EQ(scalar("SELECT S_NAME FROM SPRAV WHERE ID_SPR = 111"), "Азот газообразный");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, DeleteAsksAndTakesTheRowOutOfTheList)
{
    BookRun run(RESURSES, 0);
    auto w = open();
    w.click("?List", 3);
    w.key("?List", rt::keys::Delete);
    auto form = ui_->window("Удаление записи").settle();
    // The delete form shows the record but lets nothing in it be edited; OK is what stays usable.
    EXPECT_FALSE(form.enabled("?SPR:S_NAME"));
    EXPECT_FALSE(form.enabled("?Unit"));
    EXPECT_TRUE(form.enabled("?OK"));
    form.press("?OK");
    EXPECT_EQ(ui_->message().text, "Удалить эти данные ?");
    // Answering No closes the form and leaves both the row and the highlight, so the next Delete
    // key acts on the same resource.
    ui_->answer(rt::No);
    ASSERT_TRUE(ui_->waitNoWindow("Удаление записи"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE ID_SPR = 112"), "1");

    w.key("?List", rt::keys::Delete);
    form = ui_->window("Удаление записи").settle();
    form.press("?OK");
    ui_->answerMessage(rt::Yes);
    ASSERT_TRUE(ui_->waitNoWindow("Удаление записи"));
    w.settle();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE ID_SPR = 112"), "0");
    // One row fewer than the 13 of the demo data. The highlight keeps its line, where the resource
    // after the deleted one has moved up.
    EXPECT_EQ(w.rowCount("?List"), 12);
    EXPECT_EQ(current(w), "Вода техническая");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, NextRecordChainWritesEachRowAndStaysOnTheLast)
{
    BookRun run(RESURSES, 0);
    auto w = open();
    auto form = change(w);
    EXPECT_EQ(form.value("?SPR:S_NAME"), kNames[0]);
    // Next does what OK does and then opens the following record, so the first row is written
    // although OK was never pressed.
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Next));
    // Every record opens a form of its own under the same title, so the window has to be looked up
    // again before its fields are read.
    form = ui_->window("Изменение записи").settle();
    EXPECT_EQ(form.value("?SPR:S_NAME"), kNames[1]);
    EXPECT_EQ(scalar("SELECT USER_ID FROM SPRAV WHERE ID_SPR = 111"), "1");
    EXPECT_EQ(scalar("SELECT USER_ID FROM SPRAV WHERE ID_SPR = 108"), "1");
    form.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    w.settle();
    // Cancelling leaves the chain, and the list highlights the record the chain had reached, not
    // the one it started from.
    EXPECT_EQ(current(w), kNames[1]);

    w.key("?List", rt::keys::CtrlEnd);
    form = change(w);
    EXPECT_EQ(form.value("?SPR:S_NAME"), kNames[12]);
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Next));
    form = ui_->window("Изменение записи").settle();
    EXPECT_EQ(form.value("?SPR:S_NAME"), kNames[12]) << "the last row opens again";
    // Prior goes the other way from the reopened last row, index 12, to index 11.
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Prior));
    form = ui_->window("Изменение записи").settle();
    EXPECT_EQ(form.value("?SPR:S_NAME"), kNames[11]);
    form.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));

    // Save-and-add in a change turns it into an insert on an empty row.
    form = change(w);
    // The title changes with the action, so the new form is looked up as an insert and not as a
    // change.
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Insert));
    auto added = ui_->window("Новая запись").settle();
    EXPECT_EQ(added.value("?SPR:S_NAME"), "");
    added.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, NextRecordAfterARefusedChangeMovesFromTheRowAsListed)
{
    BookRun run(RESURSES, 0);
    auto w = open();
    auto form = change(w);
    EXPECT_EQ(form.value("?SPR:S_NAME"), kNames[0]);
    // A typed name that would sort last, then No: nothing is written, the chain goes on
    // from the row the list shows.
    form.type("?SPR:S_NAME", "Ящик");
    // Next goes through the same question as OK, since the name was changed.
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Next));
    EXPECT_EQ(ui_->answerMessage(rt::No).text, "Изменить эти данные ?");
    form = ui_->window("Изменение записи").settle();
    // Moving on from the typed name would have ended at the far end of the list; index 1 shows
    // that the move started from the stored name.
    EXPECT_EQ(form.value("?SPR:S_NAME"), kNames[1]);
    EXPECT_EQ(scalar("SELECT S_NAME FROM SPRAV WHERE ID_SPR = 111"), kNames[0]);
    form.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, RowChangedByAnotherStationIsShownAndDittoBringsBackTheTypedName)
{
    BookRun run(RESURSES, 0);
    auto w = open();
    auto form = change(w);
    testsupport::Station other;
    // The other station writes after the form has read the row. The order matters: a change made
    // earlier would simply be shown in the form and there would be no conflict.
    ASSERT_TRUE(other.change("UPDATE SPRAV SET S_NAME = 'Азот сжатый' WHERE ID_SPR = 111"));
    form.type("?SPR:S_NAME", "Азот чистый");
    form.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Изменить эти данные ?");
    rt::MessageSpec m = ui_->message();
    EXPECT_EQ(m.caption, "Record Was Not Updated");
    ui_->answer(rt::Ok);
    ASSERT_TRUE(form.isOpen());
    // The form gives up the typed name for the one now stored, so the user sees what the other
    // station wrote before deciding.
    EXPECT_EQ(form.value("?SPR:S_NAME"), "Азот сжатый");
    EXPECT_EQ(form.focus(), "?SPR:S_NAME");
    // Ditto brings back the typed name, although its write was refused.
    form.key("?SPR:S_NAME", rt::keys::CtrlQuote);
    EXPECT_EQ(form.value("?SPR:S_NAME"), "Азот чистый");
    // The second attempt starts from the row as the other station left it, so the write goes
    // through and the other name is replaced knowingly.
    form.press("?OK");
    ui_->answerMessage(rt::Yes);
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_EQ(scalar("SELECT S_NAME FROM SPRAV WHERE ID_SPR = 111"), "Азот чистый");
    w.settle();
    EXPECT_EQ(current(w), "Азот чистый");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, ChangeOfARowDeletedElsewhereIsRefusedAndWritesNoOtherRow)
{
    // All units in one string, sorted by id so that it can be compared with the same query at the
    // end. It would show a unit overwritten by a change meant for the deleted resource.
    const std::string units =
        scalar("SELECT LIST(ID_SPR || ':' || PRIZ_SPR || ':' || TRIM(S_NAME), ',') FROM "
               "(SELECT ID_SPR, PRIZ_SPR, S_NAME FROM SPRAV WHERE PRIZ_SPR = 2 ORDER BY ID_SPR)");
    BookRun run(RESURSES, 0);
    auto w = open();
    ASSERT_EQ(current(w), "Азот газообразный");
    testsupport::Station other;
    // The row goes while the list is open and before the form is, so the list still offers a
    // resource that no longer exists.
    ASSERT_TRUE(other.change("DELETE FROM SPRAV WHERE ID_SPR = 111"));
    // The form still shows the row the list held, not one the unit list read.
    auto form = change(w);
    EXPECT_EQ(form.value("?SPR:S_NAME"), "Азот газообразный");
    form.type("?SPR:S_NAME", "Азот новый");
    form.choose("?Unit", "т");
    form.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Изменить эти данные ?");
    // Two messages follow the confirmation: the failed write, then the question whether to try
    // again. No gives up, since the row would be missing the next time too.
    EXPECT_EQ(ui_->answerMessage(rt::Ok).caption, "Update Operation Error");
    EXPECT_EQ(ui_->answerMessage(rt::No).caption, "Record Update Error");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    // The failed change must not turn into an insert of the new name.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE S_NAME = 'Азот новый'"), "0");
    EXPECT_EQ(scalar("SELECT LIST(ID_SPR || ':' || PRIZ_SPR || ':' || TRIM(S_NAME), ',') FROM "
                     "(SELECT ID_SPR, PRIZ_SPR, S_NAME FROM SPRAV WHERE PRIZ_SPR = 2 ORDER BY ID_SPR)"),
              units);
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, DittoBringsBackTheNameLastWrittenOnAnyThread)
{
    {
        // The first run is finished before the second begins, so the name has to outlive the form,
        // the list window and the run that wrote it.
        BookRun first(RESURSES, 0);
        auto w = open();
        auto form = change(w);
        form.type("?SPR:S_NAME", "Азот чистый");
        form.press("?OK");
        ui_->answerMessage(rt::Yes);
        ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
        w.press("?Close");
        ASSERT_TRUE(first.wait());
    }
    BookRun second(RESURSES, 0);
    auto w = open();
    w.key("?List", rt::keys::Insert);
    auto form = ui_->window("Новая запись").settle();
    // A new row starts with an empty name, so the text that appears can only come from the earlier
    // write.
    form.key("?SPR:S_NAME", rt::keys::CtrlQuote);
    EXPECT_EQ(form.value("?SPR:S_NAME"), "Азот чистый");
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Ditto));  // the toolbar's ditto does the same
    EXPECT_EQ(form.value("?SPR:S_NAME"), "Азот чистый");
    form.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    w.press("?Close");
    ASSERT_TRUE(second.wait());
}

TEST_F(Resources, RowHeldByAnotherStationFailsWithinTheWaitAndWritesNothing)
{
    BookRun run(RESURSES, 0);
    auto w = open();
    auto form = change(w);
    testsupport::Station other;
    // The other station keeps its transaction open, and with it the lock on the row. It touches
    // L_NAME alone, so the name checked at the end cannot have come from it.
    ASSERT_TRUE(other.hold("UPDATE SPRAV SET L_NAME = 'занято' WHERE ID_SPR = 111"));
    form.type("?SPR:S_NAME", "Азот технический");
    form.press("?OK");
    ui_->answerMessage(rt::Yes);
    // The write first waits for the lock and reports after that wait, so this message gets a
    // longer time limit than the others.
    rt::MessageSpec m = ui_->message(20s);
    EXPECT_EQ(m.caption, "Transaction Framing Error");
    ui_->answer(rt::Ok);
    rt::MessageSpec retry = ui_->message();
    EXPECT_EQ(retry.caption, "Record Update Error");
    ui_->answer(rt::No);
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    // The other station lets the row go before the result is read, so the check does not run
    // against a row still held.
    ASSERT_TRUE(other.letGo());
    EXPECT_EQ(scalar("SELECT S_NAME FROM SPRAV WHERE ID_SPR = 111"), "Азот газообразный");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, ReadRightRefusedOpensNoWindow)
{
    // The user is set before the run starts, because the right to read is checked before the
    // window opens.
    glo::IDSOTR = 3;  // a master: no right on resources
    BookRun run(RESURSES, 0);
    rt::MessageSpec m = ui_->message();
    EXPECT_EQ(m.owner, nullptr) << "told before any window of the book";
    ui_->answer(rt::Ok);
    ASSERT_TRUE(run.wait());
    // A refused right answers 2, the same as closing the list without a choice.
    EXPECT_EQ(run.outcome().response, 2);
}

TEST_F(Resources, WriteRightRefusedWritesNothing)
{
    glo::IDSOTR = 2;  // a technologist: read only
    BookRun run(RESURSES, 0);
    auto w = open();
    // Insert, delete and change are each stopped by a message. The list must be the one open
    // window after it, so no form appeared behind the refusal.
    for (rt::KeyStroke k : {rt::keys::Insert, rt::keys::Delete, rt::keys::CtrlEnter}) {
        w.key("?List", k);
        ui_->answerMessage(rt::Ok);
        w.settle();
        EXPECT_EQ(ui_->titles(), std::vector<std::string>{kBook});
    }
    EXPECT_EQ(w.rowCount("?List"), 13);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 5"), "13");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, MissingUnitRowShowsEmptyTextAndKeepsItsId)
{
    exec("DELETE FROM SPRAV WHERE ID_SPR = 8");  // the hour, unit of the electricity
    // The run starts on resource 101, whose KOD_SPR still holds 8 although that unit has just been
    // deleted.
    BookRun run(RESURSES, 4, [] { putResource(101, "Электроэнергия"); });
    auto w = open();
    EXPECT_EQ(current(w), "Электроэнергия");
    EXPECT_EQ(w.cell("?List", w.selected("?List"), 2), "");
    w.press("?Select");
    ASSERT_TRUE(run.wait());
    // The caller gets the stored id 8 and not zero: an empty text in the list does not mean that
    // the reference was dropped.
    EXPECT_EQ(run.outcome().unit(), 8);
    EXPECT_EQ(scalar("SELECT KOD_SPR FROM SPRAV WHERE ID_SPR = 101"), "8");
}

}  // namespace
}  // namespace booktest

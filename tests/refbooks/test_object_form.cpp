// The object form played as a user: the site rules, the Cyrillic revision, duplicates, the
// default unit, untouched changes, the refused inserts, a row changed by another station
// with the ditto key, delete and cancel.
#include "test_object_fixture.h"

#include "refbooks/U_OBJECT.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Dates.h"
#include "runtime/ui/Keys.h"

#include <thread>

namespace objtest {
namespace {

// The buffer of a new row of `type`, as the book prepares it.
std::function<void()> newRow(int type)
{
    // The function is only built here and runs later, when ProcRun prepares the buffer; the type
    // is captured by value and so outlives this call.
    return [type] {
        rt::Record& k = rt::Table::of(db::KTS).rec();
        // Cleared first, so that nothing but the type reaches the form from an earlier use of the
        // buffer.
        k.clear();
        k.set("ID_TIP", type);
    };
}

// The row `id` read with a watch, as the book's row sync leaves it.
std::function<void()> storedRow(int id)
{
    return [id] {
        rt::Table& t = rt::Table::of(db::KTS);
        ASSERT_TRUE(t.open());
        t.rec().clear();
        // The key field is filled before the read, because get() looks the row up by PK_KTS from
        // the buffer.
        t.rec().set("ID_KTS", id);
        // The watch is set before the read it belongs to. The tests with another station rely on
        // it: through it the later write notices that the row has changed since.
        t.watch();
        ASSERT_TRUE(t.get(*db::KTS.key("PK_KTS")));
    };
}

class ObjectForm : public ObjectTest {
protected:
    int objects() { return count("SELECT COUNT(*) FROM KTS"); }

    // Fills the entries of an insert and presses OK.
    void fill(rt::headless::Win& f, const char* name, const char* oboz, const char* variant = "")
    {
        f.type("?KTS:NAME_KTS", name);
        // The designation entry can be switched off, as for standard items at site 3, and is then
        // passed over.
        if (f.enabled("?KTS:OBOZN")) f.type("?KTS:OBOZN", oboz);
        // The revision is typed even when it is empty, so a second fill() of the same form clears
        // what the first one left.
        f.type("?KTS:VARIANT", variant);
        f.press("?OK");
    }
    // The notice shown, answered; the form then still open.
    std::string notice(const rt::headless::Win& f)
    {
        auto m = ui().answerMessage(rt::Ok);
        // Each use of notice() thus also checks that a refused save keeps the form and its entries
        // on the screen.
        EXPECT_TRUE(f.isOpen());
        return m.text;
    }
};

struct SiteCase {
    int site;
    int request;
    const char* oboz;
    bool refused;
};

TEST_F(ObjectForm, CyrillicTSevenIsRefusedOnlyOnAnInsertAtSiteThree)
{
    // The first two designations look alike but start with different letters, and only the
    // Cyrillic one is refused. The other two rows change one condition each, first the site, then
    // the request.
    const SiteCase cases[] = {
        {3, 1, "Т7-204-01", true},    // Cyrillic Т
        {3, 1, "T7-204-02", false},   // Latin T
        {0, 1, "Т7-204-03", false},
        {3, 2, "Т7-204-04", false},   // a change is not checked
    };
    for (const SiteCase& c : cases) {
        SCOPED_TRACE(c.oboz);
        glo::N_PRED = static_cast<std::uint8_t>(c.site);
        ProcRun run(U_OBJECT, c.request, 0, c.request == 1 ? newRow(51) : storedRow(10));
        auto f = ui().window(c.request == 1 ? "Новая запись" : "Изменение записи");
        // The designation is made part of the name, so the names differ from case to case and the
        // duplicate check has nothing to object to.
        f.type("?KTS:NAME_KTS", std::string("Деталь ") + c.oboz);
        f.type("?KTS:OBOZN", c.oboz);
        f.press("?OK");
        if (c.refused) {
            EXPECT_EQ(notice(f), "Буква \"Т\" введена кириллицей.");
            // After a refusal the form is still waiting, and without Cancel the run would not end.
            f.press("?Cancel");
        }
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.result().response, c.refused ? 2 : 1);
        // The designation is passed as a parameter and compared exactly, so the Cyrillic and the
        // Latin spelling count as different rows.
        EXPECT_EQ(count("SELECT COUNT(*) FROM KTS WHERE OBOZN = ?", {c.oboz}), c.refused ? 0 : 1);
    }
}

TEST_F(ObjectForm, StandardItemsAtSiteThreeMoveTheDesignationIntoTheName)
{
    glo::N_PRED = 3;
    ProcRun run(U_OBJECT, 1, 0, newRow(51));
    auto f = ui().window("Новая запись");
    f.type("?KTS:NAME_KTS", "Шайба");
    f.type("?KTS:OBOZN", "ОСТ 1 34507-80");
    // The type is chosen last on purpose: the choice is what moves the text, and both entries must
    // be filled by then.
    f.choose("?TIP", "Стд. изделия");
    EXPECT_EQ(ui().answerMessage(rt::Ok).text,
              "Для стандартных изделий все обозначение записывается в поле наименование!");
    // "Шайба" and "ОСТ 1 34507-80" are joined with one blank, after which the designation is
    // emptied and its entry switched off.
    EXPECT_EQ(f.value("?KTS:NAME_KTS"), "Шайба ОСТ 1 34507-80");
    EXPECT_EQ(f.value("?KTS:OBOZN"), "");
    EXPECT_FALSE(f.enabled("?KTS:OBOZN"));
    f.press("?OK");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.result().response, 1);
    // The result "96/" also shows that the designation is stored as empty text and not as NULL,
    // since joining with NULL would make the whole value NULL.
    EXPECT_EQ(scalar("SELECT ID_TIP || '/' || OBOZN FROM KTS WHERE NAME_KTS = ?",
                     {"Шайба ОСТ 1 34507-80"}),
              "96/");
}

TEST_F(ObjectForm, StandardItemsElsewhereKeepTheDesignation)
{
    glo::N_PRED = 0;
    // The row has the standard type 96 from the start, so this also covers a form that opens with
    // it and not only a choice made later.
    ProcRun run(U_OBJECT, 1, 0, newRow(96));
    auto f = ui().window("Новая запись");
    EXPECT_TRUE(f.enabled("?KTS:OBOZN"));
    fill(f, "Шайба", "ОСТ 1 34507-80");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(scalar("SELECT OBOZN FROM KTS WHERE NAME_KTS = 'Шайба'"), "ОСТ 1 34507-80");
}

TEST_F(ObjectForm, CyrillicLetterInTheRevisionIsRefused)
{
    ProcRun run(U_OBJECT, 2, 0, storedRow(10));
    auto f = ui().window("Изменение записи");
    // The letter after the 1 is Cyrillic; the one typed further down is the Latin B, which is
    // accepted.
    f.type("?KTS:VARIANT", "1Б");
    f.press("?OK");
    EXPECT_EQ(notice(f), "Символы кириллицы в ревизии недопустимы.");
    // This refusal leads the user back to the wrong entry, unlike a duplicate, after which the
    // focus stays on OK.
    EXPECT_EQ(f.focus(), "?KTS:VARIANT");
    f.type("?KTS:VARIANT", "1B");
    f.press("?OK");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.result().response, 1);
    EXPECT_EQ(scalar("SELECT VARIANT FROM KTS WHERE ID_KTS = 10"), "1B");
}

struct DupCase {
    const char* what;
    int request;      // 1 insert, 2 change of object 10
    const char* name;
    const char* oboz;
    const char* variant;
    bool duplicate;
};

TEST_F(ObjectForm, DuplicatesByDesignationAndRevisionOrByNameWithoutDesignation)
{
    // With a designation, the pair of designation and revision decides: "A" is taken, "B" is free.
    // Two empty revisions count as equal, as in the third case against object 10. Without a
    // designation the name decides. A change leaves its own row out of the comparison.
    const DupCase cases[] = {
        {"same designation and revision", 1, "Новая", "204.0110.1010.001", "A", true},
        {"same designation, other revision", 1, "Новая", "204.0110.1010.001", "B", false},
        {"same designation, both without revision", 1, "Новая", "204.0110.1040.012", "", true},
        {"blank designation, a name in use", 1, "Гайка ОСТ 1 33042-80", "", "", true},
        {"the own row unchanged", 2, "Уголок", "204.0110.1040.012", "", false},
        {"a quote in the name", 1, "Планка O'Рейли", "", "", true},
    };
    for (const DupCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted again in each pass, because the case with revision "B" really adds a row.
        const int before = objects();
        ProcRun run(U_OBJECT, c.request, 0, c.request == 1 ? newRow(51) : storedRow(10));
        auto f = ui().window(c.request == 1 ? "Новая запись" : "Изменение записи");
        fill(f, c.name, c.oboz, c.variant);
        if (c.duplicate) {
            EXPECT_EQ(notice(f), "Дублирование записи");
            f.press("?Cancel");
        }
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.result().response, c.duplicate ? 2 : 1);
        // Only an insert that is not a duplicate raises the number of objects; the change of
        // object 10 keeps it.
        EXPECT_EQ(objects(), before + (c.request == 1 && !c.duplicate ? 1 : 0));
    }
}

TEST_F(ObjectForm, DefaultUnitIsThePieceOfTheCorrespondences)
{
    // A value of another kind that contains the same letters comes first by id.
    exec("INSERT INTO COORD (ID_SPR, VAL_CR) VALUES (0, 'штамп')");
    {
        ProcRun run(U_OBJECT, 1, 0, newRow(51));
        auto f = ui().window("Новая запись");
        fill(f, "Накладка", "204.0110.2000.001");
        ASSERT_TRUE(run.wait());
    }
    // Unit 1 is "шт". The other value starting with the same letters must not be taken, though it
    // would be found first.
    EXPECT_EQ(scalar("SELECT ID_EDI FROM KTS WHERE OBOZN = '204.0110.2000.001'"), "1");
    // CONTAINING looks for the letters anywhere in the text and without regard to case, so this
    // removes the piece itself along with the value added above.
    exec("DELETE FROM COORD WHERE VAL_CR CONTAINING 'шт'");
    {
        ProcRun run(U_OBJECT, 1, 0, newRow(51));
        auto f = ui().window("Новая запись");
        fill(f, "Накладка", "204.0110.2000.002");
        ASSERT_TRUE(run.wait());
    }
    // With no piece to be found the unit is stored as 0, and the insert still goes through.
    EXPECT_EQ(scalar("SELECT ID_EDI FROM KTS WHERE OBOZN = '204.0110.2000.002'"), "0");
}

TEST_F(ObjectForm, NewRowIsStampedWithTheSaverAndTheDay)
{
    ProcRun run(U_OBJECT, 1, 0, newRow(51));
    auto f = ui().window("Новая запись");
    // A unit chosen by the user takes the place of the default, hence the 2 in the stored row.
    f.choose("?EDIZM", "кг");
    // The blanks in front of the name and the designation are typed on purpose; the stored values
    // must come without them.
    fill(f, "  Накладка", "  204.0110.2000.003", "C");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.result().response, 1);
    EXPECT_GE(run.result().id(), 1000);
    // The parts are joined with ||, which gives NULL as soon as one of them is NULL. One
    // comparison therefore shows that the name, designation, unit, saver and date are all filled.
    EXPECT_EQ(scalar("SELECT NAME_KTS || '|' || OBOZN || '|' || ID_EDI || '|' || USER_ID || '|' || "
                     "IIF(DATZ = CURRENT_DATE, 'today', 'other') FROM KTS WHERE ID_KTS = ?",
                     {run.result().id()}),
              "Накладка|204.0110.2000.003|2|1|today");
}

TEST_F(ObjectForm, UntouchedChangeIsWrittenOnlyWhenAnotherSaverOrDayStampedIt)
{
    countUpdates();
    // Object 10 is stamped by user 1 today, the very stamp a save would give it now. Object 9 has
    // the same saver but the day before.
    exec("UPDATE KTS SET USER_ID = 1, DATZ = CURRENT_DATE WHERE ID_KTS = 10");
    exec("UPDATE KTS SET USER_ID = 1, DATZ = CURRENT_DATE - 1 WHERE ID_KTS = 9");
    // The two updates above were logged as well; without this the first count would be 2 instead
    // of 0.
    exec("DELETE FROM UPD_LOG");
    {
        ProcRun run(U_OBJECT, 2, 0, storedRow(10));
        ui().window("Изменение записи").press("?OK");
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.result().response, 1);
    }
    EXPECT_EQ(updates(), 0);
    {
        ProcRun run(U_OBJECT, 2, 0, storedRow(9));
        ui().window("Изменение записи").press("?OK");
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.result().response, 1);
    }
    // Nothing was typed for object 9 either: the older date alone is reason enough to write the
    // row and stamp it with the present day.
    EXPECT_EQ(updates(), 1);
    EXPECT_EQ(scalar("SELECT IIF(DATZ = CURRENT_DATE, 1, 0) FROM KTS WHERE ID_KTS = 9"), "1");
}

TEST_F(ObjectForm, ItemMasterRowKeepsNameDesignationAndType)
{
    // The form is called directly here, past the book's refusal to change this object. Name,
    // designation and type are locked, while the revision and the unit stay open.
    ProcRun run(U_OBJECT, 2, 0, storedRow(2));
    auto f = ui().window("Изменение записи");
    EXPECT_FALSE(f.enabled("?KTS:NAME_KTS"));
    EXPECT_FALSE(f.enabled("?KTS:OBOZN"));
    EXPECT_FALSE(f.enabled("?TIP"));
    EXPECT_TRUE(f.enabled("?KTS:VARIANT"));
    EXPECT_TRUE(f.enabled("?EDIZM"));
    f.press("?Cancel");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.result().response, 2);
}

TEST_F(ObjectForm, TypeListOffersTheTechnologicalTypeOnlyAsTheRowsOwn)
{
    // Opens a form on the prepared row and returns the names in its type list, followed by the
    // name of the selected entry, so one comparison covers both the list and the choice.
    auto typesOf = [&](std::function<void()> prepare, int request) {
        ProcRun run(U_OBJECT, request, 0, std::move(prepare));
        auto f = ui().window(request == 1 ? "Новая запись" : "Изменение записи");
        std::vector<std::string> names;
        for (const rt::ListRow& r : f.control("?TIP").rows) names.push_back(r.cells.at(0));
        const int sel = f.selected("?TIP");
        // The selection counts from 1, the vector from 0; "-" stands for no selection.
        names.push_back(sel ? names.at(static_cast<std::size_t>(sel - 1)) : "-");
        f.press("?Cancel");
        // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT.
        EXPECT_TRUE(run.wait());
        return names;
    };
    EXPECT_EQ(typesOf(newRow(51), 1),
              (std::vector<std::string>{"Деталь", "СЕ", "Стандартное", "Стд. изделия", "Документ",
                                        "Деталь"}));
    // Object 6 is of the technological type itself, so the type joins the list in fourth place and
    // is selected. The order is not the alphabetical one of the book's list.
    EXPECT_EQ(typesOf(storedRow(6), 2),
              (std::vector<std::string>{"Деталь", "СЕ", "Стандартное", "Тех. объект",
                                        "Стд. изделия", "Документ", "Тех. объект"}));
}

TEST_F(ObjectForm, InsertRefusedByTheKeysGivesItsWarningAndKeepsTheForm)
{
    // The sequence behind the stored ids: the new id is taken.
    exec("ALTER SEQUENCE S_KTS RESTART WITH 0");
    // Restarted with 0, the sequence gives 1 next, and object 1 is already stored.
    ProcRun run(U_OBJECT, 1, 0, newRow(51));
    auto f = ui().window("Новая запись");
    fill(f, "Накладка", "204.0110.2000.004");
    auto m = ui().answerMessage(rt::Ok);
    EXPECT_EQ(m.caption, "Duplicate Key Error");
    EXPECT_EQ(m.text, "Adding this record creates a duplicate entry for the key:KTS:PK_KTS");
    // The next id is free: the same form saves.
    exec("ALTER SEQUENCE S_KTS RESTART WITH 500");
    // Nothing is typed again: the entries survived the refusal, and the second press takes a new
    // id, 501 after the restart with 500.
    f.press("?OK");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.result().response, 1);
    EXPECT_EQ(scalar("SELECT ID_KTS FROM KTS WHERE OBOZN = '204.0110.2000.004'"), "501");
}

// A refused save leaves the focus where the user pressed: a duplicate, the keys' refusal.
TEST_F(ObjectForm, RefusedInsertLeavesTheFocusOnTheButtonPressed)
{
    // The sequence is set to a taken id in advance, so that the second save in this form passes
    // the duplicate check and still fails on the key.
    exec("ALTER SEQUENCE S_KTS RESTART WITH 0");
    ProcRun run(U_OBJECT, 1, 0, newRow(51));
    auto f = ui().window("Новая запись");
    fill(f, "Новая", "204.0110.1010.001", "A");
    EXPECT_EQ(notice(f), "Дублирование записи");
    EXPECT_EQ(f.focus(), "?OK");
    // A new designation gets past the duplicate check, and the "A" typed before is cleared by the
    // empty revision.
    fill(f, "Накладка", "204.0110.2000.007");
    EXPECT_EQ(notice(f), "Adding this record creates a duplicate entry for the key:KTS:PK_KTS");
    EXPECT_EQ(f.focus(), "?OK");
    f.press("?Cancel");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.result().response, 2);
}

TEST_F(ObjectForm, NoIdFromTheSequenceOrAnotherUniqueIndexGivesWarningFourteen)
{
    exec("ALTER SEQUENCE S_KTS RESTART WITH -1");  // the next value is 0
    {
        ProcRun run(U_OBJECT, 1, 0, newRow(51));
        auto f = ui().window("Новая запись");
        fill(f, "Накладка", "204.0110.2000.005");
        auto m = ui().answerMessage(rt::Ok);
        // A sequence value of 0 does not count as an id. The caption differs from the one for a
        // taken primary key, and the last check of this part makes sure that no row with id 0 was
        // stored.
        EXPECT_EQ(m.caption, "Record Insert Error");
        f.press("?Cancel");
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.result().response, 2);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM KTS WHERE ID_KTS = 0"), 0);
    // The next id is 701, which is free, so the refusal that follows can only come from the index
    // on the name.
    exec("ALTER SEQUENCE S_KTS RESTART WITH 700");
    // The form's own check compares designations when there is one, so a name in use passes it,
    // and it is the database that refuses the row.
    ASSERT_TRUE(db_->run("CREATE UNIQUE INDEX UQ_KTS_NAME ON KTS (NAME_KTS);"));
    ProcRun run(U_OBJECT, 1, 0, newRow(51));
    auto f = ui().window("Новая запись");
    fill(f, "Уголок", "204.0110.2000.006");  // a new designation, a name in use
    auto m = ui().answerMessage(rt::Ok);
    EXPECT_EQ(m.caption, "Record Insert Error");
    f.press("?Cancel");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(count("SELECT COUNT(*) FROM KTS WHERE OBOZN = '204.0110.2000.006'"), 0);
}

TEST_F(ObjectForm, RowChangedElsewhereIsShownAndTheDittoKeyBringsTheTypingBack)
{
    ProcRun run(U_OBJECT, 2, 0, storedRow(10));
    auto f = ui().window("Изменение записи");
    f.type("?KTS:NAME_KTS", "Уголок усиленный");
    // Written while the form is open, after the row was read with its watch, so the OK that
    // follows finds a row different from the one it started with.
    exec("UPDATE KTS SET NAME_KTS = 'Уголок другой станции' WHERE ID_KTS = 10");
    f.press("?OK");
    auto m = ui().answerMessage(rt::Ok);  // the rule's warning 38
    // The form now shows the other station's row in place of the typing, and nothing of the user's
    // has been written yet.
    EXPECT_EQ(f.value("?KTS:NAME_KTS"), "Уголок другой станции");
    f.key("?KTS:NAME_KTS", rt::keys::CtrlQuote);
    EXPECT_EQ(f.value("?KTS:NAME_KTS"), "Уголок усиленный");
    // The second OK works from the refreshed row, so it no longer meets a difference and saves.
    f.press("?OK");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.result().response, 1);
    EXPECT_EQ(scalar("SELECT NAME_KTS FROM KTS WHERE ID_KTS = 10"), "Уголок усиленный");
}

// The form works on the row as the book read it: a change another station made before the
// form opened is found by the write, as one made while it is open.
TEST_F(ObjectForm, RowChangedBeforeTheFormOpenedIsFoundByTheWrite)
{
    ProcRun run(U_OBJECT, 2, 0, [this] {
        // storedRow() only builds the reading function; the second pair of brackets runs it at
        // once, so the row is read before the other station changes it.
        storedRow(10)();
        std::thread other([this] {
            exec("UPDATE KTS SET NAME_KTS = 'Уголок другой станции' WHERE ID_KTS = 10");
        });
        // Joined before the preparation ends, which makes sure that the other station's change is
        // stored before the form opens.
        other.join();
    });
    auto f = ui().window("Изменение записи");
    // The old name shows that the form does not read the row again when it opens.
    EXPECT_EQ(f.value("?KTS:NAME_KTS"), "Уголок");
    f.type("?KTS:VARIANT", "Z");
    f.press("?OK");
    ui().answerMessage(rt::Ok);  // the rule's warning 38
    EXPECT_EQ(f.value("?KTS:NAME_KTS"), "Уголок другой станции");
    f.press("?Cancel");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.result().response, 2);
    // The "Z" was never saved: the first OK was turned down, and Cancel ended the form. The dash
    // stands for an empty revision.
    EXPECT_EQ(scalar("SELECT COALESCE(VARIANT, '-') FROM KTS WHERE ID_KTS = 10"), "-");
}

TEST_F(ObjectForm, DeleteConfirmedWithOkAndCancelWritesNothing)
{
    {
        ProcRun run(U_OBJECT, 3, 0, storedRow(9));
        auto f = ui().window("Удаление записи");
        // In a delete the row is only shown; its entries are switched off and OK is the
        // confirmation.
        EXPECT_FALSE(f.enabled("?KTS:NAME_KTS"));
        EXPECT_FALSE(f.enabled("?EDIZM"));
        f.press("?Cancel");
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.result().response, 2);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM KTS WHERE ID_KTS = 9"), 1);
    // The cancelled form left the row in place, so the same object can be read and deleted now.
    ProcRun run(U_OBJECT, 3, 0, storedRow(9));
    ui().window("Удаление записи").press("?OK");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.result().response, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KTS WHERE ID_KTS = 9"), 0);
}

// The database refuses every write of the row: the rule tells why, then the form asks to
// try again; Cancel keeps the form, No closes it unwritten.
TEST_F(ObjectForm, RefusedChangeAndDeleteAskToTryAgain)
{
    ASSERT_TRUE(db_->run("SET TERM ^ ;\n"
                         "CREATE EXCEPTION E_LOCKED 'locked'^\n"
                         "CREATE TRIGGER KTS_NO_UPD FOR KTS BEFORE UPDATE AS BEGIN "
                         "IF (OLD.ID_KTS = 10) THEN EXCEPTION E_LOCKED; END^\n"
                         "CREATE TRIGGER KTS_NO_DEL FOR KTS BEFORE DELETE AS BEGIN "
                         "IF (OLD.ID_KTS = 10) THEN EXCEPTION E_LOCKED; END^\n"
                         "SET TERM ; ^\n"))
        << db_->log();
    struct Case {
        int request;
        const char* title;
        const char* question;
    };
    for (const Case& c : {Case{2, "Изменение записи", "An error was experienced changing this record."},
                          Case{3, "Удаление записи", "An error was experienced deleting this record."}}) {
        SCOPED_TRACE(c.title);
        ProcRun run(U_OBJECT, c.request, 0, storedRow(10));
        auto f = ui().window(c.title);
        // A changed entry makes sure that there is something to write; an untouched row with a
        // current stamp would be closed without an update, and the trigger would not be reached.
        if (c.request == 2) f.type("?KTS:VARIANT", "Z");
        f.press("?OK");
        // The rule's own warnings first, then the form's question.
        rt::MessageSpec m;
        // The number of warnings before the question is left open: up to three messages are read,
        // and those not starting with the question get their default answer. rfind(text, 0) == 0
        // means "starts with".
        for (int i = 0; i < 3; ++i) {
            m = ui().message();
            if (m.text.rfind(c.question, 0) == 0) break;
            ui().answerDefault();
        }
        // Stops the test if the loop ran out without meeting the question, since the answers below
        // are meant for it alone.
        ASSERT_EQ(m.text.rfind(c.question, 0), 0u) << m.text;
        EXPECT_EQ(m.caption, "Record Update Error");
        ui().answer(rt::Cancel);
        EXPECT_TRUE(f.isOpen());
        // A second attempt on the same form meets the same trigger, so the whole series of
        // messages comes again.
        f.press("?OK");
        for (int i = 0; i < 3; ++i) {
            m = ui().message();
            if (m.text.rfind(c.question, 0) == 0) break;
            ui().answerDefault();
        }
        ui().answer(rt::No);
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.result().response, 2);
    }
    // The row can still be read, so the delete did not go through either, and the revision is as
    // empty as before.
    EXPECT_EQ(scalar("SELECT COALESCE(VARIANT, '-') FROM KTS WHERE ID_KTS = 10"), "-");
}

TEST_F(ObjectForm, DittoRecordIsSharedByTheFormsOfEveryThread)
{
    ProcRun first(U_OBJECT, 1, 0, newRow(51));
    auto a = ui().window("Новая запись");
    ProcRun second(U_OBJECT, 1, 0, newRow(52));
    // Both forms have the same title, so the test waits for two titles before it asks for the
    // second window.
    ASSERT_TRUE(ui().waitUntil([&] { return ui().titles().size() == 2; }));
    auto b = ui().window("Новая запись");
    // The handles must belong to different forms, or the typing below would go into one of them
    // twice.
    ASSERT_NE(a.model(), b.model());
    b.type("?KTS:NAME_KTS", "Рама");
    b.type("?KTS:OBOZN", "204.0200.0000.001");
    a.type("?KTS:NAME_KTS", "Балка");
    a.type("?KTS:OBOZN", "204.0300.0000.001");
    // The order of the saves matters: b is typed first but saved last, so its values are the ones
    // left in the shared record.
    a.press("?OK");
    b.press("?OK");
    ASSERT_TRUE(first.wait());
    ASSERT_TRUE(second.wait());
    EXPECT_EQ(count("SELECT COUNT(*) FROM KTS WHERE NAME_KTS IN ('Рама', 'Балка')"), 2);
    // A third form on a third thread takes the name last saved.
    ProcRun third(U_OBJECT, 1, 0, newRow(51));
    auto c = ui().window("Новая запись");
    c.key("?KTS:NAME_KTS", rt::keys::CtrlQuote);
    // "Рама" was saved in a form of type 52 and is offered in one of type 51: the record is not
    // kept apart by type or by thread.
    EXPECT_EQ(c.value("?KTS:NAME_KTS"), "Рама");
    c.key("?KTS:OBOZN", rt::keys::CtrlQuote);
    EXPECT_EQ(c.value("?KTS:OBOZN"), "204.0200.0000.001");
    c.press("?Cancel");
    ASSERT_TRUE(third.wait());
}

}  // namespace
}  // namespace objtest

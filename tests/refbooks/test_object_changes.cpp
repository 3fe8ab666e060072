// Changes from the objects book played as a user: the refusals before the form, the form
// call with the list refilled after it, the record-toolbar chain, the source popup, the
// passport flag and the unit picked in EDIZM.
#include "test_object_fixture.h"

#include "runtime/ui/Keys.h"
#include "runtime/ui/Toolbar.h"

#include <algorithm>

namespace objtest {
namespace {

class ObjectChanges : public ObjectTest {
protected:
    // The book open on the type named `type`, the row of object `id` highlighted.
    rt::headless::Win book(const char* type, int id = 0)
    {
        // The book must already be running: each test starts its ProcRun first and then calls
        // this.
        auto w = ui().window(kTitle);
        w.choose("?TIP", type);
        // Id 0 leaves the highlight where the list put it, for tests in which no particular row
        // matters.
        if (id) pick(w, id);
        return w;
    }
    // Gives the row number counted from 1, or 0 when the object is not listed. The column is read
    // anew on each call, because the list is refilled after a change and a row may have moved.
    int rowOf(const rt::headless::Win& w, int id)
    {
        const auto col = w.column("?List", 1);
        auto it = std::find(col.begin(), col.end(), std::to_string(id));
        return it == col.end() ? 0 : static_cast<int>(it - col.begin()) + 1;
    }
    void pick(rt::headless::Win& w, int id)
    {
        const int row = rowOf(w, id);
        // A failed ASSERT leaves only the function it stands in, so the test itself runs on after
        // a missing object. It also needs a void function, which is why the check is here and not
        // in book(), which returns a window.
        ASSERT_GT(row, 0) << "object " << id << " is not in the list";
        w.click("?List", row);
    }
    std::string noticeAfter(rt::headless::Win& w)
    {
        // The notice is answered before its text is returned, so the caller compares it with the
        // book already free to go on.
        auto m = ui().answerMessage(rt::Ok);
        return m.text;
    }
};

struct Refusal {
    const char* what;
    const char* type;
    int id;
    const char* button;
    const char* notice;  // "" none
};

TEST_F(ObjectChanges, BookRefusesBeforeTheFormOpens)
{
    // Object 2 is treated in two ways: its change is refused with a notice, its delete without a
    // word. The rows for 3 and 5 are refused because of what refers to them, a kit line and an
    // issue.
    const Refusal cases[] = {
        {"insert for all types", "> Все типы...", 0, "?Insert", "Выберите тип ДСЕ"},
        {"insert of a material", "Материалы", 0, "?Insert",
         "Материалы вводятся в специализированном справочнике."},
        {"delete of a kit object", "Деталь", 3, "?Delete",
         "Удаление невозможно - имеется ссылка в комплектации."},
        {"delete of an issued object", "Стандартное", 5, "?Delete",
         "Удаление невозможно - имеется информация о выдаче."},
        {"change of an item-master object", "Деталь", 2, "?Change",
         "Запись запрещена к изменению."},
        {"delete of an item-master object", "Деталь", 2, "?Delete", ""},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        ProcRun run(OBJECT, 0);
        auto w = book(c.type, c.id);
        w.press(c.button);
        // The first character of an empty text is zero, so the silent case skips this branch and
        // goes straight to the check that no message is waiting.
        if (*c.notice) {
            EXPECT_EQ(noticeAfter(w), c.notice);
        }
        EXPECT_FALSE(ui().messagePending());
        // The book's title alone in the list shows that no form was opened behind the notice.
        EXPECT_EQ(ui().titles(), (std::vector<std::string>{kTitle}));
        w.close();
        ASSERT_TRUE(run.wait());
    }
}

TEST_F(ObjectChanges, WithoutTheTypesWriteRightNothingOpens)
{
    // Set before the book starts, so the whole run belongs to a user without the write right for
    // this type.
    glo::IDSOTR = 2;
    ProcRun run(OBJECT, 0);
    auto w = book("Деталь", 10);
    // These buttons do nothing at all without the right, neither a notice nor a window. The source
    // popup behaves differently and does tell the user.
    for (const char* button : {"?Insert", "?Change", "?Passport", "?Unit"}) {
        w.press(button);
        EXPECT_FALSE(ui().messagePending()) << button;
        EXPECT_EQ(ui().titles(), (std::vector<std::string>{kTitle})) << button;
    }
    w.close();
    ASSERT_TRUE(run.wait());
}

TEST_F(ObjectChanges, InsertFromTheBookShowsTheNewObjectAndTheBookStillAnswersTwo)
{
    ProcRun run(OBJECT, 0);
    auto w = book("Тех. объект");
    w.key("?List", rt::keys::Insert);
    auto f = ui().window("Новая запись");
    // selected() counts from 1 and gives 0 for no choice. Entry n is rows[n - 1], so 0 must not be
    // used as an index; the empty string then makes the comparison fail instead.
    EXPECT_EQ(f.selected("?TIP") > 0 ? f.control("?TIP").rows[f.selected("?TIP") - 1].cells[0]
                                      : std::string(),
              "Тех. объект");
    f.type("?KTS:NAME_KTS", "Кантователь");
    f.type("?KTS:OBOZN", "ТО-204-03");
    f.press("?OK");
    // The database and the list are looked at only after the form has gone, when the save and the
    // refill are done.
    ASSERT_TRUE(ui().waitNoWindow("Новая запись"));
    // The id is given out during the save, so the test reads it back through the designation it
    // typed.
    const std::string id = scalar("SELECT ID_KTS FROM KTS WHERE OBOZN = 'ТО-204-03'");
    ASSERT_GT(w.selected("?List"), 0);
    EXPECT_EQ(w.cell("?List", w.selected("?List"), 1), id);
    // The form has its own use of the record toolbar; after it closes the toolbar must serve the
    // list again.
    EXPECT_EQ(rt::toolbar().mode, rt::ToolbarState::Mode::List);
    w.press("?Close");
    ASSERT_TRUE(run.wait());
    // Response 1 is kept for an object picked in select mode. A book that only inserted one still
    // answers 2.
    EXPECT_EQ(run.result().response, 2);
}

TEST_F(ObjectChanges, DeleteConfirmedInTheFormTakesTheRowOut)
{
    ProcRun run(OBJECT, 0);
    auto w = book("Деталь", 9);
    w.key("?List", rt::keys::Delete);
    ui().window("Удаление записи").press("?OK");
    ASSERT_TRUE(ui().waitNoWindow("Удаление записи"));
    EXPECT_EQ(rowOf(w, 9), 0);
    // The type had five objects, {2, 3, 9, 10, 16}; four are left.
    EXPECT_EQ(w.rowCount("?List"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KTS WHERE ID_KTS = 9"), 0);
}

TEST_F(ObjectChanges, SaveAndNextChainsTheFormThroughTheList)
{
    ProcRun run(OBJECT, 0);
    auto w = book("Деталь", 9);  // by name: Кронштейн, Нервюра, Планка, Стрингер, Уголок
    w.key("?List", rt::keys::CtrlEnter);
    auto f = ui().window("Изменение записи");
    EXPECT_EQ(f.value("?KTS:NAME_KTS"), "Кронштейн");
    f.type("?KTS:VARIANT", "C");
    // Next on the toolbar does two things: it saves the open form and opens the change form of the
    // following row.
    ASSERT_TRUE(ui().pressToolbar(rt::vcr::Next));
    // Both forms have the same title, so waiting for the title could catch the first one still
    // open. The name "Нервюра" tells that the second has come.
    ASSERT_TRUE(ui().waitUntil([&] {
        auto next = ui().active();
        return next && next->title() == "Изменение записи" &&
               next->value("?KTS:NAME_KTS") == "Нервюра";
    }));
    auto g = ui().window("Изменение записи");
    g.press("?Cancel");
    ASSERT_TRUE(ui().waitNoWindow("Изменение записи"));
    // The revision was saved by Next itself. Cancel in the second form drops that form only and
    // takes nothing back from the first.
    EXPECT_EQ(scalar("SELECT VARIANT FROM KTS WHERE ID_KTS = 9"), "C");
    // Object 2 is the item-master row whose change the book's own button refuses; reached through
    // the chain, its form does open, and the highlight follows it.
    EXPECT_EQ(w.cell("?List", w.selected("?List"), 1), "2");
}

TEST_F(ObjectChanges, SaveAndAddAnotherOpensANewInsertOfTheSameType)
{
    ProcRun run(OBJECT, 0);
    auto w = book("СЕ");
    w.press("?Insert");
    auto f = ui().window("Новая запись");
    f.type("?KTS:NAME_KTS", "Киль");
    f.type("?KTS:OBOZN", "204.0500.0000.000");
    ASSERT_TRUE(ui().pressToolbar(rt::vcr::Insert));
    // An insert form follows an insert form under one title, so the models are compared: a
    // different one means a new window and not the one just saved.
    ASSERT_TRUE(ui().waitUntil([&] {
        auto next = ui().active();
        return next && next->title() == "Новая запись" && next->model() != f.model();
    }));
    auto g = ui().window("Новая запись");
    // The new form starts with an empty name but keeps the type, so a series of objects of one
    // type can be typed without choosing it again.
    EXPECT_EQ(g.value("?KTS:NAME_KTS"), "");
    EXPECT_EQ(g.value("?TIP"), "СЕ");
    g.press("?Cancel");
    ASSERT_TRUE(ui().waitNoWindow("Новая запись"));
    EXPECT_EQ(scalar("SELECT ID_TIP FROM KTS WHERE OBOZN = '204.0500.0000.000'"), "52");
}

TEST_F(ObjectChanges, SourcePopupSetsTheSourceAlone)
{
    countUpdates();
    // Saver and date are joined into one text to be compared after both changes: setting the
    // source must not stamp the row anew.
    const std::string before = scalar("SELECT USER_ID || '/' || DATZ FROM KTS WHERE ID_KTS = 10");
    ProcRun run(OBJECT, 0);
    auto w = book("Деталь", 10);
    // The row number is asked for again before each right click, since the list may have been
    // refilled by the change before.
    w.rightClick("?List", rowOf(w, 10));
    ui().popup();
    ui().choose("Зоркан");
    EXPECT_EQ(scalar("SELECT CUSTR FROM KTS WHERE ID_KTS = 10"), "1");
    EXPECT_EQ(w.cell("?List", rowOf(w, 10), 7), "З");
    w.rightClick("?List", rowOf(w, 10));
    ui().popup();
    ui().choose("Не определен");
    // "Не определен" is stored as 0. That differs from an empty source, which the source filter of
    // the book leaves out.
    EXPECT_EQ(scalar("SELECT CUSTR FROM KTS WHERE ID_KTS = 10"), "0");
    EXPECT_EQ(scalar("SELECT USER_ID || '/' || DATZ FROM KTS WHERE ID_KTS = 10"), before);
    // One update for each of the two choices, so neither choice writes the row twice.
    EXPECT_EQ(updates(), 2);
}

TEST_F(ObjectChanges, SourceOfTheSupplySystemAndWithoutRightStayAsTheyAre)
{
    {
        ProcRun run(OBJECT, 0);
        auto w = book("Герметики", 7);
        for (const char* item : {"Не определен", "Зоркан"}) {
            w.rightClick("?List", rowOf(w, 7));
            ui().popup();
            ui().choose(item);
            // A source of the supply system is refused for either item, before anything is
            // written; the stored 2 checked below is what the list shows as "Тс".
            EXPECT_EQ(noticeAfter(w), "Изменение \"Тс\" проводится в ZOPL.");
        }
        w.close();
        ASSERT_TRUE(run.wait());
    }
    EXPECT_EQ(scalar("SELECT CUSTR FROM KTS WHERE ID_KTS = 7"), "2");
    // The first run has ended with its braces, so the change of user touches the second book only.
    glo::IDSOTR = 2;
    ProcRun run(OBJECT, 0);
    auto w = book("Деталь", 10);
    w.rightClick("?List", rowOf(w, 10));
    ui().popup();
    ui().choose("Зоркан");
    EXPECT_EQ(noticeAfter(w), "Нет доступа к функции изменения параметра.");
    EXPECT_EQ(scalar("SELECT CUSTR FROM KTS WHERE ID_KTS = 10"), "0");
}

TEST_F(ObjectChanges, DeleteCheckThatCannotBeMadeStopsTheDelete)
{
    // The stock figure reads the issues: it goes first, so that the table can go.
    ASSERT_TRUE(db_->run("DROP PROCEDURE NAL_DSE; DROP TABLE RASXOD;")) << db_->log();
    ProcRun run(OBJECT, 0);
    auto w = book("Деталь", 9);
    w.press("?Delete");
    // With the table of issues gone the check fails with an SQL error. An error counts as a
    // refusal: one message, no delete form, and the row stays.
    auto m = ui().answerMessage(rt::Ok);
    EXPECT_EQ(m.caption, "Ошибка SQL !");
    EXPECT_FALSE(ui().messagePending());
    EXPECT_EQ(ui().titles(), (std::vector<std::string>{kTitle}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM KTS WHERE ID_KTS = 9"), 1);
}

TEST_F(ObjectChanges, RefusedColumnWriteIsToldWithWarningFifteen)
{
    // The trigger refuses updates of object 10 alone. SET TERM makes ^ the end of a statement, so
    // the semicolons inside the trigger body do not cut it short, and it is set back at the end.
    ASSERT_TRUE(db_->run("SET TERM ^ ;\n"
                         "CREATE EXCEPTION E_LOCKED 'locked'^\n"
                         "CREATE TRIGGER KTS_LOCKED FOR KTS BEFORE UPDATE AS BEGIN "
                         "IF (OLD.ID_KTS = 10) THEN EXCEPTION E_LOCKED; END^\n"
                         "SET TERM ; ^\n"))
        << db_->log();
    ProcRun run(OBJECT, 0);
    auto w = book("Деталь", 10);
    w.press("?Passport");
    auto m = ui().answerMessage(rt::Ok);
    EXPECT_NE(m.text.find("KTS"), std::string::npos) << m.text;
    // COALESCE turns an empty flag into -1, so "-1" means that the flag was never set; a stored 0
    // would read as "0".
    EXPECT_EQ(scalar("SELECT COALESCE(PAS_KTS, -1) FROM KTS WHERE ID_KTS = 10"), "-1");
    w.rightClick("?List", rowOf(w, 10));
    ui().popup();
    ui().choose("Зоркан");
    // The popup writes another column of the same row and meets the same trigger, so a message
    // comes here too.
    ui().answerMessage(rt::Ok);
    EXPECT_EQ(scalar("SELECT CUSTR FROM KTS WHERE ID_KTS = 10"), "0");
}

TEST_F(ObjectChanges, PassportButtonSwitchesTheFlag)
{
    ProcRun run(OBJECT, 0);
    auto w = book("Деталь", 10);
    w.press("?Passport");
    EXPECT_EQ(scalar("SELECT PAS_KTS FROM KTS WHERE ID_KTS = 10"), "1");
    w.press("?Passport");
    // Switched off, the flag goes back to empty and not to 0: after the two presses the row is as
    // it was before the first.
    EXPECT_EQ(scalar("SELECT COALESCE(PAS_KTS, -1) FROM KTS WHERE ID_KTS = 10"), "-1");
    EXPECT_EQ(w.cell("?List", rowOf(w, 10), 1), "10");
}

TEST_F(ObjectChanges, UnitIsWrittenOnlyWhenAnotherUnitIsChosen)
{
    countUpdates();
    exec("UPDATE KTS SET ID_EDI = NULL WHERE ID_KTS = 9");
    // The log is created first, so the test's own update of object 9 is in it. It is emptied here
    // to let the counts below start from 0.
    exec("DELETE FROM UPD_LOG");
    ProcRun run(OBJECT, 0);
    auto w = book("Деталь", 10);
    // Plays one visit to the unit picker. A null unit closes the picker without a choice;
    // otherwise the row is found by its name in column 1, clicked and selected.
    auto choose = [&](const char* unit) {
        w.press("?Unit");
        auto p = ui().window("Единицы измерения");
        if (!unit) {
            p.press("?Close");
        } else {
            const auto col = p.column("?List", 1);
            auto it = std::find(col.begin(), col.end(), unit);
            ASSERT_NE(it, col.end());
            p.click("?List", static_cast<int>(it - col.begin()) + 1);
            p.press("?Select");
        }
        ASSERT_TRUE(ui().waitNoWindow("Единицы измерения"));
    };
    choose("шт");      // the unit it has
    EXPECT_EQ(updates(), 0);
    choose(nullptr);   // the picker closed
    EXPECT_EQ(updates(), 0);
    choose("кг");
    EXPECT_EQ(updates(), 1);
    // The units by id are 1 for "шт" and 2 for "кг".
    EXPECT_EQ(scalar("SELECT ID_EDI FROM KTS WHERE ID_KTS = 10"), "2");
    EXPECT_EQ(w.cell("?List", rowOf(w, 10), 6), "кг");
    pick(w, 9);        // no unit
    choose("шт");
    // Object 9 has no unit, so "шт" is a change for it, although the same choice wrote nothing for
    // object 10.
    EXPECT_EQ(updates(), 2);
    EXPECT_EQ(scalar("SELECT ID_EDI FROM KTS WHERE ID_KTS = 9"), "1");
    // The picker was called with a request of its own; none may be left behind for the next
    // procedure.
    EXPECT_EQ(glo::GLOBALREQUEST, 0);
}

TEST_F(ObjectChanges, ReplacementsAndWhereUsedStandIns)
{
    ProcRun run(OBJECT, 0);
    auto w = book("Стандартное", 4);
    w.press("?Zamena");
    auto z = ui().window("Замены для \"ОСТ 1 31133-80 Болт\"");
    EXPECT_EQ(z.rowCount("?List"), 1);
    // The blank in front fits a text put together as designation, blank, name. The title above
    // shows the same order for object 4, while the nut has its whole designation in the name.
    EXPECT_EQ(z.cell("?List", 1, 1), " Гайка ОСТ 1 33042-80");
    z.press("?Close");
    ASSERT_TRUE(ui().waitNoWindow(z.title()));
    pick(w, 4);
    w.press("?WhereUsed");
    auto s = ui().window(" Применяется в...");
    EXPECT_EQ(s.value("?Name"), "Болт");
    EXPECT_EQ(s.value("?Count"), "Строк комплектации: 0");
    s.press("?Close");
    ASSERT_TRUE(ui().waitNoWindow(" Применяется в..."));
    w.press("?Excel");
    EXPECT_EQ(ui().popup(), "Перечень с применяемостью");
    ui().choose(1);
    EXPECT_EQ(noticeAfter(w), "Выгрузка перечня с применяемостью в Excel будет добавлена в следующей версии.");
    // The same menu item is tried again with no single type chosen, and then it asks for a type.
    w.choose("?TIP", "> Все типы...");
    w.press("?Excel");
    ui().popup();
    ui().choose(1);
    EXPECT_EQ(noticeAfter(w), "Не выбран тип.");
}

}  // namespace
}  // namespace objtest

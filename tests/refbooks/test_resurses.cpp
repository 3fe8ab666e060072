// The resources book and its form played through the headless driver on the demo database:
// the list, paging, select mode, the update calls with their checks, the record toolbar chain,
// rights, and rows changed or held by another station.
#include "refbooks/BookFixture.h"

#include "common/Station.h"
#include "refbooks/RESURSES.h"
#include "runtime/core/Clock.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Toolbar.h"
#include "shared/Globals.h"
#include "shared/records/SPRAV.h"

#include <fstream>
#include <iterator>

namespace booktest {
namespace {

const char* kBook = "Справочник ресурсов";

// The demo resources in the book's order, with their unit texts.
const std::vector<std::string> kNames = {
    "Азот газообразный", "Бензин Нефрас", "Ветошь", "Вода техническая", "Герметик У-30М",
    "Грунт ЭП-0208", "Заклёпки", "Набор крепежа", "Проволока контровочная", "Сжатый воздух",
    "Смазка ЦИАТИМ-201", "Ткань бязь", "Электроэнергия"};
const std::vector<std::string> kUnits = {"т", "л", "", "л", "кг", "кг", "шт",
                                         "компл", "м", "м2", "", "м2", "ч"};

std::vector<std::string> slice(std::size_t from, std::size_t n)
{
    return {kNames.begin() + static_cast<long>(from), kNames.begin() + static_cast<long>(from + n)};
}

void putResource(std::int32_t id, const char* name)
{
    rt::Record& r = rt::Table::of(db::SPRAV).rec();
    r.clear();
    if (id) r.set("SPR:ID_SPR", id);
    r.set("SPR:PRIZ_SPR", 5);
    r.set("SPR:S_NAME", name);
}

class Resources : public BookTest {
protected:
    rt::headless::Win open() { return ui_->window(kBook).settle(); }
    std::string current(const rt::headless::Win& w) { return w.cell("?List", w.selected("?List"), 1); }
    // The form of the highlighted row, opened with Ctrl+Enter.
    rt::headless::Win change(rt::headless::Win& w)
    {
        w.key("?List", rt::keys::CtrlEnter);
        return ui_->window("Изменение записи").settle();
    }
    std::string today() { return scalar("SELECT CURRENT_DATE FROM RDB$DATABASE"); }
};

TEST_F(Resources, ListsEveryResourceByNameWithItsUnitAndClosesWithOne)
{
    BookRun run(RESURSES, 0);
    auto w = open();
    EXPECT_EQ(names(w), kNames);
    EXPECT_EQ(w.column("?List", 2), kUnits);
    EXPECT_EQ(w.selected("?List"), 1);
    EXPECT_EQ(w.thumb("?List"), 0) << "every row fits into the page";
    EXPECT_TRUE(w.hidden("?Select"));
    EXPECT_FALSE(w.enabled("?Select"));
    EXPECT_TRUE(w.enabled("?Change"));
    auto tb = rt::toolbar();
    EXPECT_EQ(tb.mode, rt::ToolbarState::Mode::List);
    EXPECT_TRUE(tb.button(rt::vcr::Insert).enabled);
    EXPECT_TRUE(tb.button(rt::vcr::Change).enabled);
    EXPECT_FALSE(tb.button(rt::vcr::Select).enabled);
    EXPECT_FALSE(tb.button(rt::vcr::Ditto).enabled);
    w.move(30, 40);
    w.press("?Close");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 1);
    std::ifstream ini("MIRTA.INI");
    std::string text((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[RESURSES]"), std::string::npos) << "the window's place is kept";
    BookRun again(RESURSES, 0);
    auto moved = open();
    EXPECT_EQ(moved.state().at.x, 30);
    EXPECT_EQ(moved.state().at.y, 40);
    moved.press("?Close");
    ASSERT_TRUE(again.wait());
}

TEST_F(Resources, EmptyBookOffersOnlyInsert)
{
    exec("DELETE FROM SPRAV WHERE PRIZ_SPR = 5");
    BookRun run(RESURSES, 0);
    auto w = open();
    EXPECT_EQ(w.rowCount("?List"), 0);
    EXPECT_FALSE(w.enabled("?Change"));
    EXPECT_FALSE(w.enabled("?Delete"));
    EXPECT_EQ(w.thumb("?List"), 0);
    EXPECT_FALSE(rt::toolbar().button(rt::vcr::Change).enabled);
    w.rightClick("?List", 0);
    EXPECT_EQ(ui_->popup(), "Добавить|~Изменить|~Удалить|-|~Выбор");
    ui_->dismissPopup();
    w.key("?List", rt::keys::Delete);  // nothing to delete: no form
    EXPECT_FALSE(ui_->messagePending());
    w.key("?List", rt::keys::Insert);
    auto form = ui_->window("Новая запись").settle();
    form.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, PagesRowsAndPagesWithTheThumb)
{
    BookRun run(RESURSES, 0);
    auto w = open();
    w.visibleRows("?List", 5);
    w.resize(w.state().at.w, w.state().at.h);  // the page is read again at its new size
    EXPECT_EQ(names(w), slice(0, 5));
    EXPECT_EQ(w.thumb("?List"), 50);

    for (int i = 0; i < 4; ++i) w.key("?List", rt::keys::Down);
    EXPECT_EQ(current(w), kNames[4]);
    w.key("?List", rt::keys::Down);  // past the page: one more row read
    EXPECT_EQ(names(w), slice(1, 5));
    EXPECT_EQ(current(w), kNames[5]);

    w.key("?List", rt::keys::PgDn);
    EXPECT_EQ(names(w), slice(6, 5));
    EXPECT_EQ(current(w), kNames[10]);
    EXPECT_EQ(w.thumb("?List"), 50);

    w.key("?List", rt::keys::PgDn);  // only two rows left: the highlight goes to the last
    EXPECT_EQ(names(w), slice(8, 5));
    EXPECT_EQ(current(w), kNames[12]);
    EXPECT_EQ(w.thumb("?List"), 100);
    w.key("?List", rt::keys::Down);
    EXPECT_EQ(current(w), kNames[12]);
    EXPECT_EQ(w.thumb("?List"), 100);

    w.key("?List", rt::keys::CtrlHome);
    EXPECT_EQ(names(w), slice(0, 5));
    EXPECT_EQ(current(w), kNames[0]);
    w.key("?List", rt::keys::Up);
    EXPECT_EQ(w.thumb("?List"), 0);
    w.key("?List", rt::keys::PgUp);
    EXPECT_EQ(current(w), kNames[0]);

    w.key("?List", rt::keys::CtrlEnd);
    EXPECT_EQ(names(w), slice(8, 5));
    EXPECT_EQ(current(w), kNames[12]);

    w.dragThumb("?List", 40);  // only the ends act
    EXPECT_EQ(names(w), slice(8, 5));
    w.dragThumb("?List", 1);
    EXPECT_EQ(names(w), slice(0, 5));
    w.dragThumb("?List", 100);
    EXPECT_EQ(names(w), slice(8, 5));

    // The record toolbar moves the list in list mode.
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::First));
    EXPECT_EQ(current(w), kNames[0]);
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Next));
    EXPECT_EQ(current(w), kNames[1]);
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::PageDown));
    EXPECT_EQ(names(w), slice(5, 5));
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Last));
    EXPECT_EQ(current(w), kNames[12]);
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, TypingWorksOnTheKindThatLeadsTheKey)
{
    BookRun run(RESURSES, 0);
    auto w = open();
    w.visibleRows("?List", 5);
    w.resize(w.state().at.w, w.state().at.h);
    w.key("?List", rt::KeyStroke::character(U'5'));  // the kind's digit: one row down
    EXPECT_EQ(current(w), kNames[1]);
    w.key("?List", rt::KeyStroke::character(U'9'));  // a larger kind: the last page
    EXPECT_EQ(names(w), slice(8, 5));
    EXPECT_EQ(current(w), kNames[12]);
    w.key("?List", rt::KeyStroke::character(U'В'));  // a letter reads as 0: the first page
    EXPECT_EQ(names(w), slice(0, 5));
    EXPECT_EQ(current(w), kNames[0]);
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, RefreshOnFocusShowsOtherStationsRows)
{
    BookRun run(RESURSES, 0);
    auto w = open();
    w.click("?List", 3);  // Ветошь
    exec("INSERT INTO SPRAV (PRIZ_SPR, S_NAME, KOD_SPR) VALUES (5, 'Аргон', 7)");
    exec("UPDATE SPRAV SET S_NAME = 'Ветошь обтирочная' WHERE ID_SPR = 112");
    w.resize(w.state().at.w + 10, w.state().at.h);
    EXPECT_EQ(w.cell("?List", 1, 1), "Азот газообразный");
    EXPECT_EQ(w.cell("?List", 2, 1), "Аргон");
    EXPECT_EQ(current(w), "Ветошь обтирочная");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

struct SelectStart {
    const char* label;
    std::int32_t id;        // 0: a cleared buffer
    const char* name;
    bool deleteFirst;       // the buffer's row was deleted meanwhile
    const char* highlighted;
};

TEST_F(Resources, SelectModeOpensAtTheCallersRow)
{
    const SelectStart cases[] = {
        {"cleared buffer", 0, nullptr, false, "Азот газообразный"},
        {"the buffer's resource", 105, "Заклёпки", false, "Заклёпки"},
        {"the next by name after a deleted one", 105, "Заклёпки", true, "Набор крепежа"},
        {"no name that large: the last page", 0, "Яхонт", false, "Электроэнергия"},
    };
    for (const SelectStart& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.deleteFirst) exec("DELETE FROM SPRAV WHERE ID_SPR = ?", {c.id});
        BookRun run(RESURSES, 4, [c] {
            rt::Table::of(db::SPRAV).rec().clear();
            if (c.name) putResource(c.id, c.name);
        });
        auto w = open();
        EXPECT_FALSE(w.hidden("?Select"));
        EXPECT_EQ(current(w), c.highlighted);
        w.press("?Select");
        ASSERT_TRUE(run.wait());
        Outcome o = run.outcome();
        EXPECT_EQ(o.response, 1);
        EXPECT_EQ(o.name(), c.highlighted);
    }
}

TEST_F(Resources, SelectAnswersTheRowReadAfreshAndCloseAnswersTwo)
{
    {
        BookRun run(RESURSES, 4);
        auto w = open();
        exec("UPDATE SPRAV SET S_NAME = 'Азот особой чистоты', KOD_SPR = 2 WHERE ID_SPR = 111");
        w.press("?Select");
        ASSERT_TRUE(run.wait());
        Outcome o = run.outcome();
        EXPECT_EQ(o.response, 1);
        EXPECT_EQ(o.id(), 111);
        EXPECT_EQ(o.name(), "Азот особой чистоты");
        EXPECT_EQ(o.unit(), 2);
    }
    {
        BookRun run(RESURSES, 4);
        auto w = open();
        w.click("?List", 2);
        w.press("?Close");
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.outcome().response, 2);
    }
    {
        BookRun run(RESURSES, 4);
        auto w = open();
        w.doubleClick("?List", 3);  // a double click chooses in select mode
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.outcome().response, 1);
        EXPECT_EQ(run.outcome().name(), "Ветошь");
    }
    {
        BookRun run(RESURSES, 4);
        auto w = open();
        w.close();  // the frame's close button
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.outcome().response, 2);
    }
}

TEST_F(Resources, SelectOnAnEmptyListAnswersOneWithAClearedBuffer)
{
    exec("DELETE FROM SPRAV WHERE PRIZ_SPR = 5");
    BookRun run(RESURSES, 4, [] { putResource(105, "Заклёпки"); });
    auto w = open();
    EXPECT_EQ(w.rowCount("?List"), 0);
    w.rightClick("?List", 0);
    EXPECT_EQ(ui_->popup(), "Добавить|~Изменить|~Удалить|-|Выбор");
    ui_->dismissPopup();
    w.key("?List", rt::keys::Enter);
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 1);
    EXPECT_EQ(run.outcome().id(), 0);
}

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
    EXPECT_TRUE(tb.button(rt::vcr::Next).enabled);
    EXPECT_FALSE(tb.button(rt::vcr::Last).enabled);
    form.type("?SPR:S_NAME", "Керосин");
    form.choose("?Unit", "л");
    form.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    w.settle();
    EXPECT_EQ(current(w), "Керосин");
    EXPECT_EQ(w.column("?List", 2)[static_cast<std::size_t>(w.selected("?List") - 1)], "л");
    EXPECT_EQ(scalar("SELECT KOD_SPR || '/' || USER_ID || '/' || PRIZ_SPR FROM SPRAV "
                     "WHERE S_NAME = 'Керосин'"),
              "4/1/5");
    EXPECT_EQ(scalar("SELECT DATZ FROM SPRAV WHERE S_NAME = 'Керосин'"), today());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE S_NAME = 'Керосин' AND ID_SPR >= 1000 "
                     "AND L_NAME IS NULL AND ID_SPAR IS NULL AND KLASS_SPR IS NULL"),
              "1");
    EXPECT_EQ(rt::toolbar().mode, rt::ToolbarState::Mode::List);
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, QuotesAreRefusedBeforeAnyStatementRuns)
{
    // A stored name with the quote: had the duplicate test run first, it would report that.
    exec("INSERT INTO SPRAV (PRIZ_SPR, S_NAME, KOD_SPR) VALUES (5, 'Болт ''М6''', 1)");
    exec("INSERT INTO SPRAV (PRIZ_SPR, S_NAME, KOD_SPR) VALUES (5, 'Болт \"М8\"', 1)");
    BookRun run(RESURSES, 0);
    auto w = open();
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
        idle(form);
        EXPECT_TRUE(form.isOpen());
        EXPECT_EQ(form.focus(), "?SPR:S_NAME");
        form.press("?Cancel");
        ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    }
    for (const auto& m : ui_->messagesShown())
        EXPECT_NE(m.text, "Дублирование записи !");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 5"), "15");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, DuplicateNamesAreRefusedButARowKeepsItsOwnName)
{
    BookRun run(RESURSES, 0);
    auto w = open();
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
        idle(form);
        EXPECT_EQ(form.focus(), "?SPR:S_NAME");
        form.press("?Cancel");
        ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    }
    insert("");  // the first resource without a name is taken
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    {
        auto form = insert("");
        EXPECT_EQ(ui_->answerMessage(rt::Ok).text, "Дублирование записи !");
        form.press("?Cancel");
        ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 5 AND S_NAME = ''"), "1");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE S_NAME = 'Ветошь'"), "1");

    // A change that keeps the name is not a duplicate of itself.
    w.key("?List", rt::keys::CtrlHome);
    for (int i = 0; i < 13; ++i)
        if (current(w) != "Азот газообразный") w.key("?List", rt::keys::Down);
    ASSERT_EQ(current(w), "Азот газообразный");
    auto form = change(w);
    form.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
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
        form.press("?OK");
        EXPECT_TRUE(form.isOpen());
        EXPECT_EQ(form.focus(), "?Unit");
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
        ASSERT_EQ(current(w), "Смазка ЦИАТИМ-201");
        EXPECT_EQ(w.cell("?List", 11, 2), "");
        auto form = change(w);
        EXPECT_EQ(form.value("?Unit"), "");
        form.press("?OK");
        EXPECT_EQ(form.focus(), "?Unit");
        form.press("?Cancel");
        ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    }
    EXPECT_EQ(scalar("SELECT KOD_SPR FROM SPRAV WHERE ID_SPR = 113"), "97");
    {
        // A unit of 30 characters is chosen and saved.
        const std::string longUnit = "единица длиной тридцать знаков";
        ASSERT_EQ(longUnit.size(), 57u);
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
    for (const auto& m : ui_->messagesShown()) EXPECT_NE(m.text, "Изменить эти данные ?");
    // A changed name asks; No writes nothing.
    form = change(w);
    form.type("?SPR:S_NAME", "Азот");
    form.press("?OK");
    rt::MessageSpec q = ui_->message();
    EXPECT_EQ(q.text, "Изменить эти данные ?");
    EXPECT_EQ(q.caption, "Внимание!");
    EXPECT_EQ(q.icon, rt::Icon::Exclamation);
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
    EXPECT_FALSE(form.enabled("?SPR:S_NAME"));
    EXPECT_FALSE(form.enabled("?Unit"));
    EXPECT_TRUE(form.enabled("?OK"));
    form.press("?OK");
    EXPECT_EQ(ui_->message().text, "Удалить эти данные ?");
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
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Next));
    form = ui_->window("Изменение записи").settle();
    EXPECT_EQ(form.value("?SPR:S_NAME"), kNames[1]);
    EXPECT_EQ(scalar("SELECT USER_ID FROM SPRAV WHERE ID_SPR = 111"), "1");
    EXPECT_EQ(scalar("SELECT USER_ID FROM SPRAV WHERE ID_SPR = 108"), "1");
    form.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    w.settle();
    EXPECT_EQ(current(w), kNames[1]);

    w.key("?List", rt::keys::CtrlEnd);
    form = change(w);
    EXPECT_EQ(form.value("?SPR:S_NAME"), kNames[12]);
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Next));
    form = ui_->window("Изменение записи").settle();
    EXPECT_EQ(form.value("?SPR:S_NAME"), kNames[12]) << "the last row opens again";
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Prior));
    form = ui_->window("Изменение записи").settle();
    EXPECT_EQ(form.value("?SPR:S_NAME"), kNames[11]);
    form.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));

    // Save-and-add in a change turns it into an insert on an empty row.
    form = change(w);
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Insert));
    auto added = ui_->window("Новая запись").settle();
    EXPECT_EQ(added.value("?SPR:S_NAME"), "");
    added.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, RowChangedByAnotherStationIsShownAndDittoBringsBackTheTypedName)
{
    BookRun run(RESURSES, 0);
    auto w = open();
    auto form = change(w);
    testsupport::Station other;
    ASSERT_TRUE(other.change("UPDATE SPRAV SET S_NAME = 'Азот сжатый' WHERE ID_SPR = 111"));
    form.type("?SPR:S_NAME", "Азот чистый");
    form.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Изменить эти данные ?");
    rt::MessageSpec m = ui_->message();
    EXPECT_EQ(m.caption, "Record Was Not Updated");
    ui_->answer(rt::Ok);
    idle(form);
    ASSERT_TRUE(form.isOpen());
    EXPECT_EQ(form.value("?SPR:S_NAME"), "Азот сжатый");
    EXPECT_EQ(form.focus(), "?SPR:S_NAME");
    form.key("?SPR:S_NAME", rt::keys::CtrlQuote);
    EXPECT_EQ(form.value("?SPR:S_NAME"), "Азот чистый");
    form.press("?OK");
    ui_->answerMessage(rt::Yes);
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_EQ(scalar("SELECT S_NAME FROM SPRAV WHERE ID_SPR = 111"), "Азот чистый");
    w.settle();
    EXPECT_EQ(current(w), "Азот чистый");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, DittoBringsBackTheNameLastWrittenOnAnyThread)
{
    {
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
    ASSERT_TRUE(other.hold("UPDATE SPRAV SET L_NAME = 'занято' WHERE ID_SPR = 111"));
    form.type("?SPR:S_NAME", "Азот технический");
    form.press("?OK");
    ui_->answerMessage(rt::Yes);
    rt::MessageSpec m = ui_->message(20s);
    EXPECT_EQ(m.caption, "Transaction Framing Error");
    ui_->answer(rt::Ok);
    rt::MessageSpec retry = ui_->message();
    EXPECT_EQ(retry.caption, "Record Update Error");
    ui_->answer(rt::No);
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    ASSERT_TRUE(other.letGo());
    EXPECT_EQ(scalar("SELECT S_NAME FROM SPRAV WHERE ID_SPR = 111"), "Азот газообразный");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Resources, ReadRightRefusedOpensNoWindow)
{
    glo::IDSOTR = 3;  // a master: no right on resources
    BookRun run(RESURSES, 0);
    rt::MessageSpec m = ui_->message();
    EXPECT_EQ(m.owner, nullptr) << "told before any window of the book";
    ui_->answer(rt::Ok);
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 2);
}

TEST_F(Resources, WriteRightRefusedWritesNothing)
{
    glo::IDSOTR = 2;  // a technologist: read only
    BookRun run(RESURSES, 0);
    auto w = open();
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
    BookRun run(RESURSES, 4, [] { putResource(101, "Электроэнергия"); });
    auto w = open();
    EXPECT_EQ(current(w), "Электроэнергия");
    EXPECT_EQ(w.cell("?List", w.selected("?List"), 2), "");
    w.press("?Select");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().unit(), 8);
    EXPECT_EQ(scalar("SELECT KOD_SPR FROM SPRAV WHERE ID_SPR = 101"), "8");
}

}  // namespace
}  // namespace booktest

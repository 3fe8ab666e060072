// The contract of the flat-book shell: its browse and form steps played on a tiny book of the
// tests' own (one table, two fields), and on each real book on the shell, which is a row of
// the table below where it differs. A new book then needs tests only for its differences. A
// case that does not apply to a book is left out for its row, which gives the reason.
#include "refbooks/BookFixture.h"

#include "common/GET_SPR_LIST.h"
#include "common/SEL_SPRAV.h"
#include "common/SPRDOST.h"
#include "refbooks/OBJECT.h"
#include "refbooks/PARAMOSN.h"
#include "refbooks/PODPISI_S.h"
#include "refbooks/PRICHINA.h"
#include "refbooks/RESURSES.h"
#include "refbooks/TARIF_NEW.h"
#include "refbooks/TIPDOK.h"
#include "refbooks/TIPKTS.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Toolbar.h"
#include "shared/Globals.h"
#include "shared/book/Browse.h"
#include "shared/book/Form.h"
#include "shared/window/StandardWarnings.h"

#include <stdexcept>

namespace booktest {
namespace {

using rt::headless::Win;

// ---- the tiny book: TINY (ID, NAME), its browse TINY and its form U_TINY ----

const char* kTinyDdl = R"(
CREATE SEQUENCE S_TINY;
CREATE TABLE TINY (ID INTEGER NOT NULL, NAME VARCHAR(30),
    CONSTRAINT PK_TINY PRIMARY KEY (ID) USING INDEX PK_TINY);
CREATE UNIQUE DESCENDING INDEX PK_TINY_DESC ON TINY (ID);
CREATE INDEX I_TINY_NAME ON TINY (NAME, ID);
CREATE DESCENDING INDEX I_TINY_NAME_DESC ON TINY (NAME, ID);
SET TERM ^ ;
CREATE TRIGGER TINY_BI FOR TINY ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR S_TINY;
END^
SET TERM ; ^
INSERT INTO TINY (NAME) VALUES ('Альфа');
INSERT INTO TINY (NAME) VALUES ('Бета');
INSERT INTO TINY (NAME) VALUES ('Гамма');
INSERT INTO TINY (NAME) VALUES ('Дельта');
INSERT INTO TINY (NAME) VALUES ('Эпсилон');
)";

const rt::TableDef kTiny{"TINY", "TIN", "",
                         {{"ID", rt::FieldType::Long}, {"NAME", rt::FieldType::String, 30}},
                         {{"PrimaryKey", {"ID"}, true, true, "PK_TINY", "PK_TINY_DESC"},
                          {"K_NAME", {"NAME", "ID"}, false, false, "I_TINY_NAME", "I_TINY_NAME_DESC"}}};

// The tiny book's rules: a row changed by another station is read again (result 2).
int tinyUpdate(int)
{
    rt::Table& t = rt::Table::of(kTiny);
    if (t.put()) return 0;
    if (rt::Table::error().code == rt::kChangedByOther) {
        wnd::standardWarning(38);
        t.watch();
        t.get(*kTiny.primaryKey());
        return 2;
    }
    wnd::standardWarning(15, {"TINY"});
    return 1;
}

int tinyRemove()
{
    if (rt::Table::of(kTiny).remove()) return 0;
    wnd::standardWarning(15, {"TINY"});
    return 1;
}

book::FormSpec tinyForm()
{
    book::FormSpec s;
    s.procedure = "U_TINY";
    s.help = "~U_TINY";
    s.at = {0, 0, 160, 60};
    s.primary = &kTiny;
    s.tables = {&kTiny};
    s.layout = [](rt::Window& w) {
        w.addEntry("?TIN:NAME", {8, 8, 140, 12}, "@s30");
        w.addButton("?OK", {60, 30, 44, 16}, "", "ok");
        w.addButton("?Cancel", {108, 30, 44, 16}, "", "cancel");
    };
    s.fields = {{"?TIN:NAME", "TIN:NAME", "@s30", true}};
    s.update = tinyUpdate;
    s.remove = tinyRemove;
    return s;
}

void U_TINY() { book::Form(tinyForm()).run(); }

void TINY()
{
    book::BrowseSpec s;
    s.procedure = "TINY";
    s.title = "Маленький справочник";
    s.help = "~TINY";
    s.at = {0, 0, 220, 120};
    s.area = 8;
    s.tables = {&kTiny};
    s.primary = &kTiny;
    lst::ListSpec& l = s.list;
    l.primary = &kTiny;
    l.order = "TIN:K_NAME";
    l.keep = {"TIN:ID", "TIN:NAME"};
    l.tableName = "TINY";
    l.valueOnly = {"TIN:ID"};
    l.build = [](lst::Entry& e) { e.row.cells = {rt::Table::of(kTiny).rec().clip("TIN:NAME")}; };
    s.layout = [](rt::Window& w) {
        w.addList("?List", {4, 4, 160, 110}, {{"Имя", 150, true, true}});
        w.addButton("?Insert", {170, 4, 44, 16}, "", "insert");
        w.addButton("?Change", {170, 22, 44, 16}, "", "change");
        w.addButton("?Delete", {170, 40, 44, 16}, "", "delete");
        w.addButton("?Select", {170, 76, 44, 16}, "", "select");
        w.addButton("?Close", {170, 98, 44, 16}, "", "exit");
    };
    s.popup = {book::Action::Insert, book::Action::Change, book::Action::Delete,
               book::Action::Select};
    s.form = U_TINY;
    book::Browse(std::move(s)).run();
}

// ---- the books on the shell, as rows of the contract ----

struct BookRow {
    const char* label;
    void (*procedure)();
    const char* title;
    const char* nameUse;     // the form's entry that names a row
    const char* count;       // the book's rows
    const char* empty;       // empties the book
    const char* closeUse;
    bool hasSelect;
    const char* popup;       // the popup on a list with rows, browsing ("": no popup)
    const char* first;       // the first row's name
    const char* second;      // the second's ("": no case reads it)
    const char* typed;       // a new row's name as the form takes it and the list shows it
    void (*fillMore)(Win& form);  // the rest of a new row
    const char* removeFirst; // another station deletes the first row
    int noRightUser;         // IDSOTR without the read right
    int readOnlyUser;        // IDSOTR with the read right only
    const char* grantRead;   // gives that user the read right, when needed
    int column = 1;          // the list's column that names a row
    const char* insertNotice = nullptr;  // the message shown after an insert, answered OK
    int closeAnswer = 1;     // what the close button answers
    bool selectShown = false;  // the select button shows, disabled, outside select mode
    const char* setUp = nullptr;  // run on the database first
    const char* selectTitle = nullptr;  // the window's title in select mode, when another
    // The cases (test names) that do not apply to the book, each with the reason.
    std::vector<std::pair<const char*, const char*>> skips = {};
};

void noMore(Win&) {}
void parameterMore(Win& f) { f.type("?SPR:S_NAME", "W"); }
void partTypeMore(Win& f) { f.type("?SPR:KLASS_SPR", "11"); }
void noticePositions() { PODPISI_S(742); }
void unitPicker() { SEL_SPRAV(2, ""); }
void unitList() { GET_SPR_LIST("PRIZ_SPR = 2"); }
void objectMore(Win& f) { f.type("?KTS:OBOZN", "КОНТРАКТ-1"); }
void resourceMore(Win& f) { f.choose("?Unit", "шт"); }
void reasonMore(Win& f) { f.type("?SPR:L_NAME", "Новая причина"); }
void tariffMore(Win& f)
{
    f.type("?SPR:KOD_SPR", "7");
    f.type("?SPR:L_NAME", "99");
}

// What a picker leaves out of the contract: it has no form, writes nothing, asks no right.
using Skips = std::vector<std::pair<const char*, const char*>>;
const Skips kPickerSkips = {
    {"EntryOpensInListModeAndCloseAnswersOne",
     "a picker has no close, insert or change: it answers 2 unless a row is picked"},
    {"ReadRightRefusedOpensNoWindow", "a picker asks no right"},
    {"WriteRightRefusedCallsNoFormAndWritesNothing", "a picker writes nothing"},
    {"InsertWritesTheRowAndTheListStandsOnIt", "a picker has no form"},
    {"CancelWritesNothingAndAnswersTwoToTheBrowse", "a picker has no form"},
    {"ChangeAsksAndWritesTheRow", "a picker has no form"},
    {"UntouchedChangeAnswersAsTheBookWrites", "a picker has no form"},
    {"DeleteAsksAndTakesTheRowOut", "a picker has no form"},
    {"NextRecordWritesAndOpensTheFormOnTheFollowingRow", "a picker has no form"},
    {"EmptyBookOffersOnlyInsert", "a picker offers no insert"},
};
Skips unitPickerSkips()
{
    Skips s = kPickerSkips;
    s.push_back({"SelectModeHandsTheRowBackAndCloseAnswersTwo",
                 "its OK picks in every mode (test_sel_sprav)"});
    return s;
}

const BookRow kBooks[] = {
    {"tiny", TINY, "Маленький справочник", "?TIN:NAME", "SELECT COUNT(*) FROM TINY",
     "DELETE FROM TINY", "?Close", true, "Добавить|Изменить|Удалить|-|~Выбор", "Альфа", "Бета",
     "Вега", noMore, "DELETE FROM TINY WHERE ID = (SELECT MIN(ID) FROM TINY)", 3, 2, nullptr},
    {"resources", RESURSES, "Справочник ресурсов", "?SPR:S_NAME",
     "SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 5", "DELETE FROM SPRAV WHERE PRIZ_SPR = 5",
     "?Close", true, "Добавить|Изменить|Удалить|-|~Выбор", "Азот газообразный", "Бензин Нефрас",
     "Аммиак", resourceMore, "DELETE FROM SPRAV WHERE ID_SPR = 111", 3, 2, nullptr},
    // The grid: no popup, no select button, Exit; an untouched change writes nothing.
    {"tariff", TARIF_NEW, "Тарифная сетка", "?SPR:S_NAME",
     "SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 36", "DELETE FROM SPRAV WHERE PRIZ_SPR = 36",
     "?Exit", false, "", "1", "1", "0", tariffMore, "DELETE FROM SPRAV WHERE ID_SPR = 601", 2, 2,
     "INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR) VALUES (23, 314, 21, 1)"},
    // The change reasons: the strip with Exit, a three-item popup, no select button.
    {"reasons", PRICHINA, "Коды причин изменений", "?SPR:S_NAME",
     "SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 3", "DELETE FROM SPRAV WHERE PRIZ_SPR = 3",
     "?Exit", false, "Добавить|Изменить|Удалить", "A2", "B1", "E5", reasonMore,
     "DELETE FROM SPRAV WHERE ID_SPR = 3802", 3, 2, nullptr},
    // The tooling parameters: named by the full name (the designation beside it); a change
    // asks only when something differs.
    {"parameters", PARAMOSN, "Справочник параметров", "?SPR:L_NAME",
     "SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 17", "DELETE FROM SPRAV WHERE PRIZ_SPR = 17",
     "?Close", true, "Добавить|Изменить|Удалить|-|~Выбор", "Диаметр", "Длина", "Вес", parameterMore,
     "DELETE FROM SPRAV WHERE ID_SPR = (SELECT MIN(ID_SPR) FROM SPRAV WHERE PRIZ_SPR = 17)", 3,
     2, nullptr, 1, nullptr, 1, false, "DELETE FROM PARAMOSN"},
    // The signing positions of one document type (the notice: signed slots only).
    {"positions", noticePositions, " Перечень должностей для подписи", "?SPR:S_NAME",
     "SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 16 AND ID_SPAR = 742",
     "DELETE FROM SPRAV WHERE PRIZ_SPR = 16 AND ID_SPAR = 742", "?Close", true,
     "Добавить|Изменить|Удалить|-|~Выбор", "Разработал", "Начальник бюро", "Согласовал", noMore,
     "DELETE FROM SPRAV WHERE ID_SPR = (SELECT MIN(ID_SPR) FROM SPRAV WHERE PRIZ_SPR = 16 AND "
     "ID_SPAR = 742)",
     3, 2, nullptr},
    // The document types: Exit, a notice after an insert.
    {"doctypes", TIPDOK, " Справочник типов документов", "?SPR:S_NAME",
     "SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 4 AND ID_SPAR IS NULL",
     "DELETE FROM SPRAV WHERE PRIZ_SPR = 4", "?Exit", true,
     "Добавить|Изменить|Удалить|-|~Выбор", "ВТО", "Извещение", "Акт", noMore,
     "DELETE FROM SPRAV WHERE ID_SPR = (SELECT MIN(ID_SPR) FROM SPRAV WHERE PRIZ_SPR = 4 AND "
     "ID_SPAR IS NULL)",
     3, 2, nullptr, 1,
     "Не забудьте установить доступ к новому типу документа. При отсутствии доступа \"на "
     "чтение\" документ будет не виден.",
     1, true},
    // The part types: Exit, listed by order number, named in the second column.
    {"parttypes", TIPKTS, " Справочник типов ДСЕ", "?SPR:S_NAME",
     "SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 15", "DELETE FROM SPRAV WHERE PRIZ_SPR = 15",
     "?Exit", true, "Добавить|Изменить|Удалить|-|~Выбор", "Деталь", "СЕ", "Агрегат", partTypeMore,
     "DELETE FROM SPRAV WHERE ID_SPR = (SELECT MAX(ID_SPR) FROM SPRAV WHERE PRIZ_SPR = 15)", 3,
     2, "INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR) VALUES (23, 318, 21, 1)", 2,
     nullptr, 1, false, nullptr, nullptr,
     {}},
    // The objects book over KTS: named by the object's name; Close answers 2; the popup is
    // the source filter's; the form's OK confirms a change or a delete, asking nothing.
    {"objects", OBJECT, " Справочник конструкторско-технологических объектов",
     "?KTS:NAME_KTS", "SELECT COUNT(*) FROM KTS", "DELETE FROM KTS", "?Close", true,
     "Не определен|Зоркан|-|Найти \"Не определен\"", "Ложемент", "", "Кронштейн", objectMore,
     "DELETE FROM KTS WHERE ID_KTS = (SELECT MIN(ID_KTS) FROM KTS)", 3, 2, nullptr, 2, nullptr,
     2, true, nullptr, "Выбор ДСЕ",
     {{"ReadRightRefusedOpensNoWindow",
       "its rights are the object type's: the book opens for every user (test_object_changes)"},
      {"WriteRightRefusedCallsNoFormAndWritesNothing",
       "without the type's write right it opens nothing and asks nothing (test_object_changes)"},
      {"ChangeAsksAndWritesTheRow", "its form's OK writes a change unasked (test_object_form)"},
      {"DeleteAsksAndTakesTheRowOut", "its form's OK deletes unasked (test_object_form)"},
      {"EmptyBookOffersOnlyInsert", "its objects are referred to by the demo's other tables"},
      {"RefreshOnFocusShowsRowsOthersDeleted",
       "its objects are referred to by the demo's other tables"}}},
    // The unit picker: OK and Cancel of its own, no form, no rights.
    {"unitpicker", unitPicker, "Спр.ед.измерения", "", "SELECT COUNT(*) FROM SPRAV WHERE "
     "PRIZ_SPR = 2", "DELETE FROM SPRAV WHERE PRIZ_SPR = 2", "", false, "", "", "", "",
     noMore, "DELETE FROM SPRAV WHERE ID_SPR = (SELECT MIN(ID_SPR) FROM SPRAV WHERE PRIZ_SPR = "
     "2)", 3, 2, nullptr, 1, nullptr, 2, false, nullptr, nullptr,
     unitPickerSkips()},
    // The list picker: only the select button, shown in every mode, no form, no rights.
    {"listpicker", unitList, "Выбор из справочника", "", "SELECT COUNT(*) FROM SPRAV WHERE "
     "PRIZ_SPR = 2", "DELETE FROM SPRAV WHERE PRIZ_SPR = 2", "", true, "~ ", "", "", "",
     noMore, "DELETE FROM SPRAV WHERE ID_SPR = (SELECT MIN(ID_SPR) FROM SPRAV WHERE PRIZ_SPR = "
     "2)", 3, 2, nullptr, 1, nullptr, 2, true, nullptr, nullptr,
     kPickerSkips},
};

class Contract : public BookTest, public ::testing::WithParamInterface<BookRow> {
protected:
    void SetUp() override
    {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (const auto& [name, reason] : book().skips)
            if (test.substr(0, test.find('/')) == name) GTEST_SKIP() << reason;
        BookTest::SetUp();
        ASSERT_TRUE(db_->run(kTinyDdl)) << db_->log();
        if (book().setUp) {
            ASSERT_TRUE(exec(book().setUp));
        }
    }
    void TearDown() override
    {
        // An access-rights editor a book started is closed before the database goes.
        if (const int t = glo::THREAD_DOST) {
            dost::close();
            rt::waitThreadEnd(t, 10s);
        }
        BookTest::TearDown();
    }
    const BookRow& book() const { return GetParam(); }
    Win open() { return ui_->window(book().title).settle(); }
    std::string current(const Win& w)
    {
        return w.cell("?List", w.selected("?List"), book().column);
    }
    std::string count() { return scalar(book().count); }
    Win form(Win& w, rt::KeyStroke k, const char* title)
    {
        w.key("?List", k);
        return ui_->window(title).settle();
    }
    // The book's close button, or the frame's close for a book without one.
    void close(Win& w, BookRun& run)
    {
        if (*book().closeUse) w.press(book().closeUse);
        else w.close();
        ASSERT_TRUE(run.wait());
    }
};

TEST_P(Contract, EntryOpensInListModeAndCloseAnswersOne)
{
    BookRun run(book().procedure, 0);
    auto w = open();
    EXPECT_EQ(current(w), book().first);
    EXPECT_EQ(w.selected("?List"), 1);
    EXPECT_EQ(w.focus(), "?List");
    if (book().hasSelect) {
        EXPECT_EQ(w.hidden("?Select"), !book().selectShown);
        EXPECT_FALSE(w.enabled("?Select"));
    }
    const auto tb = rt::toolbar();
    EXPECT_EQ(tb.mode, rt::ToolbarState::Mode::List);
    EXPECT_TRUE(tb.button(rt::vcr::Insert).enabled);
    EXPECT_TRUE(tb.button(rt::vcr::Change).enabled);
    EXPECT_FALSE(tb.button(rt::vcr::Select).enabled);
    close(w, run);
    EXPECT_EQ(run.outcome().response, book().closeAnswer);
}

TEST_P(Contract, TheFramesCloseAnswersTwo)
{
    BookRun run(book().procedure, 0);
    auto w = open();
    w.close();
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 2);
}

TEST_P(Contract, ReadRightRefusedOpensNoWindow)
{
    glo::IDSOTR = book().noRightUser;
    BookRun run(book().procedure, 0);
    ui_->answerMessage(rt::Ok);
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 2);
    EXPECT_TRUE(ui_->titles().empty());
}

TEST_P(Contract, WriteRightRefusedCallsNoFormAndWritesNothing)
{
    if (book().grantRead) exec(book().grantRead);
    const std::string before = count();
    glo::IDSOTR = book().readOnlyUser;
    BookRun run(book().procedure, 0);
    auto w = open();
    for (rt::KeyStroke k : {rt::keys::Insert, rt::keys::CtrlEnter, rt::keys::Delete}) {
        w.key("?List", k);
        ui_->answerMessage(rt::Ok);
        EXPECT_EQ(ui_->titles(), std::vector<std::string>{book().title});
    }
    EXPECT_EQ(count(), before);
    close(w, run);
}

TEST_P(Contract, InsertWritesTheRowAndTheListStandsOnIt)
{
    const std::string before = count();
    BookRun run(book().procedure, 0);
    auto w = open();
    auto f = form(w, rt::keys::Insert, "Новая запись");
    EXPECT_EQ(f.value(book().nameUse), "");
    EXPECT_EQ(f.focus(), book().nameUse);
    EXPECT_EQ(rt::toolbar().mode, rt::ToolbarState::Mode::Form);
    f.type(book().nameUse, book().typed);
    book().fillMore(f);
    f.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    if (book().insertNotice) {
        EXPECT_EQ(ui_->answerMessage(rt::Ok).text, book().insertNotice);
    }
    EXPECT_EQ(current(w), book().typed);
    EXPECT_EQ(count(), std::to_string(std::stoi(before) + 1));
    EXPECT_EQ(rt::toolbar().mode, rt::ToolbarState::Mode::List);
    EXPECT_EQ(w.focus(), "?List");
    close(w, run);
}

TEST_P(Contract, CancelWritesNothingAndAnswersTwoToTheBrowse)
{
    const std::string before = count();
    BookRun run(book().procedure, 0);
    auto w = open();
    auto f = form(w, rt::keys::Insert, "Новая запись");
    f.type(book().nameUse, book().typed);
    f.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    EXPECT_EQ(count(), before);
    EXPECT_EQ(current(w), book().first);
    close(w, run);
}

TEST_P(Contract, ChangeAsksAndWritesTheRow)
{
    BookRun run(book().procedure, 0);
    auto w = open();
    auto f = form(w, rt::keys::CtrlEnter, "Изменение записи");
    EXPECT_EQ(f.value(book().nameUse), book().first);
    f.type(book().nameUse, book().typed);
    f.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Изменить эти данные ?");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_EQ(current(w), book().typed);
    close(w, run);
}

TEST_P(Contract, UntouchedChangeAnswersAsTheBookWrites)
{
    BookRun run(book().procedure, 0);
    auto w = open();
    auto f = form(w, rt::keys::CtrlEnter, "Изменение записи");
    f.press("?OK");
    // Only the stamps can differ: no question either way.
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_FALSE(ui_->messagePending());
    EXPECT_EQ(current(w), book().first);
    close(w, run);
}

TEST_P(Contract, DeleteAsksAndTakesTheRowOut)
{
    const std::string before = count();
    BookRun run(book().procedure, 0);
    auto w = open();
    auto f = form(w, rt::keys::Delete, "Удаление записи");
    EXPECT_FALSE(f.enabled(book().nameUse)) << "a delete shows the row only";
    f.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::No).text, "Удалить эти данные ?");
    ASSERT_TRUE(ui_->waitNoWindow("Удаление записи"));
    EXPECT_EQ(count(), before) << "No keeps the row";
    auto again = form(w, rt::keys::Delete, "Удаление записи");
    again.press("?OK");
    ui_->answerMessage(rt::Yes);
    ASSERT_TRUE(ui_->waitNoWindow("Удаление записи"));
    EXPECT_EQ(count(), std::to_string(std::stoi(before) - 1));
    EXPECT_EQ(current(w), book().second);
    close(w, run);
}

TEST_P(Contract, NextRecordWritesAndOpensTheFormOnTheFollowingRow)
{
    BookRun run(book().procedure, 0);
    auto w = open();
    const std::string second = w.cell("?List", 2, book().column);
    auto f = form(w, rt::keys::CtrlEnter, "Изменение записи");
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Next));
    auto next = ui_->window("Изменение записи").settle();
    EXPECT_EQ(next.value(book().nameUse), second);
    next.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_EQ(w.selected("?List"), 2);
    close(w, run);
}

TEST_P(Contract, EmptyBookOffersOnlyInsert)
{
    exec(book().empty);
    BookRun run(book().procedure, 0);
    auto w = open();
    EXPECT_EQ(w.rowCount("?List"), 0);
    EXPECT_FALSE(w.enabled("?Change"));
    EXPECT_FALSE(w.enabled("?Delete"));
    EXPECT_FALSE(rt::toolbar().button(rt::vcr::Change).enabled);
    w.key("?List", rt::keys::Delete);
    EXPECT_EQ(ui_->titles(), std::vector<std::string>{book().title}) << "nothing to delete";
    auto f = form(w, rt::keys::Insert, "Новая запись");
    f.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    close(w, run);
}

TEST_P(Contract, PopupOffersTheBooksItems)
{
    BookRun run(book().procedure, 0);
    auto w = open();
    w.rightClick("?List", 1);
    if (*book().popup) {
        EXPECT_EQ(ui_->popup(), book().popup);
        ui_->dismissPopup();
    }
    EXPECT_FALSE(ui_->popupPending());
    close(w, run);
}

TEST_P(Contract, SelectModeHandsTheRowBackAndCloseAnswersTwo)
{
    auto open = [&] {
        return ui_->window(book().selectTitle ? book().selectTitle : book().title).settle();
    };
    if (book().hasSelect) {
        BookRun run(book().procedure, 4);
        auto w = open();
        EXPECT_FALSE(w.hidden("?Select"));
        EXPECT_TRUE(rt::toolbar().button(rt::vcr::Select).enabled);
        w.click("?List", 2);
        w.press("?Select");
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.outcome().response, 1);
    }
    BookRun run(book().procedure, 4);
    auto w = open();
    close(w, run);
    EXPECT_EQ(run.outcome().response, 2);
}

TEST_P(Contract, RefreshOnFocusShowsRowsOthersDeleted)
{
    BookRun run(book().procedure, 0);
    auto w = open();
    const int rows = w.rowCount("?List");
    w.click("?List", 2);
    exec(book().removeFirst);
    w.resize(w.state().at.w + 10, w.state().at.h);
    EXPECT_EQ(w.rowCount("?List"), rows - 1);
    close(w, run);
}

INSTANTIATE_TEST_SUITE_P(Books, Contract, ::testing::ValuesIn(kBooks),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- the form's spec ----

TEST(FormSpecContract, AFormWithoutItsRulesIsRefused)
{
    struct Case {
        const char* label;
        void (*clear)(book::FormSpec&);
    } cases[] = {
        {"no update rule", [](book::FormSpec& s) { s.update = nullptr; }},
        {"no delete rule", [](book::FormSpec& s) { s.remove = nullptr; }},
        {"no primary table", [](book::FormSpec& s) { s.primary = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        book::FormSpec s = tinyForm();
        c.clear(s);
        try {
            book::Form f(std::move(s));
            ADD_FAILURE() << "built";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("U_TINY"), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(book::Form f(tinyForm()));
}

}  // namespace
}  // namespace booktest

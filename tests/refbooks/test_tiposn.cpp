// The class form played through the headless driver with the buffer prepared as the
// catalogue's class tree prepares it: the order numbers by kind, the titles with the
// parent's name, and the write right asked by the form itself.
#include "refbooks/BookFixture.h"

#include "exports/Exports.h"
#include "refbooks/U_TIPOSN.h"
#include "runtime/db/Table.h"
#include "shared/Globals.h"
#include "shared/records/SPRAV.h"
#include "support/ProcRun.h"

namespace booktest {
namespace {

// A new class of `kind` under `parent` (0: a top class), as the tree leaves the buffer.
std::function<void()> newClass(int kind, std::int32_t parent)
{
    return [=] {
        rt::Record& r = rt::Table::of(db::SPRAV).rec();
        r.clear();
        r.set("SPR:PRIZ_SPR", kind);
        r.set("SPR:ID_SPAR", parent);
    };
}

// The stored row `id` read into the buffer, as the tree re-reads its node.
std::function<void()> storedClass(std::int32_t id)
{
    return [=] {
        rt::Table& t = rt::Table::of(db::SPRAV);
        t.open();
        t.rec().clear();
        t.rec().set("SPR:ID_SPR", id);
        t.get(*db::SPRAV.primaryKey());
        t.close();
    };
}

class Classes : public BookTest {
protected:
    // Adds a class named `name` and answers its KLASS_SPR.
    std::string add(int kind, std::int32_t parent, const std::string& name,
                    const std::string& title)
    {
        BookRun run(U_TIPOSN, 1, newClass(kind, parent));
        auto form = ui_->window(title).settle();
        form.type("?SPR:S_NAME", name);
        form.press("?OK");
        EXPECT_TRUE(run.wait());
        EXPECT_EQ(run.outcome().response, 1);
        return scalar("SELECT COALESCE(KLASS_SPR, -1) || '/' || COALESCE(ID_SPAR, -1) FROM SPRAV "
                      "WHERE S_NAME = ? AND PRIZ_SPR = ?",
                      {rt::Value(name), rt::Value(static_cast<std::int64_t>(kind))});
    }
};

TEST_F(Classes, OrderNumbersByKind)
{
    EXPECT_EQ(add(8, 0, "Штампы", "Новый класс"), "1/-1");  // the demo classes carry none
    EXPECT_EQ(add(8, 0, "Калибры", "Новый класс"), "2/-1");
    EXPECT_EQ(add(8, 71, "Стапели", "Новый подкласс к \"Приспособления\""), "-1/71");
    exec("UPDATE SPRAV SET KLASS_SPR = 7 WHERE S_NAME = 'Стапели'");
    EXPECT_EQ(add(11, 0, "Смазки", "Новый класс"), "5/-1");  // MATER's number
    EXPECT_EQ(add(22, 56, "Нормы труда", "Новый подкласс к \"Нормы\""), "6/56");  // TNOR's
    exec("UPDATE SPRAV SET L_NAME = 'MATER-old' WHERE L_NAME = 'MATER'");
    exec("UPDATE SPRAV SET L_NAME = 'TNOR-old' WHERE L_NAME = 'TNOR'");
    EXPECT_EQ(add(11, 0, "Абразивы", "Новый класс"), "0/-1");
    EXPECT_EQ(add(22, 831, "Нормы сборки", "Новый подкласс к \"Нормы времени\""), "0/831");
    // A subclass of kind 8 keeps its number on a rename.
    const std::string id = scalar("SELECT ID_SPR FROM SPRAV WHERE S_NAME = 'Стапели'");
    {
        BookRun run(U_TIPOSN, 2, storedClass(std::stoi(id)));
        auto form = ui_->window("Изменение подкласса к \"Приспособления\"").settle();
        form.type("?SPR:S_NAME", "Стапели сборочные");
        form.press("?OK");
        ui_->answerMessage(rt::Yes);
        ASSERT_TRUE(run.wait());
    }
    EXPECT_EQ(scalar("SELECT KLASS_SPR FROM SPRAV WHERE ID_SPR = ?", {rt::Value(static_cast<std::int64_t>(std::stoll(id)))}),
              "7");
    // A class of kind 22 takes TNOR's number again on a save once the type row is back.
    exec("UPDATE SPRAV SET L_NAME = 'TNOR', KLASS_SPR = 9 WHERE ID_SPR = 56");
    {
        BookRun run(U_TIPOSN, 2, storedClass(832));
        auto form = ui_->window("Изменение подкласса к \"Нормы\"").settle();
        form.press("?OK");
        ASSERT_TRUE(run.wait());
    }
    EXPECT_EQ(scalar("SELECT KLASS_SPR FROM SPRAV WHERE ID_SPR = 832"), "9");
}

TEST_F(Classes, TitlesNameTheParentCut)
{
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME) VALUES (991, 8, ?)",
         {rt::Value(std::string("Класс \"А\" с длинным названием"))});
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, S_NAME) VALUES (992, 8, 991, 'Подкласс')");
    // The column holds 30 characters: the cut to 32 never shortens a stored name.
    const std::string parent = "Класс \"А\" с длинным названием";
    struct Case {
        int request;
        std::function<void()> prepare;
        std::string title;
    };
    for (const Case& c : {Case{1, newClass(8, 0), "Новый класс"},
                          Case{2, storedClass(71), "Изменение класса"},
                          Case{3, storedClass(72), "Удаление класса"},
                          Case{1, newClass(8, 991), "Новый подкласс к \"" + parent + "\""},
                          Case{2, storedClass(992), "Изменение подкласса к \"" + parent + "\""},
                          Case{3, storedClass(992), "Удаление подкласса к \"" + parent + "\""}}) {
        SCOPED_TRACE(c.title);
        BookRun run(U_TIPOSN, c.request, c.prepare);
        auto form = ui_->window(c.title).settle();
        EXPECT_EQ(form.enabled("?SPR:S_NAME"), c.request != 3);
        form.press("?Cancel");
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.outcome().response, 2);
    }
}

TEST_F(Classes, RefusedRightShowsNoWindow)
{
    glo::IDSOTR = 2;  // a technologist: no right on the classes
    for (int kind : {8, 11, 22}) {
        SCOPED_TRACE(kind);
        BookRun run(U_TIPOSN, 1, newClass(kind, 0));
        ui_->answerMessage(rt::Ok);
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.outcome().response, 2);
        EXPECT_TRUE(ui_->titles().empty());
    }
}

TEST_F(Classes, DeleteAsksAndRemovesTheClass)
{
    BookRun run(U_TIPOSN, 3, storedClass(832));
    auto form = ui_->window("Удаление подкласса к \"Нормы\"").settle();
    form.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Удалить эти данные ?");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE ID_SPR = 832"), "0");
}

// The host's stand-in entry: the arguments asked in the argument window, the buffer prepared
// as the catalogue prepares it (a new class under the parent, or the stored class read by
// its id), and the answer the status line shows.
class ClassMenu : public Classes {
protected:
    struct Asked {
        const char* request;
        const char* kind;
        std::string parentOrClass;
    };
    // Runs the entry with `args` and plays the form titled `title` with `play`; answers the
    // status line's text.
    std::string entry(const Asked& args, const std::string& title,
                      const std::function<void(rt::headless::Win&)>& play)
    {
        auto shown = std::make_shared<std::string>();
        testsupport::ProcRun run(
            [shown] {
                const exports::Export* e = exports::find("U_TIPOSN");
                *shown = e ? exports::statusText(e->name, exports::runFromMenu(*e)) : "none";
            },
            0, db::SPRAV);
        auto ask = ui_->window("U_TIPOSN").settle();
        ask.type("?ARG1", args.request);
        ask.type("?ARG2", args.kind);
        ask.type("?ARG3", args.parentOrClass);
        ask.press("?OK");
        auto form = ui_->window(title).settle();
        play(form);
        EXPECT_TRUE(run.wait());
        return *shown;
    }
};

TEST_F(ClassMenu, InsertsAndChangesThroughTheStandInAndShowsTheAnswer)
{
    const std::string count = scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 8");
    EXPECT_EQ(entry({"1", "8", "71"}, "Новый подкласс к \"Приспособления\"",
                    [](rt::headless::Win& f) {
                        EXPECT_EQ(f.value("?SPR:S_NAME"), "");
                        f.type("?SPR:S_NAME", "Стапели");
                        f.press("?OK");
                    }),
              "U_TIPOSN returned 1; GLOBALRESPONSE 1");
    const std::string id =
        scalar("SELECT ID_SPR FROM SPRAV WHERE S_NAME = 'Стапели' AND PRIZ_SPR = 8 "
               "AND ID_SPAR = 71");
    ASSERT_NE(id, "<none>");
    EXPECT_EQ(std::stoi(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 8")),
              std::stoi(count) + 1);
    // The change reads the stored class by its id; the kind typed is not the class's.
    EXPECT_EQ(entry({"2", "0", id}, "Изменение подкласса к \"Приспособления\"",
                    [this](rt::headless::Win& f) {
                        EXPECT_EQ(f.value("?SPR:S_NAME"), "Стапели");
                        f.type("?SPR:S_NAME", "Стапели сборочные");
                        f.press("?OK");
                        ui_->answerMessage(rt::Yes);
                    }),
              "U_TIPOSN returned 1; GLOBALRESPONSE 1");
    EXPECT_EQ(scalar("SELECT S_NAME || '/' || PRIZ_SPR || '/' || ID_SPAR FROM SPRAV "
                     "WHERE ID_SPR = " + id),
              "Стапели сборочные/8/71");
    // A cancelled change answers 2 and writes nothing.
    EXPECT_EQ(entry({"2", "8", "72"}, "Изменение класса",
                    [](rt::headless::Win& f) {
                        f.type("?SPR:S_NAME", "Не то");
                        f.press("?Cancel");
                    }),
              "U_TIPOSN returned 2; GLOBALRESPONSE 2");
    EXPECT_EQ(scalar("SELECT S_NAME FROM SPRAV WHERE ID_SPR = 72"), "Инструмент");
}

}  // namespace
}  // namespace booktest

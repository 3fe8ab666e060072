// The objects book played as a user: start-up checks and the remembered type, the type list,
// the filters (type, search text, source) and orders, the locator and select mode.
#include "test_object_fixture.h"

#include "runtime/core/Settings.h"
#include "runtime/ui/Keys.h"

#include <algorithm>
#include <set>

namespace objtest {
namespace {

// Collects column 1 of ?List, where the object ids stand as text. A set drops the row order, so
// tests using it compare which objects are listed, not how they are sorted; an empty list gives an
// empty set.
std::set<std::string> ids(const rt::headless::Win& w)
{
    auto col = w.column("?List", 1);
    return {col.begin(), col.end()};
}

class ObjectBrowse : public ObjectTest {};

TEST_F(ObjectBrowse, NoTechnologicalObjectTypeShowsTheNoticeAndWritesTheRememberedType)
{
    // Renaming L_NAME of row 54 is enough to make the start-up check fail: the type is looked up
    // by that name, and 54 is the id the book remembers when it opens at objects 6 and 13.
    exec("UPDATE SPRAV SET L_NAME = 'TOBJ-OLD' WHERE ID_SPR = 54");
    rt::putIni(kObjectIni, kObjectSection, "IDTIP", "52");
    ProcRun run(OBJECT, 0);
    auto m = ui().message();
    EXPECT_EQ(m.caption, " Внимание !");
    EXPECT_EQ(m.text, "Не установлено соответствие \"Технологического объекта\" с типом ДСЕ из "
                      "справочника. Обратитесь к Администратору. ");
    ui().answer(rt::Ok);
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.result().response, 2);
    // No title at all means the book ended at the notice, before its window was opened.
    EXPECT_TRUE(ui().titles().empty());
    EXPECT_EQ(rt::getIni(kObjectIni, kObjectSection, "IDTIP"), "52");
    // The default "<missing>" tells a key written as empty text from a key never written. IDTIP
    // was put there by the test and must keep its 52.
    EXPECT_EQ(rt::getIni(kObjectIni, kObjectSection, "TIPDSE", "<missing>"), "");
}

TEST_F(ObjectBrowse, NoMaterialsTypeShowsItsNotice)
{
    // The same start-up check for row 55, spoiled in the same way; the notice differs only in the
    // type it names.
    exec("UPDATE SPRAV SET L_NAME = 'M' WHERE ID_SPR = 55");
    ProcRun run(OBJECT, 0);
    auto m = ui().message();
    EXPECT_EQ(m.text, "Не установлено соответствие \"Материалов\" с типом ДСЕ из справочника. "
                      "Обратитесь к Администратору. ");
    ui().answer(rt::Ok);
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.result().response, 2);
}

TEST_F(ObjectBrowse, TypeListLeavesOutTheNormsAndStartsWithAllTypes)
{
    ProcRun run(OBJECT, 0);
    auto w = ui().window(kTitle);
    std::vector<std::string> shown;
    for (const rt::ListRow& r : w.control("?TIP").rows) shown.push_back(r.cells.at(0));
    // Compared as a vector, so the order counts too: the "all types" entry first, then the names
    // alphabetically. The selected numbers in the other tests rest on this order: "СЕ" is the
    // seventh entry.
    EXPECT_EQ(shown, (std::vector<std::string>{"> Все типы...", "Герметики", "Деталь",
                                               "Документ", "ЛКМ", "Материалы", "СЕ",
                                               "Стандартное", "Стд. изделия", "Тех. объект"}));
    w.close();
    ASSERT_TRUE(run.wait());
}

// Where the list opens: the first call ever, a remembered id, a remembered name no longer
// in the list, a remembered id that is not a number.
struct StartCase {
    const char* idtip;     // nullptr: no key
    const char* tipdse;
    // An empty set stands for "all types"; the test then compares the row count instead of the
    // ids.
    std::set<std::string> objects;
    int selected;          // drop-list entry selected, 0 none
    const char* savedId;   // IDTIP written when the window closes
};

TEST_F(ObjectBrowse, OpensAtTheRememberedType)
{
    const StartCase cases[] = {
        {nullptr, nullptr, {"6", "13"}, 0, "54"},       // the last type row read
        {"52", "", {"1", "11", "60", "61"}, 7, "52"},               // the name from the remembered id
        {"51", "Нет такого", {"6", "13"}, 0, "54"},      // last entry of the sorted list
        {"5x1", "", {"6", "13"}, 0, "54"},              // not a number: 0, nothing remembered
        {"0", "> Все типы...", {}, 1, "0"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.idtip ? c.idtip : "first call");
        // The book writes IDTIP when it closes, so the file left by one case would be the
        // remembered type of the next. The relative name is enough, as the fixture has moved into
        // the test's own folder.
        std::filesystem::remove("MASTEROK.INI");
        if (c.idtip) rt::putIni(kObjectIni, kObjectSection, "IDTIP", c.idtip);
        if (c.tipdse) rt::putIni(kObjectIni, kObjectSection, "TIPDSE", c.tipdse);
        ProcRun run(OBJECT, 0);
        auto w = ui().window(kTitle);
        if (!c.objects.empty()) EXPECT_EQ(ids(w), c.objects);
        else EXPECT_EQ(w.rowCount("?List"), 24);  // every object, norms and materials too
        // Entry 7 is "СЕ", found from id 52 although the remembered name is empty. Where the list
        // falls back to type 54 nothing is selected in the drop-list, hence 0.
        EXPECT_EQ(w.selected("?TIP"), c.selected);
        w.press("?Close");
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.result().response, 2);
        // What is saved is the type really shown, not the one read at the start: the case that
        // begins with 51 and an unknown name ends with 54 in the file.
        EXPECT_EQ(rt::getIni(kObjectIni, kObjectSection, "IDTIP"), c.savedId);
    }
}

TEST_F(ObjectBrowse, ChoosingATypeIsRememberedForTheNextCall)
{
    {
        // The braces end the first run before the second begins, so the window found later under
        // the same title can only be the second book.
        ProcRun run(OBJECT, 0);
        auto w = ui().window(kTitle);
        w.choose("?TIP", "СЕ");
        EXPECT_EQ(ids(w), (std::set<std::string>{"1", "11", "60", "61"}));
        EXPECT_EQ(w.focus(), "?List");
        w.close();
        ASSERT_TRUE(run.wait());
    }
    // Both keys are read between the two calls, which shows that the first book wrote them and
    // that the second had them to start from.
    EXPECT_EQ(rt::getIni(kObjectIni, kObjectSection, "IDTIP"), "52");
    EXPECT_EQ(rt::getIni(kObjectIni, kObjectSection, "TIPDSE"), "СЕ");
    ProcRun again(OBJECT, 0);
    auto w = ui().window(kTitle);
    EXPECT_EQ(w.selected("?TIP"), 7);
    EXPECT_EQ(ids(w), (std::set<std::string>{"1", "11", "60", "61"}));
}

struct FilterCase {
    const char* type;
    const char* search;
    bool sourceFilter;
    std::set<std::string> objects;
};

TEST_F(ObjectBrowse, FiltersByTypeSearchTextAndSource)
{
    // The filters add up. For "Деталь" five objects shrink to {2, 10, 16} with the source filter
    // and to {10, 16} once the text "12" is asked for as well.
    const FilterCase cases[] = {
        {"Деталь", "", false, {"2", "3", "9", "10", "16"}},
        {"Деталь", "", true, {"2", "10", "16"}},   // a missing source is not "undefined"
        {"Деталь", "12", true, {"10", "16"}},
        {"> Все типы...", "12", false, {"10", "11", "16", "31", "41"}},
        {"> Все типы...", "O'Р", false, {"16"}},   // a quote in the text
        {"> Все типы...", "болт", false, {"4"}},   // without regard to case
        {"> Все типы...", "", true, {"1", "2", "4", "5", "10", "12", "15", "16", "60", "61"}},
        {"СЕ", "нет такого", false, {}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " / " + c.search + (c.sourceFilter ? " / source" : ""));
        ProcRun run(OBJECT, 0);
        auto w = ui().window(kTitle);
        w.choose("?TIP", c.type);
        w.type("?SearchText", c.search);
        w.press("?Search");
        if (c.sourceFilter) {
            // The popup is opened by a right click on row 1, so a case with the source filter
            // needs at least one row left after the type and the search text.
            ASSERT_GT(w.rowCount("?List"), 0);
            w.rightClick("?List", 1);
            EXPECT_EQ(ui().popup(), "Не определен|Зоркан|-|Найти \"Не определен\"");
            // The separator is not counted: the items are 1 "Не определен", 2 "Зоркан" and 3 the
            // filter.
            ui().choose(3);
        }
        EXPECT_EQ(ids(w), c.objects);
        w.close();
        ASSERT_TRUE(run.wait());
    }
}

TEST_F(ObjectBrowse, SourceFilterItemIsCheckedWhileOnAndSwitchesBack)
{
    ProcRun run(OBJECT, 0);
    auto w = ui().window(kTitle);
    w.choose("?TIP", "Деталь");
    w.rightClick("?List", 1);
    ui().popup();
    ui().choose(3);
    w.rightClick("?List", 1);
    // The plus sign in front of the item is how the popup text shows a checked entry. Choosing it
    // again switches the filter off, and the five objects of the type are back.
    EXPECT_EQ(ui().popup(), "Не определен|Зоркан|-|+Найти \"Не определен\"");
    ui().choose(3);
    EXPECT_EQ(ids(w), (std::set<std::string>{"2", "3", "9", "10", "16"}));
}

TEST_F(ObjectBrowse, RowsShowSourceSaverAndDate)
{
    ProcRun run(OBJECT, 0);
    auto w = ui().window(kTitle);
    // The rows looked at belong to different types (3 and 9 are "Деталь", 1 is "СЕ", 7 is among
    // "Герметики"), so one list of all types is needed to see them together.
    w.choose("?TIP", "> Все типы...");
    const auto col = w.column("?List", 1);
    auto rowOf = [&](const std::string& id) {
        auto it = std::find(col.begin(), col.end(), id);
        // The iterator offset counts from 0 and list rows from 1: an id at offset 4 is in row 5.
        return static_cast<int>(it - col.begin()) + 1;
    };
    // Column 7 shows the source as a short mark: "З" for Зоркан, "Тс" for the supply system, and
    // nothing for object 9, which has no source.
    EXPECT_EQ(w.cell("?List", rowOf("3"), 7), "З");
    EXPECT_EQ(w.cell("?List", rowOf("7"), 7), "Тс");
    EXPECT_EQ(w.cell("?List", rowOf("9"), 7), "");
    EXPECT_EQ(w.cell("?List", rowOf("3"), 9), "Технологова М.С.");
    EXPECT_EQ(w.cell("?List", rowOf("3"), 10), "15.03.26");
    EXPECT_EQ(w.cell("?List", rowOf("1"), 8), "100234");
    EXPECT_EQ(w.cell("?List", rowOf("1"), 6), "шт");
}

TEST_F(ObjectBrowse, SelectModeOpensAtTheCallersObjectAndPicksTheRow)
{
    // The remembered type is that of the caller's object, 51, so object 10 is in the list when the
    // book opens.
    rt::putIni(kObjectIni, kObjectSection, "IDTIP", "51");
    ProcRun run(OBJECT, 4, 0, [] {
        rt::Record& k = rt::Table::of(db::KTS).rec();
        k.clear();
        k.set("ID_KTS", 10);
        k.set("ID_TIP", 51);
        k.set("NAME_KTS", "Уголок");
        k.set("OBOZN", "204.0110.1040.012");
    });
    auto w = ui().window("Выбор ДСЕ");
    EXPECT_TRUE(w.enabled("?Select"));
    EXPECT_TRUE(w.control("?Select").bold);
    ASSERT_GT(w.selected("?List"), 0);
    // By name "Уголок" is the last of the five objects of this type, so the match cannot come from
    // the list merely opening on its first row.
    EXPECT_EQ(w.cell("?List", w.selected("?List"), 1), "10");
    EXPECT_EQ(w.value("?KTS:ID_KTS"), "10");
    w.press("?Select");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.result().response, 1);
    // id() reads the first field of the KTS buffer kept when the procedure ended, which is how the
    // picked object gets back to the caller.
    EXPECT_EQ(run.result().id(), 10);
}

TEST_F(ObjectBrowse, SelectModeCloseButtonAnswersTwo)
{
    ProcRun run(OBJECT, 4);
    auto w = ui().window("Выбор ДСЕ");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.result().response, 2);
}

TEST_F(ObjectBrowse, BrowseModeKeepsSelectDisabledAndAStalePrizOpensThePlainBook)
{
    ProcRun run(OBJECT, 0, 0x207);  // low byte 7: no such mode
    auto w = ui().window(kTitle);
    EXPECT_FALSE(w.enabled("?Select"));
    // The unknown mode is put back to 0 by the time the book is open, and the window has the plain
    // title rather than that of select mode.
    EXPECT_EQ(glo::PRIZ.load(), 0);
    w.doubleClick("?List", 1);   // mode 0 without select: nothing
    EXPECT_TRUE(w.isOpen());
    w.close();
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.result().response, 2);
}

}  // namespace
}  // namespace objtest

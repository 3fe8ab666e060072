// The positions and materials lists as tables of cases: search texts against the restricted
// rows, the filter that stays the same over refills, the orders by header, icons, colours,
// marks and the inspection text of the materials.
#include "tooling/CatalogueFixture.h"

#include "runtime/core/Settings.h"
#include "runtime/db/Session.h"

#include <algorithm>

namespace tooltest {
namespace {

// Every row of a list at once: the page made taller than the demo.
rt::headless::Win& everything(rt::headless::Win& w, const char* list)
{
    // The width and height passed are the window's present ones, so the size stays as it was and
    // only the number of visible rows differs.
    w.visibleRows(list, 60);
    w.resize(w.state().at.w, w.state().at.h);
    return w;
}

// Runs the SQL on the calling thread's current session and returns the first column as text, in
// the order of the rows. Comparing this with a list column therefore checks the sort order as well
// as the set of rows.
std::vector<std::string> ids(const std::string& sql, Catalogue& t)
{
    (void)t;
    std::vector<std::string> out;
    rt::Session::current().exec(sql, {}, [&](const rt::Row& r) {
        out.push_back(r.cols[0].toString());
        return true;
    });
    // The session taken by current() above is given back before returning; the ids are already
    // copied out as strings.
    rt::Session::release();
    return out;
}

// One window serves all the cases, so search text and checkbox carry over from case to case. The
// expected rows come from SQL over the same view, not from fixed ids.
TEST_F(Catalogue, SearchAndRestrictedRowsAsTable)
{
    // The doubled quotes are SQL escapes: the stored name is Сверло '12'. Its text matches both
    // the search "12" and the search for a lone quote, which would break a statement that pasted
    // it in unescaped.
    exec("UPDATE OBOR SET NM_OB = 'Сверло ''12''' WHERE ID_OB = 4");
    // A search compares the whole text with name, code and standard, and its leading digits with
    // the id: "12abc" looks for the text 12abc or for id 12. A text without leading digits has no
    // id condition.
    const struct {
        const char* search;
        bool restricted;
        const char* where;  // the same rows by SQL
    } cases[] = {
        {"", false, "PAS IS NULL"},
        {"", true, "1 = 1"},
        {"12", false, "PAS IS NULL AND (NM CONTAINING '12' OR SHIF CONTAINING '12' OR GOS CONTAINING '12' OR IDOB = 12)"},
        {"12", true, "(NM CONTAINING '12' OR SHIF CONTAINING '12' OR GOS CONTAINING '12' OR IDOB = 12)"},
        {"12abc", true, "(NM CONTAINING '12abc' OR SHIF CONTAINING '12abc' OR GOS CONTAINING '12abc' OR IDOB = 12)"},
        {"'", false, "PAS IS NULL AND (NM CONTAINING '''' OR SHIF CONTAINING '''' OR GOS CONTAINING '''')"},
        {"сверло", true, "NM CONTAINING 'сверло'"},
    };
    auto run = start(8);
    auto w = ui_->window(kTooling).settle();
    everything(w, "?Positions");
    for (const auto& k : cases) {
        SCOPED_TRACE(k.search);
        // The press flips the checkbox, so it is made only when the state differs from the wanted
        // one. Cases four and five both want restricted rows, and no press falls between them.
        if ((w.value("?ShowRestricted") == "1") != k.restricted) w.press("?ShowRestricted");
        w.type("?Search", k.search);
        w.press("?SearchButton");
        auto want = ids(std::string("SELECT IDOB FROM VOBOR WHERE PRIZ = 8 AND ") + k.where +
                            " ORDER BY UNM, USHI, IDOB", *this);
        EXPECT_EQ(w.column("?Positions", 1), want);
    }
    // A list that stays as it was could hide a failed query, so the absence of message boxes is
    // checked as well.
    EXPECT_EQ(ui_->messagesShown().size(), 0u) << "no database error";
    w.press("?Exit");
    ASSERT_TRUE(run->wait());
}

TEST_F(Catalogue, RefillsKeepTheirFilterAndHeadersSort)
{
    auto run = start(8);
    auto w = ui_->window(kTooling).settle();
    everything(w, "?Positions");
    const auto byName = w.column("?Positions", 1);
    // Twenty refills with nothing changed: a condition added again or an order lost on refill
    // would show as a different id column.
    for (int i = 0; i < 20; ++i) w.press("?SearchButton");
    EXPECT_EQ(w.column("?Positions", 1), byName);
    EXPECT_EQ(byName, ids("SELECT IDOB FROM VOBOR WHERE PRIZ = 8 AND PAS IS NULL"
                          " ORDER BY UPPER(NM), UPPER(SHIF), IDOB", *this));
    // Clicks count columns from 1, the columns array from 0: header 3 is columns[2]. The " v"
    // after a header tells which column sorts the list.
    w.clickHeader("?Positions", 3);
    EXPECT_EQ(w.control("?Positions").columns[1].header, "Наименование");
    EXPECT_EQ(w.control("?Positions").columns[2].header, "Обозначение v");
    EXPECT_EQ(w.column("?Positions", 1),
              ids("SELECT IDOB FROM VOBOR WHERE PRIZ = 8 AND PAS IS NULL ORDER BY SHIF, GOS, NM, IDOB", *this));
    w.clickHeader("?Positions", 5);  // "Назначение": nothing changes
    EXPECT_EQ(w.control("?Positions").columns[2].header, "Обозначение v");
    w.clickHeader("?Positions", 2);
    EXPECT_EQ(w.control("?Positions").columns[1].header, "Наименование v");
    EXPECT_EQ(w.column("?Positions", 1), byName);
    w.press("?Exit");
    ASSERT_TRUE(run->wait());
}

// Finds the row by the exact id in column 1 and returns it counted from 1, or 0 when the id is not
// listed. With the ids 12, 13, 1 the id "1" gives 3, since "12" is no match.
int rowOf(const rt::headless::Win& w, const char* list, const std::string& id)
{
    auto col = w.column(list, 1);
    auto it = std::find(col.begin(), col.end(), id);
    return it == col.end() ? 0 : static_cast<int>(it - col.begin()) + 1;
}

// Icon 1 is a marked row, 2 an unmarked one and 3 a restricted one. The rows are found by id, so
// the test does not depend on the sort order.
TEST_F(Catalogue, IconsColoursAndMarks)
{
    auto run = start(8);
    auto w = ui_->window(kTooling).settle();
    w.press("?ShowRestricted");
    everything(w, "?Positions");
    // Looks the row up anew on each call and returns a copy, so every check sees the state after
    // the latest click. The -1 turns the row number into an index from 0.
    auto row = [&](const char* id) { return w.control("?Positions").rows.at(rowOf(w, "?Positions", id) - 1); };
    EXPECT_EQ(row("1").icon, 2) << "typical, not marked";
    EXPECT_EQ(row("1").cellStyles.at(2).text, 0x000080);
    EXPECT_EQ(row("5").icon, 2) << "PAS 0 is not restricted";
    EXPECT_EQ(row("9").icon, 3) << "restricted";
    EXPECT_EQ(row("6").cellStyles.at(1).text, 0xC0C0C0) << "non-typical";
    EXPECT_EQ(row("6").cells.at(4), "Глубокие отверстия");

    // Marking replaces the purpose in cell 4 with the warning, because row 6 is non-typical. The
    // second click on the same cell, further down, must bring the purpose back.
    w.click("?Positions", rowOf(w, "?Positions", "6"), 1);  // the mark column
    EXPECT_EQ(row("6").icon, 1);
    EXPECT_EQ(row("6").cells.at(4), "НЕ ТИПОВОЙ. ПРИМЕНЕНИЕ НЕ РЕКОМЕНДУЕТСЯ.");
    EXPECT_EQ(row("6").cellStyles.at(4).back, 0xFFFF00);
    w.click("?Positions", rowOf(w, "?Positions", "9"), 1);
    EXPECT_EQ(row("9").icon, 3) << "a restricted row stays unmarked";
    w.click("?Positions", rowOf(w, "?Positions", "6"), 1);
    EXPECT_EQ(row("6").icon, 2);
    EXPECT_EQ(row("6").cells.at(4), "Глубокие отверстия");
    w.click("?Positions", rowOf(w, "?Positions", "3"), 1);
    // Marks live through scrolling and refills.
    w.visibleRows("?Positions", 3);
    // With three visible rows, forty steps down and forty up take row 3 out of the page and load
    // it again, so its mark has to be kept apart from the page.
    w.resize(w.state().at.w, w.state().at.h);
    for (int i = 0; i < 40; ++i) w.key("?Positions", rt::keys::Down);
    for (int i = 0; i < 40; ++i) w.key("?Positions", rt::keys::Up);
    everything(w, "?Positions");
    EXPECT_EQ(row("3").icon, 1);
    // Column 2 lies outside the mark column: the click is there to make the row current, which ?Id
    // then shows.
    w.click("?Positions", rowOf(w, "?Positions", "3"), 2);
    EXPECT_EQ(w.value("?Id"), "3");
    w.press("?Exit");
    ASSERT_TRUE(run->wait());
}

TEST_F(Catalogue, MaterialsInspectionText)
{
    // VARIANT's first four characters: the forms of the inspection marks.
    const char* materials[][3] = {{"17", "Клей", "1"}, {"18", "Герметик анаэробный", "115"},
                                  {"19", "Эмаль", "10"}, {"20", "Растворитель", " 1"}};
    // Adds the forms of VARIANT used below beside the demo's materials 7 and 8.
    for (auto& m : materials)
        exec("INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN, VARIANT, ID_EDI) VALUES (?, 61, ?, 'X', ?, 2)",
             {rt::Value(std::stoi(m[0])), rt::Value(m[1]), rt::Value(m[2])});
    auto run = start(11);
    auto w = ui_->window(kMaterials).settle();
    w.press("?ShowRestricted");
    everything(w, "?Materials");
    // The characters are read one by one. "1" alone gives "не подлежит"; a second character
    // without a third, as in "11" or "10", gives "НЕ ОГР."; in "115" the third is the number 5. An
    // empty or blank first character gives no text, whatever follows it.
    const struct {
        const char* id;
        const char* text;
    } cases[] = {{"17", "Вх.к.II, переисп. не подлежит"},       // VARIANT 1
                 {"7", "Вх.к.II, переисп.: НЕ ОГР."},           // 11
                 {"18", "Вх.к.II, переисп.= 5"},                // 115
                 {"19", "Вх.к.II, переисп.: НЕ ОГР."},          // 10
                 {"8", ""},                                     // empty
                 {"20", ""}};                                   // first character blank
    for (const auto& k : cases) {
        SCOPED_TRACE(k.id);
        int r = rowOf(w, "?Materials", k.id);
        ASSERT_GT(r, 0);
        EXPECT_EQ(w.cell("?Materials", r, 8), k.text);
    }
    EXPECT_EQ(w.cell("?Materials", rowOf(w, "?Materials", "7"), 6), "кг");
    w.press("?Exit");
    ASSERT_TRUE(run->wait());
}

}  // namespace
}  // namespace tooltest

namespace tooltest {
namespace {

// Id of the selected position, or an empty string when no row is selected, so that a comparison
// with an id fails instead of reading row 0.
std::string currentId(const rt::headless::Win& w)
{
    const int r = w.selected("?Positions");
    return r ? w.cell("?Positions", r, 1) : std::string();
}

TEST_F(Catalogue, LocatorMovesToTheRowsOfTheCharacter)
{
    auto run = start(8);
    auto w = ui_->window(kTooling).settle();
    // By name, without regard to case: the first "Ф" is "фреза дисковая" (8).
    w.key("?Positions", rt::KeyStroke::character(U'ф'));
    EXPECT_EQ(currentId(w), "8");
    // On a row of that character: one row down.
    w.key("?Positions", rt::KeyStroke::character(U'Ф'));
    EXPECT_EQ(currentId(w), "7");
    // Another character: the first row of it.
    w.key("?Positions", rt::KeyStroke::character(U'м'));
    EXPECT_EQ(currentId(w), "13");
    // By drawing code, case kept: the first code beginning with "П".
    w.clickHeader("?Positions", 3);
    w.key("?Positions", rt::KeyStroke::character(U'П'));
    // The source is UTF-8, where "П" takes two bytes, so substr(0, 2) is exactly the first letter.
    EXPECT_EQ(w.cell("?Positions", w.selected("?Positions"), 3).substr(0, 2), "П");
    // The tool tip: name, code and standard, then the purpose.
    w.key("?Positions", rt::KeyStroke::character(U'2'));
    EXPECT_EQ(currentId(w), "7");  // 2220-0001
    // Code and standard stand together without a blank, and the purpose begins on a new line.
    EXPECT_EQ(w.control("?Positions").tip, "Фреза концевая 2220-0001ГОСТ 17025-71\nОбработка пазов");
    w.press("?Exit");
    ASSERT_TRUE(run->wait());
}

TEST_F(Catalogue, DepartmentNamesEnterThePopupSafely)
{
    // The popup text is itself markup: "|" parts the items and "~" greys one. The name must lose
    // these and the braces, leaving ЦОС, or it would split or grey its own item.
    exec("UPDATE SPRAV SET S_NAME = '~Ц|О{С}' WHERE ID_SPR = 31");
    rt::putIni(".\\RUBRIKA.INI", "OSNASTKA", "LOC:UCHAST", "31");
    auto run = start(8);
    auto w = ui_->window(kTooling).settle();
    w.press("?Department");
    EXPECT_EQ(ui_->popup(), "Выбрать подразделение|-|~Снять фильтр|-|Отобрать по \"ЦОС\"");
    ui_->dismissPopup();
    w.press("?Exit");
    ASSERT_TRUE(run->wait());
}

}  // namespace
}  // namespace tooltest

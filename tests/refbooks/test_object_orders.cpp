// The objects book's orders by header click, the locator of the designation order, the
// marks switched by a click in the first column, and the icons and colours of the cells.
#include "test_object_fixture.h"

#include "runtime/ui/Keys.h"

#include <algorithm>

namespace objtest {
namespace {

// Drives the objects book through header clicks, typed characters and cell clicks, and compares
// what the list control then shows. The tests open the window, choose a type to fill the list,
// act, and read the control again, since a copy taken earlier doesn't follow later changes. Row
// and column numbers given to the window count from 1, while the vectors inside a control count
// from 0. Steps within a test build on each other: the order and the current row left by one are
// the start of the next.
class ObjectOrders : public ObjectTest {
protected:
    std::vector<std::string> headers(const rt::headless::Win& w)
    {
        std::vector<std::string> out;
        for (const rt::Column& c : w.control("?List").columns) out.push_back(c.header);
        // Indexes 1 and 3 are columns 2 and 4, the name and the designation, the two headers that
        // can carry the "v".
        return {out.at(1), out.at(3)};
    }
    std::string current(const rt::headless::Win& w)
    {
        const int row = w.selected("?List");
        return row ? w.cell("?List", row, 4) : std::string();
    }
    int rowOf(const rt::headless::Win& w, int id)
    {
        const auto col = w.column("?List", 1);
        auto it = std::find(col.begin(), col.end(), std::to_string(id));
        return it == col.end() ? 0 : static_cast<int>(it - col.begin()) + 1;
    }
    // The returned reference points into keep, which holds the copy of the control. It stays good
    // only while keep lives and isn't filled again, so rows held side by side need a keep each. An
    // id that isn't loaded gives row 0, and at() throws on the resulting huge index.
    const rt::ListRow& rowData(const rt::headless::Win& w, int id, rt::Control& keep)
    {
        keep = w.control("?List");
        return keep.rows.at(static_cast<std::size_t>(rowOf(w, id) - 1));
    }
};

struct HeaderCase {
    int column;
    bool byOboz;           // the order after the click
    const char* nameHeader;
    const char* obozHeader;
};

TEST_F(ObjectOrders, HeaderClicksChooseTheOrderAndMarkTheHeader)
{
    ProcRun run(OBJECT, 0);
    auto w = ui().window(kTitle);
    w.choose("?TIP", "Деталь");
    EXPECT_EQ(headers(w), (std::vector<std::string>{"Наименование", "Обозначение"}));
    // All cases run in one window, so their order matters: columns 3 and 5 are expected to leave
    // the designation order chosen by 4, and 10 is clicked with the name order already set by 2.
    const HeaderCase cases[] = {
        {4, true, "Наименование", "v Обозначение"},
        {3, true, "Наименование", "v Обозначение"},   // "Пасп." changes nothing
        {5, true, "Наименование", "v Обозначение"},   // nor "Рев."
        {1, false, "v Наименование", "Обозначение"},
        {4, true, "Наименование", "v Обозначение"},
        {2, false, "v Наименование", "Обозначение"},
        {10, false, "v Наименование", "Обозначение"},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.column);
        w.clickHeader("?List", c.column);
        EXPECT_EQ(headers(w), (std::vector<std::string>{c.nameHeader, c.obozHeader}));
        EXPECT_EQ(w.focus(), "?SearchText");
        // Goes to the very top, so that the first loaded row is also the first of the whole order.
        w.key("?List", rt::keys::CtrlHome);
        const auto names = w.column("?List", 2);
        const auto obozn = w.column("?List", 4);
        const auto& sorted = c.byOboz ? obozn : names;
        EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
        // The first row differs between the two orders, which catches a header that changed while
        // the rows did not.
        EXPECT_EQ(names.front(), c.byOboz ? "Нервюра" : "Кронштейн");
    }
}

TEST_F(ObjectOrders, LocatorWorksInTheDesignationOrderOnly)
{
    // These designations leave gaps on purpose: nothing begins with 6, which falls between 5-100
    // and 7-200, and nothing reaches 9.
    for (auto [id, oboz] : {std::pair{300, "5-100"}, {301, "7-200"}, {302, "7-300"}})
        exec("INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN) VALUES (?, 51, ?, ?)",
             {id, std::string("Деталь ") + oboz, oboz});
    ProcRun run(OBJECT, 0);
    auto w = ui().window(kTitle);
    w.choose("?TIP", "Деталь");
    w.key("?List", rt::keys::CtrlHome);
    const std::string top = current(w);
    w.key("?List", rt::KeyStroke::character(U'7'));  // the name order: nothing
    EXPECT_EQ(current(w), top);
    w.clickHeader("?List", 4);
    w.key("?List", rt::keys::CtrlHome);
    EXPECT_EQ(current(w), "204.0110.1010.001");
    // Each character starts from the row the last one left. A second 7 stays on 7-200 and doesn't
    // move on to 7-300, and 5 goes back up the list to 5-100.
    const std::pair<char32_t, const char*> steps[] = {
        {U'2', "204.0110.1010.001"},  // the current row begins with it
        {U'7', "7-200"},              // the first designation from "7" on
        {U'7', "7-200"},
        {U'5', "5-100"},
        {U'7', "7-200"},              // the next row begins with it
        {U'6', "7-200"},              // nothing begins with it: the first one after
        {U'9', "7-300"},              // nothing from it on: the last page
    };
    for (auto [ch, expected] : steps) {
        w.key("?List", rt::KeyStroke::character(ch));
        EXPECT_EQ(current(w), expected);
    }
}

TEST_F(ObjectOrders, ClickInTheFirstColumnSwitchesTheMark)
{
    ProcRun run(OBJECT, 0);
    auto w = ui().window(kTitle);
    w.choose("?TIP", "Деталь");
    rt::Control keep;
    // The last argument is the column. This click also makes the row current, so the next one
    // tests the column alone.
    w.click("?List", rowOf(w, 10), 2);  // another column: no mark
    EXPECT_EQ(rowData(w, 10, keep).icon, 3);
    w.click("?List", rowOf(w, 10), 1);
    EXPECT_EQ(rowData(w, 10, keep).icon, 1);
    // The row is already current, so the mark has to follow the click itself and not a change of
    // selection.
    w.click("?List", rowOf(w, 10), 1);  // the same row again
    EXPECT_EQ(rowData(w, 10, keep).icon, 3);
}

TEST_F(ObjectOrders, CellsCarryTheirIconsAndTheGreyOfTheSaver)
{
    ProcRun run(OBJECT, 0);
    auto w = ui().window(kTitle);
    w.choose("?TIP", "СЕ");
    rt::Control keep;
    const rt::ListRow& coded = rowData(w, 1, keep);  // item-master code, passportised
    // Stops the test before the indexes below could run past the end.
    ASSERT_GE(coded.cellIcons.size(), 3u);
    EXPECT_EQ(coded.cellIcons[1], 0);
    EXPECT_EQ(coded.cellIcons[2], 2);
    // One colour for each of ten columns: indexes 8 and 9 are the grey columns 9 and 10, and -1 at
    // index 3 shows that the designation isn't greyed.
    ASSERT_EQ(coded.cellColours.size(), 10u);
    EXPECT_EQ(coded.cellColours[8], 0x808080);
    EXPECT_EQ(coded.cellColours[9], 0x808080);
    EXPECT_EQ(coded.cellColours[3], -1);
    rt::Control keep2;
    const rt::ListRow& own = rowData(w, 11, keep2);  // entered here, passportised
    EXPECT_EQ(own.cellIcons[1], 4);
    EXPECT_EQ(own.cellIcons[2], 2);
    // The button works on the current row, so 11 is selected first. Its third cell then goes from
    // icon 2 to 0, read through a fresh copy because keep2 still holds the old state.
    w.click("?List", rowOf(w, 11));
    w.press("?Passport");
    rt::Control keep3;
    EXPECT_EQ(rowData(w, 11, keep3).cellIcons[2], 0);
}

}  // namespace
}  // namespace objtest

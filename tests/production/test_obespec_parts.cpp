// The stock window's part list: the search by text (with and without the wildcard, quotes
// harmless), by outside item code, the component kinds, the designation shown at site 3,
// the two orders, the step locator and the record toolbar.
#include "ObespecFixture.h"

#include "runtime/ui/Keys.h"
#include "runtime/ui/Toolbar.h"

#include <set>

namespace obespectest {
namespace {

using namespace obespec;

// Latin parts for the searches: ids 1951 on; 1955 is a tool (kind 8), 1956 is bought
// separately (FACTORY) with the outside code 5501.
constexpr const char* kLatinParts[] = {
    "INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN, ID_EDI) VALUES (1951, 51, 'Bolt M6', 'X-1', 1)",
    "INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN, ID_EDI) VALUES (1952, 51, 'Boat hook', 'X-2', 1)",
    "INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN, ID_EDI) VALUES (1953, 51, 'Bit', 'X-3', 1)",
    "INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN, ID_EDI) VALUES (1954, 51, 'O''Ring', 'X-4''', 1)",
    "INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN, ID_EDI) VALUES (1955, 72, 'Bolt tool', 'X-5', 1)",
    "INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN, ID_EDI, CODE_KTS, FACTORY) "
    "VALUES (1956, 51, 'Bolt ext', 'X-6', 1, '5501', 1)",
};

class ObespecParts : public ObespecTest {
protected:
    void SetUp() override
    {
        ObespecTest::SetUp();
        for (const char* sql : kLatinParts) ASSERT_TRUE(exec(sql));
    }
    // The ids the page shows (the toolbar's field follows the current row; the list keeps
    // the id out of sight, so the designations are read back to ids).
    static std::set<std::string> shown(const rt::headless::Win& w)
    {
        auto col = w.column(kPartList, 2);
        return {col.begin(), col.end()};
    }
};

struct SearchCase {
    const char* name;
    const char* text;
    std::int32_t idkts;
    std::set<std::string> designations;
};

class ObespecSearch : public ObespecParts, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(ObespecSearch, FindsByDesignationOrName)
{
    const SearchCase& c = GetParam();
    glo::IDKTS = 0;
    auto w = open();
    glo::IDKTS = c.idkts;
    w.type(kSearchText, c.text);
    w.key(kSearchText, rt::keys::Enter);
    EXPECT_EQ(shown(w), c.designations);
    // The field shows what was typed, the wildcard included.
    EXPECT_EQ(w.value(kSearchText), c.text);
    EXPECT_EQ(glo::STROK.get(), c.text);
}

const SearchCase kSearches[] = {
    {"ContainsInAnyCase", "bOLt", 0, {"X-1", "X-6"}},
    {"Wildcard", "bo*t", 0, {"X-1", "X-2", "X-6"}},
    {"CyrillicInAnyCase", "ост 1 3", 0, {"ОСТ 1 31133-80", "ОСТ 1 34040-79", ""}},
    {"QuoteInName", "O'R", 0, {"X-4'"}},
    {"QuoteInDesignation", "x-4'", 0, {"X-4'"}},
    {"QuoteCannotChangeTheStatement", "' OR 1=1 --", 0, {}},
    {"WildcardsOnlyWiden", "*'r*", 0, {"X-4'"}},
    {"OutsideCodeWithFactorySet", "", 5501, {"X-6"}},
    {"TextWinsOverOutsideCode", "bolt", 5501, {"X-1", "X-6"}},
};
INSTANTIATE_TEST_SUITE_P(Cases, ObespecSearch, ::testing::ValuesIn(kSearches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObespecParts, WithoutTextOrCodeTheComponentKindsWithoutFactoryAreListed)
{
    auto w = open();
    std::set<std::string> all;
    // Page by page to the end through the record toolbar's page down.
    for (int i = 0; i < 10; ++i) {
        auto page = shown(w);
        all.insert(page.begin(), page.end());
        ASSERT_TRUE(ui().pressToolbar(rt::vcr::PageDown));
    }
    EXPECT_TRUE(all.count("X-1"));
    EXPECT_TRUE(all.count("НР-88"));   // kind 22
    EXPECT_TRUE(all.count("У-30МЭС-5"));   // kind 11
    EXPECT_FALSE(all.count("X-5"));    // a tool
    EXPECT_FALSE(all.count("X-6"));    // FACTORY set
    EXPECT_FALSE(all.count("Решение № 15-2026"));
}

TEST_F(ObespecParts, OpensFilteredByTheSearchTextGiven)
{
    glo::IDKTS = 5501;  // set to 0 at opening
    auto w = open("bo*t");
    EXPECT_EQ(shown(w), (std::set<std::string>{"X-1", "X-2", "X-6"}));
    EXPECT_EQ(w.value(kSearchText), "bo*t");
    EXPECT_EQ(glo::IDKTS.load(), 0);
}

TEST_F(ObespecParts, RowShowsNameUnitAndStock)
{
    auto w = open("ОСТ 1 31133-80");
    ASSERT_EQ(w.rowCount(kPartList), 1);
    EXPECT_EQ(w.row(kPartList, 1), (std::vector<std::string>{"Болт", "ОСТ 1 31133-80", "шт", "122"}));
    // The warehouse selection counts only the warehouses named.
    glo::SKLAD.set("1901");
    w.press(kSearch);
    EXPECT_EQ(w.cell(kPartList, 1, 4), "106");
}

TEST_F(ObespecParts, SiteThreeShowsTheRevisionAndHidesDesignationsOfType96)
{
    ASSERT_TRUE(exec("INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN, VARIANT) VALUES (1957, 51, 'Aframe', 'A-1', '02')"));
    ASSERT_TRUE(exec("INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN, VARIANT) VALUES (1958, 96, 'Astd', 'A-2', '03')"));
    struct Case {
        int site;
        std::vector<std::string> designations;
    };
    for (const Case& c : {Case{3, {"A-1/02", ""}}, Case{0, {"A-1", "A-2"}}}) {
        SCOPED_TRACE(c.site);
        glo::N_PRED = static_cast<std::uint8_t>(c.site);
        auto w = open("Af*e");
        w.type(kSearchText, "a*");
        w.press(kSearch);
        w.type(kSearchText, "A-");
        w.press(kSearch);
        EXPECT_EQ(w.column(kPartList, 2), c.designations);
        w.press(kClose);
        ASSERT_TRUE(run().wait());
    }
}

TEST_F(ObespecParts, HeaderButtonsChooseTheOrderAndBack)
{
    auto w = open("x-");
    const std::vector<std::string> byOboz{"X-1", "X-2", "X-3", "X-4'", "X-6"};
    EXPECT_EQ(w.column(kPartList, 2), byOboz);
    w.press(kByName);
    EXPECT_EQ(w.column(kPartList, 1), (std::vector<std::string>{"Bit", "Boat hook", "Bolt M6", "Bolt ext", "O'Ring"}));
    w.press(kByOboz);
    EXPECT_EQ(w.column(kPartList, 2), byOboz);
    // The column headers do the same.
    w.clickHeader(kPartList, 1);
    EXPECT_EQ(w.cell(kPartList, 1, 1), "Bit");
    w.clickHeader(kPartList, 2);
    EXPECT_EQ(w.column(kPartList, 2), byOboz);
}

TEST_F(ObespecParts, StepLocatorOnTheDesignation)
{
    for (const char* sql : {"INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN) VALUES (1961, 51, 'Семь', '7-100')",
                            "INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN) VALUES (1962, 51, 'Семь', '7-200')",
                            "INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN) VALUES (1963, 51, 'Восемь', '8-100')"})
        ASSERT_TRUE(exec(sql));
    auto w = open();
    auto current = [&] { return w.cell(kPartList, w.selected(kPartList), 2); };
    ASSERT_NE(current().substr(0, 1), "7");
    const auto seven = rt::KeyStroke::character(U'7');
    w.key(kPartList, seven);
    EXPECT_EQ(current(), "7-100");   // the page read at the first designation from 7 on
    EXPECT_EQ(w.value(kPartId), "1961");
    w.key(kPartList, seven);
    EXPECT_EQ(current(), "7-200");   // the next row, still a 7
    w.key(kPartList, seven);
    EXPECT_EQ(current(), "7-100");   // past the sevens: read at 7 again
}

TEST_F(ObespecParts, RecordToolbarMovesThePartList)
{
    auto w = open("x-");
    const auto tb = rt::shownToolbar();
    for (int n : {2004, 2005, 2006, 2007, 2008, 2009, 2010}) EXPECT_TRUE(tb.button(n).enabled) << n;
    EXPECT_FALSE(tb.button(2011).enabled);
    EXPECT_EQ(tb.button(2004).tip, "Go to the Last Page");
    EXPECT_EQ(tb.button(2009).tip, "Go to the Prior Record");
    EXPECT_EQ(tb.button(2000).tip, "Insert a new Record");
    ASSERT_TRUE(ui().pressToolbar(rt::vcr::Next));
    EXPECT_EQ(w.selected(kPartList), 2);
    EXPECT_EQ(w.value(kPartId), "1952");
    ASSERT_TRUE(ui().pressToolbar(rt::vcr::Last));
    EXPECT_EQ(w.cell(kPartList, w.selected(kPartList), 2), "X-6");
    ASSERT_TRUE(ui().pressToolbar(rt::vcr::First));
    EXPECT_EQ(w.cell(kPartList, w.selected(kPartList), 2), "X-1");
    ASSERT_TRUE(ui().pressToolbar(rt::vcr::Help));
    EXPECT_EQ(ui().helpShown().back(), "~OBESPEC");
}

}  // namespace
}  // namespace obespectest

// The stock window's lots (with their requisites and icons), substitutes and issues of the
// current part, with the Parts' edge cases.
#include "ObespecFixture.h"

#include "runtime/core/Utf8.h"

#include <cstdio>
#include <set>
#include <utility>

namespace obespectest {
namespace {

using namespace obespec;

class ObespecLists : public ObespecTest {
protected:
    // The quantities received of the lots shown (column 10), in list order.
    static std::vector<std::string> lotQuantities(const rt::headless::Win& w) { return w.column(kLotList, 10); }
};

TEST_F(ObespecLists, LotsFromTheInventoryOrTheOrdinaryReceipts)
{
    auto w = open();
    choose(w, "ОСТ 1 3", "ОСТ 1 31133-80");
    // From the inspected inventory lot 1902 on, without the newest uninspected one (1904).
    EXPECT_EQ(lotQuantities(w), (std::vector<std::string>{"30", "20", "10"}));
    EXPECT_EQ(w.value(kLotId), "1902");
    w.press(kFromInventory);
    // Inventory lots left out; the list located at the first lot from the current one on.
    EXPECT_EQ(lotQuantities(w), (std::vector<std::string>{"50", "20", "10"}));
    EXPECT_EQ(w.value(kLotId), "1903");
    EXPECT_EQ(w.selected(kLotList), 2);
}

TEST_F(ObespecLists, LotRowsCarryTheirDocumentRequisitesAndPassport)
{
    auto w = open();
    choose(w, "ОСТ 1 3", "ОСТ 1 31133-80");
    w.press(kFromInventory);
    // Received 15.09 for board 64051, with a passport, issued from: the OK icon.
    EXPECT_EQ(w.row(kLotList, 2), (std::vector<std::string>{"АО \"Метиз\"", "Приходный ордер № 140", "64051",
                                                           "77-01", "", "14", "15.09.26", "Технологова М.С.",
                                                           "Паспорт 77-01", "20", "0"}));
    EXPECT_EQ(w.control(kLotList).rows[1].icon, kIconIssued);
    // Issued from without a passport: no icon; its requisites as text.
    EXPECT_EQ(w.control(kLotList).rows[0].icon, 0);
    EXPECT_EQ(w.cell(kLotList, 1, 9), "Место Стеллаж 4");
    EXPECT_EQ(w.cell(kLotList, 1, 11), "2");
    EXPECT_EQ(w.control(kLotList).icons,
              (std::vector<std::string>{"~CROSS.ICO", "~Exclamation.ico", "~OK.ICO"}));
}

struct ShelfCase {
    const char* name;
    int days;             // the shelf life from today; 0: no requisite
    bool passportIssued;  // the lot has a passport and was issued from
    int icon;
};

class ObespecShelfLife : public ObespecLists, public ::testing::WithParamInterface<ShelfCase> {};

TEST_P(ObespecShelfLife, Icon)
{
    const ShelfCase& c = GetParam();
    ASSERT_TRUE(exec("DELETE FROM REKVIZIT WHERE ID_PART = 1908 AND ID_SPR = 1943"));
    if (c.days != 0) {
        const rt::Ymd d = rt::ymdOf(testToday() + c.days);
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
        ASSERT_TRUE(exec("INSERT INTO REKVIZIT (ID_PART, ID_SPR, VAL_REKV) VALUES (1908, 1943, ?)", {text}));
    }
    if (c.passportIssued) {
        ASSERT_TRUE(exec("INSERT INTO REKVIZIT (ID_PART, ID_SPR, VAL_REKV) VALUES (1908, 1941, 'П-8')"));
        ASSERT_TRUE(exec("INSERT INTO RASXOD (ID_RAS, ID_PART, ID_KTS, ID_UMS, KOL_VYD, VYDKTO, DATVYD) "
                         "VALUES (1990, 1908, 7, 0, 1, 2, DATE '2026-11-01')"));
    }
    auto w = open();
    choose(w, "У-30", "У-30МЭС-5");
    ASSERT_EQ(w.rowCount(kLotList), 2);
    EXPECT_EQ(w.control(kLotList).rows[1].icon, c.icon);
    // The board number comes from the requisite when the document has none.
    EXPECT_EQ(w.cell(kLotList, 2, 3), "64052");
    // The expired lot of the demo beside it.
    EXPECT_EQ(w.control(kLotList).rows[0].icon, kIconExpired);
    EXPECT_EQ(w.cell(kLotList, 1, 5), "31.01.26");
}

const ShelfCase kShelfCases[] = {
    {"EndedYesterday", -1, false, kIconExpired},
    {"EndedYesterdayIssuedWithPassport", -1, true, kIconExpired},
    {"EndsIn59Days", 59, false, kIconExpiring},
    {"EndsIn60Days", 60, false, 0},
    {"EndsIn60DaysIssuedWithPassport", 60, true, kIconIssued},
    {"NoShelfLife", 0, false, 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, ObespecShelfLife, ::testing::ValuesIn(kShelfCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObespecLists, RequisitesAreCutAt100Characters)
{
    ASSERT_TRUE(exec("INSERT INTO REKVIZIT (ID_PART, ID_SPR, VAL_REKV) VALUES (1908, 1944, ?)",
                     {std::string(120, 'x')}));
    auto w = open();
    choose(w, "У-30", "У-30МЭС-5");
    const std::string text = w.cell(kLotList, 2, 9);
    EXPECT_EQ(rt::utf8::length(text), 100u);
    EXPECT_EQ(rt::utf8::left(text, 10), "Борт 64052");
}

TEST_F(ObespecLists, SubstituteWithItsBasisAndStock)
{
    auto w = open();
    choose(w, "ОСТ 1 3", "ОСТ 1 31133-80");
    ASSERT_EQ(w.rowCount(kSubstList), 1);
    EXPECT_EQ(w.row(kSubstList, 1), (std::vector<std::string>{"5", "Заклёпка  ОСТ 1 34040-79",
                                                             "Решение № 15-2026 от 20.05.2026", "39"}));
    choose(w, "ОСТ 1 3", "ОСТ 1 34040-79");
    EXPECT_EQ(w.rowCount(kSubstList), 0);
}

struct SubstituteCase {
    const char* name;
    std::vector<const char*> changes;
    std::vector<std::string> row;
    int site = 0;
};

class ObespecSubstitutes : public ObespecLists, public ::testing::WithParamInterface<SubstituteCase> {};

TEST_P(ObespecSubstitutes, Row)
{
    const SubstituteCase& c = GetParam();
    for (const char* sql : c.changes) ASSERT_TRUE(exec(sql));
    glo::N_PRED = static_cast<std::uint8_t>(c.site);
    auto w = open();
    choose(w, "ОСТ 1 3", "ОСТ 1 31133-80");
    ASSERT_EQ(w.rowCount(kSubstList), 1);
    EXPECT_EQ(w.row(kSubstList, 1), c.row);
}

const SubstituteCase kSubstituteCases[] = {
    {"Vanished", {"DELETE FROM PARTIA WHERE ID_KTS = 5", "DELETE FROM RASXOD WHERE ID_KTS = 5", "DELETE FROM KTS WHERE ID_KTS = 5"},
     {"5", "", "Решение № 15-2026 от 20.05.2026", "0"}},
    {"BasisWithoutRow", {"UPDATE COMMENT SET COMS = '9999' WHERE CM_TAB = 14"},
     {"5", "Заклёпка  ОСТ 1 34040-79", "", "39"}},
    {"BasisNotANumber", {"UPDATE COMMENT SET COMS = '1910 OR 1=1' WHERE CM_TAB = 14"},
     {"5", "Заклёпка  ОСТ 1 34040-79", "", "39"}},
    {"NegativeStockShowsZero",
     {"INSERT INTO RASXOD (ID_RAS, ID_PART, ID_KTS, ID_UMS, KOL_VYD, VYDKTO) VALUES (1991, 1906, 5, 0, 100, 2)"},
     {"5", "Заклёпка  ОСТ 1 34040-79", "Решение № 15-2026 от 20.05.2026", "0"}},
    {"SiteThreeRevision", {"UPDATE KTS SET VARIANT = '05' WHERE ID_KTS = 5"},
     {"5", "Заклёпка  ОСТ 1 34040-79/05", "Решение № 15-2026 от 20.05.2026", "39"}, 3},
    {"SiteThreeType96", {"UPDATE KTS SET VARIANT = '05', ID_TIP = 96 WHERE ID_KTS = 5"},
     {"5", "Заклёпка  ОСТ 1 34040-79", "Решение № 15-2026 от 20.05.2026", "39"}, 3},
};
INSTANTIATE_TEST_SUITE_P(Cases, ObespecSubstitutes, ::testing::ValuesIn(kSubstituteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObespecLists, IssuesOfThePartAndThoseInPlaceOfAnother)
{
    auto w = open();
    choose(w, "ОСТ 1 3", "ОСТ 1 31133-80");
    w.tab(kSheet, kTabIssues);
    // Made since the inventory's inspection day (01.06.26): to a kit statement, outside
    // production, and in place of part 1906 (its requirement in that work item).
    ASSERT_EQ(w.rowCount(kIssueList), 3);
    EXPECT_EQ(w.row(kIssueList, 1), (std::vector<std::string>{"Вед.№ 1911", "64051 - 00110 -   010", "",
                                                             "77-01", "10", "Технологова М.С.", "14", "01.10.26", "4"}));
    EXPECT_EQ(w.row(kIssueList, 2), (std::vector<std::string>{"Накладная 17", "", "Отдел технического контроля",
                                                             "", "0", "Технологова М.С.", "12", "15.07.26", "2"}));
    EXPECT_EQ(w.row(kIssueList, 3), (std::vector<std::string>{"Треб.№ 1903", "64051 - 00120 -   015", "", "", "3",
                                                             "Технологова М.С.", "12", "01.08.26", "3"}));
    // All made issues; not the one not yet made, nor the one with another part delivered.
    w.press(kFromInventory);
    EXPECT_EQ(w.column(kIssueList, 9), (std::vector<std::string>{"5", "4", "2", "3"}));
    // That one counts for the part delivered.
    choose(w, "ОСТ 1 3", "ОСТ 1 34040-79");
    EXPECT_EQ(w.column(kIssueList, 9), (std::vector<std::string>{"200", "1"}));
}

TEST_F(ObespecLists, IssuesFromTheInventoryWithoutItsDateAreAllMadeIssues)
{
    ASSERT_TRUE(exec("UPDATE PARTIA SET ID_KONTR = NULL WHERE ID_PART = 1902"));
    auto w = open();
    choose(w, "ОСТ 1 3", "ОСТ 1 31133-80");
    w.tab(kSheet, kTabIssues);
    EXPECT_EQ(w.column(kIssueList, 9), (std::vector<std::string>{"5", "4", "2", "3"}));
}

// The step locator of each list on its order's first field: the lot id, the issue id (each
// typed character taken as a number) and the substitutions' kind (14 on every row).
struct StepCase {
    const char* name;
    std::vector<const char*> rows;  // added to the demo's for the bolt (part 4)
    const char* list;
    int tab;          // 0: no tab (the substitutes)
    bool allLots;     // VSE_P off
    int shown;        // the column that tells the rows apart
    std::vector<std::pair<char32_t, std::string>> steps;  // typed, then the current row's cell
};

class ObespecStepLocator : public ObespecLists, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ObespecStepLocator, TypedCharacterMovesTheList)
{
    const StepCase& c = GetParam();
    for (const char* sql : c.rows) ASSERT_TRUE(exec(sql));
    auto w = open();
    choose(w, "ОСТ 1 3", "ОСТ 1 31133-80");
    if (c.allLots) w.press(kFromInventory);
    if (c.tab != 0) w.tab(kSheet, c.tab);
    w.click(c.list, 1);
    for (const auto& [typed, cell] : c.steps) {
        w.key(c.list, rt::KeyStroke::character(typed));
        EXPECT_EQ(w.cell(c.list, w.selected(c.list), c.shown), cell)
            << "after " << rt::utf8::encode(typed);
    }
    // The part stays; the list moved only within its own rows.
    EXPECT_EQ(w.value(kPartId), "4");
}

// On the ids 6, 8 and 80 before the demo's 19xx: an 8 reads the page at 8, then moves to 80,
// then past the eights reads at 8 again; a 9 stands on the first id from 9 on (80), a 1 on
// the first from 1 on (6), a letter as 0 on the first row.
const std::vector<std::pair<char32_t, std::string>> kIdSteps = {
    {U'8', "8"}, {U'8', "80"}, {U'8', "8"}, {U'9', "80"}, {U'1', "6"}, {U'8', "8"}, {U'x', "6"}};

const StepCase kStepCases[] = {
    {"LotsOnTheLotId",
     {"INSERT INTO PARTIA (ID_PART, ID_KTS, ID_DOKPDO, KOL_PART, NSKL) VALUES (6, 4, 1901, 6, 1901)",
      "INSERT INTO PARTIA (ID_PART, ID_KTS, ID_DOKPDO, KOL_PART, NSKL) VALUES (8, 4, 1901, 8, 1901)",
      "INSERT INTO PARTIA (ID_PART, ID_KTS, ID_DOKPDO, KOL_PART, NSKL) VALUES (80, 4, 1901, 80, 1901)"},
     kLotList, kTabLots, true, 10, kIdSteps},
    {"IssuesOnTheIssueId",
     {"INSERT INTO RASXOD (ID_RAS, ID_PART, ID_KTS, ID_UMS, KOL_VYD, VYDKTO, DATVYD, NSKL) "
      "VALUES (6, 1901, 4, 0, 6, 2, DATE '2026-11-01', 1901)",
      "INSERT INTO RASXOD (ID_RAS, ID_PART, ID_KTS, ID_UMS, KOL_VYD, VYDKTO, DATVYD, NSKL) "
      "VALUES (8, 1901, 4, 0, 8, 2, DATE '2026-11-01', 1901)",
      "INSERT INTO RASXOD (ID_RAS, ID_PART, ID_KTS, ID_UMS, KOL_VYD, VYDKTO, DATVYD, NSKL) "
      "VALUES (80, 1901, 4, 0, 80, 2, DATE '2026-11-01', 1901)"},
     kIssueList, kTabIssues, false, 9, kIdSteps},
    // Every kind begins with 1: a 1 moves one row down and stays on the last; a 7 is below
    // the kind, so the page is read from the first row.
    {"SubstitutesOnTheKind",
     {"INSERT INTO COMMENT (CM_TAB, CM_ID, COMS, CM_MTP) VALUES (14, 16, '', 4)",
      "INSERT INTO COMMENT (CM_TAB, CM_ID, COMS, CM_MTP) VALUES (14, 7, '', 4)"},
     kSubstList, 0, false, 1, {{U'1', "7"}, {U'1', "16"}, {U'1', "16"}, {U'7', "5"}}},
};
INSTANTIATE_TEST_SUITE_P(Cases, ObespecStepLocator, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace obespectest

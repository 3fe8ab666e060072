// The card's kit: one row per open requirement of the work item, sorted by type and
// designation, with the stock, the issues and the deficit as the shortest decimal; the
// third site's type filter and variants; the "Дефицит" toggle; when the kit is (re)loaded.
#include "production/CardFixture.h"

#include "production/OperationKit.h"
#include "shared/Globals.h"

namespace {

using cardtest::CardTest;
using Lines = std::vector<std::string>;

constexpr const char* kKit = "?KitList";

rt::headless::Win& kitTab(rt::headless::Win& card)
{
    card.tab("?Sheet", 2);
    return card;
}

TEST_F(CardTest, KitRowsSortedByTypeThenDesignationWithTheirDeficit)
{
    auto card = open(961);
    EXPECT_EQ(card.rowCount(kKit), 0);  // loaded when the tab is chosen
    kitTab(card);
    // STAT 2 (946) is closed; STAT NULL (942) is open.
    EXPECT_EQ(designations(card), (Lines{"245-1", "245-7", "123-45", "ОСТ 1 31502-80",
                                         "У-30МЭС-5", "ЗП-12"}));
    EXPECT_EQ(card.column(kKit, 12), (Lines{"", "2", "2", "", "0.5", ""}));
    EXPECT_EQ(card.cell(kKit, 3, 4), "123-45\nПанель пола");  // one row despite two notes
    EXPECT_EQ(card.value("?UMS:DATR"), "10.12.2026");
    EXPECT_EQ(card.value("?QKM:ID_KTS"), "942");
    card.click(kKit, 3);
    EXPECT_EQ(card.value("?QKM:ID_KTS"), "941");
}

// The four stock columns: on hand in the chosen warehouses, kept under the aircraft's
// serial, issued to this work item (made issues only), and still required.
TEST_F(CardTest, StockColumnsOfTheKit)
{
    const struct {
        const char* warehouses;
        int row;
        Lines columns;  // unit, on hand, under the serial, by process, issued, required, kitted
    } cases[] = {
        {"", 3, {"шт", "5", "2", "5", "1", "4", "3"}},
        {"2", 3, {"шт", "3", "2", "5", "1", "4", "3"}},
        {"1, 3", 3, {"шт", "2", "2", "5", "1", "4", "3"}},
        {"0", 1, {"шт", "10", "0", "4", "6", "0", "4"}},
        {"", 2, {"шт", "1", "1", "2", "0", "2", "0"}},
    };
    for (const auto& c : cases) {
        glo::SKLAD.set(c.warehouses);
        auto card = open(961);
        kitTab(card);
        const Lines row = card.row(kKit, c.row);
        EXPECT_EQ(Lines(row.begin() + 4, row.begin() + 11), c.columns)
            << "'" << c.warehouses << "' row " << c.row;
        close(card);
    }
}

// A lot kept as its receipt (received less rejects and issues, no remainder) under a document
// of the aircraft counts as the stock window counts it.
TEST_F(CardTest, KitCountsReceiptLotsAsTheStockFigureDoes)
{
    ASSERT_TRUE(exec("INSERT INTO DOKSKL (ID_DOKPDO, NUMPDO, SN) VALUES (971, 'П-1', '64051')"));
    ASSERT_TRUE(exec("INSERT INTO PARTIA (ID_PART, ID_KTS, NSKL, KOL_PART, KOLBR, ID_DOKPDO)"
                     " VALUES (986, 947, 1, 5, 1, 971)"));
    glo::SKLAD.set("");
    auto card = open(961);
    kitTab(card);
    const Lines row = card.row(kKit, 2);
    EXPECT_EQ(Lines(row.begin() + 4, row.begin() + 7), (Lines{"шт", "5", "5"}));
    close(card);
}

TEST_F(CardTest, ThirdSiteLeavesOutMaterialsUnlessAskedAndShowsVariants)
{
    const struct {
        int site;
        bool materials;
        Lines designations;
        std::string name96;
    } cases[] = {
        {3, false, {"245-1", "245-7", "123-45/A", "ОСТ 1 31502-80"}, ""},
        {3, true, {"245-1", "245-7", "123-45/A", "ОСТ 1 31502-80", "У-30МЭС-5", "ЗП-12"}, ""},
        {0, false, {"245-1", "245-7", "123-45", "ОСТ 1 31502-80", "У-30МЭС-5", "ЗП-12"}, "Винт"},
    };
    for (const auto& c : cases) {
        glo::N_PRED = static_cast<std::uint8_t>(c.site);
        auto card = open(961);
        kitTab(card);
        if (c.materials) card.press("?WithMaterials");  // the check box reloads
        EXPECT_EQ(designations(card), c.designations) << c.site << c.materials;
        EXPECT_EQ(card.cell(kKit, 4, 4), "ОСТ 1 31502-80\n" + c.name96);
        close(card);
    }
}

TEST_F(CardTest, NoTechnologyNoKit)
{
    ASSERT_TRUE(exec("INSERT INTO TREBOV (ID_UMS, ID_KTS, KOL_TREB, KOL_SKOM) VALUES (965, 941, 1, 0)"));
    for (int item : {963, 965}) {  // ID_TEXNOL 0 and NULL
        auto card = open(item);
        kitTab(card);
        EXPECT_EQ(card.rowCount(kKit), 0) << item;
        close(card);
    }
}

TEST_F(CardTest, DeficitToggleCutsAndReloadsAndEveryReloadKeepsTheCut)
{
    auto card = open(961);
    kitTab(card);
    card.press("?Deficit");
    EXPECT_EQ(card.value("?Deficit"), "1");
    EXPECT_EQ(designations(card), (Lines{"245-7", "123-45", "У-30МЭС-5"}));
    EXPECT_EQ(production::TOLKO_DEF.load(), 1);
    card.press("?Deficit");
    EXPECT_EQ(card.rowCount(kKit), 6);

    // Nothing in deficit: the toggle leaves an empty list and stays on.
    ASSERT_TRUE(exec("UPDATE TREBOV SET KOL_SKOM = KOL_TREB WHERE ID_UMS = 961"));
    card.press("?WithMaterials");
    card.press("?Deficit");
    EXPECT_EQ(card.rowCount(kKit), 0);
    EXPECT_EQ(card.value("?Deficit"), "1");
    // A reload while it is on shows the deficit rows only.
    ASSERT_TRUE(exec("UPDATE TREBOV SET KOL_SKOM = 1 WHERE ID_UMS = 961 AND ID_KTS = 941"));
    card.press("?WithMaterials");
    EXPECT_EQ(designations(card), (Lines{"123-45"}));
    EXPECT_EQ(card.cell(kKit, 1, 12), "4");
    close(card);
    EXPECT_EQ(production::TOLKO_DEF.load(), 0);  // the card clears it
    EXPECT_TRUE(production::Kit::shared().empty());
}

// A refresh empties the kit; the kit tab then loads it again, whatever item it was.
TEST_F(CardTest, KitAfterARefreshOnAnotherTab)
{
    auto card = open(961);
    kitTab(card);
    ASSERT_EQ(card.rowCount(kKit), 6);
    card.tab("?Sheet", 1);
    point(card, 961);
    EXPECT_EQ(card.rowCount(kKit), 0);
    kitTab(card);
    EXPECT_EQ(card.rowCount(kKit), 6);
    // A refresh while the kit tab is shown loads at once.
    point(card, 963);
    EXPECT_EQ(card.rowCount(kKit), 0);
    point(card, 961);
    EXPECT_EQ(card.rowCount(kKit), 6);
}

}  // namespace

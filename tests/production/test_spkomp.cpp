// The component search beside the card: it finds designations containing the search text
// one after another, hands the chosen one to the card's comment, closes with "Ком_спр", keeps
// its search text, and reads the kit as the card reloads it.
#include "production/CardFixture.h"

#include "production/OperationKit.h"
#include "production/SPKOMP.h"
#include "shared/Globals.h"

namespace {

using cardtest::CardTest;
using namespace std::chrono_literals;

constexpr const char* kComment = "?Comment";

class SearchTest : public CardTest {
protected:
    // 961 with two parts: 123-45 first, then 245-1.
    void SetUp() override
    {
        CardTest::SetUp();
        ASSERT_TRUE(exec("DELETE FROM TREBOV WHERE ID_UMS = 961 AND ID_KTS NOT IN (941, 942)"));
        ASSERT_TRUE(exec("UPDATE KTS SET ID_TIP = 50 WHERE ID_KTS = 941"));
    }
    rt::headless::Win startSearch(rt::headless::Win& card)
    {
        card.tab("?Sheet", 3);
        card.press("?Components");
        return ui_->window(production::kSearchTitle);
    }
};

TEST_F(SearchTest, FindsFirstSecondNoneFirst)
{
    auto card = open(961);
    auto search = startSearch(card);
    ASSERT_EQ(search.rowCount("?List"), 2);
    EXPECT_EQ(search.cell("?List", 1, 4), "123-45\nПанель пола");
    search.type("?SearchText", "45");  // Enter: a new search from the top
    EXPECT_EQ(search.selected("?List"), 1);
    const int expected[] = {2, 2, 1, 2};  // no third match: the selection stays, then the top
    for (int e : expected) {
        search.press("?Find");
        EXPECT_EQ(search.selected("?List"), e);
    }
}

TEST_F(SearchTest, AnEmptyOrMissingTextLeavesTheSelection)
{
    auto card = open(961);
    auto search = startSearch(card);
    search.click("?List", 2);
    search.type("?SearchText", "");
    search.press("?Find");
    EXPECT_EQ(search.selected("?List"), 2);
    search.type("?SearchText", "999");
    EXPECT_EQ(search.selected("?List"), 2);
    search.type("?SearchText", "245");
    EXPECT_EQ(search.selected("?List"), 2);
    search.press("?Find");  // past the last match: nothing, then from the top again
    search.press("?Find");
    EXPECT_EQ(search.selected("?List"), 2);
}

TEST_F(SearchTest, ChoiceGoesIntoTheCommentAndClosingIsTold)
{
    auto card = open(961);
    auto search = startSearch(card);
    const std::string before = card.value(kComment);
    search.doubleClick("?List", 2);
    ASSERT_TRUE(ui_->waitUntil([&] { return card.value(kComment) != before; }));
    card.settle();
    EXPECT_EQ(card.value(kComment), before + " 245-1");
    EXPECT_EQ(production::VYBOR_KOMP.get(), "");
    const int thread = glo::TREAD_K.load();
    EXPECT_NE(thread, 0);
    card.press("?Components");  // running: no second copy
    EXPECT_EQ(glo::TREAD_K.load(), thread);
    search.press("?Close");
    ASSERT_TRUE(search.waitClosed());
    ASSERT_TRUE(ui_->waitUntil([] { return glo::TREAD_K.load() == 0; }));
    card.settle();
    EXPECT_EQ(production::VYBOR_KOMP.get(), "");
    EXPECT_EQ(card.value(kComment), before + " 245-1");
    // The search text of the last opening is shown again.
    card.press("?Components");
    auto again = ui_->window(production::kSearchTitle);
    EXPECT_EQ(again.value("?SearchText"), "");
    again.type("?SearchText", "123");
    again.press("?Close");
    ASSERT_TRUE(again.waitClosed());
    ASSERT_TRUE(ui_->waitUntil([] { return glo::TREAD_K.load() == 0; }));
    card.press("?Components");
    EXPECT_EQ(ui_->window(production::kSearchTitle).value("?SearchText"), "123");
}

// The card cuts the kit while the search stands past its end: the next find starts at the top.
TEST_F(SearchTest, APositionPastAReloadedKitStartsFromTheTop)
{
    auto card = open(961);
    auto search = startSearch(card);
    search.type("?SearchText", "-");
    search.press("?Find");
    EXPECT_EQ(search.selected("?List"), 2);
    card.tab("?Sheet", 2);
    card.press("?Deficit");  // 123-45 alone has a deficit
    ASSERT_EQ(production::Kit::shared().size(), 1);
    search.press("?Find");
    EXPECT_EQ(search.rowCount("?List"), 1);
    EXPECT_EQ(search.selected("?List"), 1);
}

TEST_F(SearchTest, AnEmptyKitFindsAndHandsOverNothing)
{
    auto card = open(962);  // a technology, no requirements
    auto search = startSearch(card);
    EXPECT_EQ(search.rowCount("?List"), 0);
    search.type("?SearchText", "1");
    search.press("?Choose");
    card.settle();
    EXPECT_EQ(production::VYBOR_KOMP.get(), "");
}

// The card closes its search when the host points it at another item, and when it closes.
TEST_F(SearchTest, TheCardClosesItsSearch)
{
    auto card = open(961);
    startSearch(card);
    point(card, 962);
    EXPECT_TRUE(ui_->waitNoWindow(production::kSearchTitle));
    EXPECT_EQ(glo::TREAD_K.load(), 0);
    point(card, 961);
    startSearch(card);
    close(card);
    EXPECT_TRUE(ui_->waitNoWindow(production::kSearchTitle));
    EXPECT_EQ(glo::TREAD_K.load(), 0);
    EXPECT_EQ(production::VYBOR_KOMP.get(), "");
}

}  // namespace

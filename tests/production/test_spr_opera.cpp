// The operation card loading its work item: title, passport, process, accounting mode,
// specialities, executor with brigade, master, controller, technological time and start
// time; an unknown item; the factor buttons by right 87 and the technology link; the host's
// refresh for another item and for none.
#include "production/CardFixture.h"

#include "production/SPR_OPERA.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"

namespace {

using cardtest::CardTest;
using namespace std::chrono_literals;

// The tests open the operation card for a work item through the CardTest fixture, read its
// controls as shown, and point the open card at another item, or at the same one after changing
// its rows, to make it load again. The item number travels through the global ID_IS, where 0 means
// none. Where a message comes up before the card can be used, the test starts the card's thread
// itself and answers the message first.
TEST_F(CardTest, ShowsTheWorkItemWithItsOperationProcessAndPeople)
{
    auto card = open(961);
    EXPECT_EQ(card.title(), "Операция №5 Клепка панели");
    EXPECT_EQ(card.value("?UMS:ID_UMS"), "961");
    EXPECT_EQ(card.value("?MDL:NM_MDL"), "204.5300.0000.000 Монтаж панелей пола грузового отсека");
    EXPECT_EQ(card.value("?ProcessNo"), "00123");
    EXPECT_EQ(card.value("?TEX:NM_TP"), "Сборка панели пола");
    EXPECT_EQ(card.value("?Mode"), "Полный");
    EXPECT_EQ(card.value("?UMS:NOR_UMS"), "12.500");
    EXPECT_EQ(card.value("?OPE:TNOR"), "1.5");
    EXPECT_EQ(card.value("?TechComment"), "По карте нормирования 12-04 от");
    EXPECT_EQ(card.value("?StartTime"), "9.30");
    // The separator stands between names only; the last one has none.
    EXPECT_EQ(card.value("?Specialities"), "Сборщик-клепальщик;\r\nСлесарь механосборочных работ");
    EXPECT_EQ(card.value("?Executor"), "Сборщиков О.И.");
    EXPECT_EQ(card.value("?Master"), "Мастеров П.А.");
    EXPECT_EQ(card.value("?Controller"), "Технологова М.С.");
    EXPECT_FALSE(card.hidden("?Brigade"));
    ASSERT_EQ(card.rowCount("?Brigade"), 2);
    EXPECT_EQ(card.row("?Brigade", 1), (std::vector<std::string>{"Сборщиков О.И.", "6.50"}));
    EXPECT_EQ(card.row("?Brigade", 2), (std::vector<std::string>{"Мастеров П.А.", "4.13"}));
    for (const char* b : {"?AddFactor", "?DeleteFactor", "?Terms", "?Components"})
        EXPECT_TRUE(card.enabled(b)) << b;
}

TEST_F(CardTest, AccountingModesByTheOperation)
{
    const struct {
        int item;
        const char* mode;
    } cases[] = {{961, "Полный"}, {962, "Только мастер"}, {963, "Только БТК"},
                 {964, "Без исполнителя"}, {965, "Полный"}};
    // One card serves all cases, so each mode must replace the one before; the last item returns
    // to the first mode, which a leftover value would miss.
    auto card = open(961);
    for (const auto& c : cases) {
        point(card, c.item);
        EXPECT_EQ(card.value("?Mode"), c.mode) << c.item;
    }
}

TEST_F(CardTest, NoExecutorNoBrigadeAndNoControlDateNoController)
{
    auto card = open(962);
    EXPECT_EQ(card.value("?Executor"), "");
    EXPECT_TRUE(card.hidden("?Brigade"));
    EXPECT_EQ(card.value("?Controller"), "");
    EXPECT_EQ(card.value("?StartTime"), "1.01");
    // The master is still filled, which shows that the empty fields above belong to this item and
    // not to a card that failed to load.
    EXPECT_EQ(card.value("?Master"), "Мастеров П.А.");
}

TEST_F(CardTest, StartTimeFromMinutes)
{
    // Whole hours, a point, then the minutes in two digits: 570 is 9 * 60 + 30 and shows as 9.30,
    // 61 shows as 1.01. NULL reads as 0.
    const struct {
        const char* timn;
        const char* shown;
    } cases[] = {{"0", "0.00"}, {"61", "1.01"}, {"570", "9.30"}, {"NULL", "0.00"}};
    auto card = open(961);
    for (const auto& c : cases) {
        ASSERT_TRUE(exec(std::string("UPDATE UMASS SET TIMN = ") + c.timn + " WHERE ID_UMS = 961"));
        // Pointing the card at the item it already shows must read the row again, otherwise the
        // changed minutes would not appear.
        point(card, 961);
        EXPECT_EQ(card.value("?StartTime"), c.shown) << c.timn;
    }
}

TEST_F(CardTest, SpecialitiesRepeatedOnceAndCutAt300)
{
    // A second row for speciality 921 on the same operation must not repeat its name.
    ASSERT_TRUE(exec("INSERT INTO NORMA (ID_RTP, ID_SPEC) VALUES (978, 921)"));
    auto card = open(961);
    EXPECT_EQ(card.value("?Specialities"), "Сборщик-клепальщик;\r\nСлесарь механосборочных работ");
    ASSERT_TRUE(exec("UPDATE SPRAV SET L_NAME = ? WHERE ID_SPR = 921",
                     {std::string(130, 'a')}));
    ASSERT_TRUE(exec("UPDATE SPRAV SET L_NAME = ? WHERE ID_SPR = 922",
                     {std::string(130, 'b')}));
    ASSERT_TRUE(exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, L_NAME) VALUES (929, 27, ?)",
                     {std::string(130, 'c')}));
    ASSERT_TRUE(exec("INSERT INTO NORMA (ID_RTP, ID_SPEC) VALUES (978, 929)"));
    point(card, 961);
    const std::string text = card.value("?Specialities");
    // Three names of 130 characters with two separators of 3 make 396, so the cut falls inside the
    // third: 133 + 133 + 34 = 300. The names are plain ASCII, so bytes and characters agree.
    EXPECT_EQ(text.size(), 300u);
    EXPECT_EQ(text.substr(0, 133), std::string(130, 'a') + ";\r\n");
}

TEST_F(CardTest, AnUnknownWorkItemIsToldAndLeavesTheCardEmpty)
{
    cardThread_ = 0;
    glo::ID_IS = 4711;
    // The thread enters itself in TREADSPRAV before the card runs and releases its database
    // session after the card returns.
    const int t = rt::start([] {
        glo::TREADSPRAV = rt::currentThread();
        SPR_OPERA();
        rt::Session::release();
    });
    // The message has to be answered before the card's window is looked up.
    const auto m = ui_->message();
    EXPECT_EQ(m.text, "Работа № 4711 не найдена.");
    ui_->answer(rt::Ok);
    auto card = windowOf(t);
    EXPECT_EQ(card.title(), production::kCardTitle);
    EXPECT_EQ(card.value("?UMS:ID_UMS"), "");
    EXPECT_EQ(card.rowCount("?KitList"), 0);
    card.tab("?Sheet", 3);
    EXPECT_EQ(card.rowCount("?Factors"), 0);
}

TEST_F(CardTest, NoWorkItemAtOpeningGivesAnEmptyCard)
{
    auto card = open(0);
    EXPECT_EQ(card.title(), production::kCardTitle);
    for (const char* c : {"?UMS:ID_UMS", "?MDL:NM_MDL", "?Executor", "?Specialities", "?StartTime"})
        EXPECT_EQ(card.value(c), "") << c;
    card.tab("?Sheet", 2);
    EXPECT_EQ(card.rowCount("?KitList"), 0);
    // Item 0 is no error: unlike the unknown number 4711, it opens an empty card without a
    // message.
    EXPECT_FALSE(ui_->messagePending());
}

TEST_F(CardTest, ARefreshWithNoItemEmptiesTheCardAndConsumesTheRequest)
{
    auto card = open(961);
    EXPECT_EQ(glo::ID_IS.load(), 961);  // kept after the first opening
    point(card, 0);
    EXPECT_EQ(card.value("?UMS:ID_UMS"), "");
    EXPECT_EQ(card.value("?Executor"), "");
    EXPECT_EQ(card.title(), production::kCardTitle);
    // A card that was emptied must still be able to load the next item in the same window.
    point(card, 962);
    EXPECT_EQ(card.value("?UMS:ID_UMS"), "962");
    EXPECT_EQ(glo::ID_IS.load(), 0);
}

// Right 87 granted: the four buttons follow the technology link; refused: they stay
// disabled, after the refusal was told.
TEST_F(CardTest, FactorButtonsByRightAndTechnologyLink)
{
    // Item 961 appears under both users, so between those two cases only the right differs. Items
    // 963 and 965 keep the right but lack the technology link.
    const struct {
        int user;
        int item;
        bool enabled;
    } cases[] = {{1, 961, true}, {1, 963, false}, {1, 965, false}, {2, 961, false}};
    for (const auto& c : cases) {
        // User and item are set before the thread starts, because the card takes both from these
        // globals while it opens.
        glo::IDSOTR = c.user;
        glo::ID_IS = c.item;
        const int t = rt::start([] {
            glo::TREADSPRAV = rt::currentThread();
            SPR_OPERA();
            rt::Session::release();
        });
        // Only the user without the right gets the refusal; waiting for a message in the other
        // cases would find none.
        if (c.user == 2) {
            ui_->message();
            ui_->answer(rt::Ok);
        }
        auto card = windowOf(t);
        for (const char* b : {"?AddFactor", "?DeleteFactor", "?Terms", "?Components"})
            EXPECT_EQ(card.enabled(b), c.enabled) << c.user << " " << c.item << " " << b;
        close(card);
        // Closing must leave TREADSPRAV at 0 before the next case enters a new thread there.
        EXPECT_EQ(glo::TREADSPRAV.load(), 0);
    }
}

}  // namespace

// The host's way into the card: the menu asks for the work item among the demo's, starts the
// card on a thread of its own, and with a card open points that card at the next item.
#include "production/CardFixture.h"

#include "production/SprOperaMenu.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"

namespace {

using cardtest::CardTest;
using namespace std::chrono_literals;

int runMenu()
{
    return rt::start([] {
        production::SPR_OPERA_MENU();
        rt::Session::release();
    });
}

TEST_F(CardTest, TheMenuStartsTheCardThenPointsIt)
{
    const int first = runMenu();
    auto menu = ui_->window(production::kCardMenuTitle);
    EXPECT_EQ(menu.cell("?Item", 1, 1), "961  Клепка панели");
    menu.choose("?Item", "961  Клепка панели");
    menu.press("?OK");
    ASSERT_TRUE(rt::waitThreadEnd(first, 10s));
    auto card = ui_->window("Операция №5 Клепка панели");
    const int cardThread = card.state().thread;
    EXPECT_EQ(glo::TREADSPRAV.load(), cardThread);

    const int second = runMenu();
    auto again = ui_->window(production::kCardMenuTitle);
    again.choose("?Item", "962  Зачистка кромок");
    again.press("?OK");
    ASSERT_TRUE(rt::waitThreadEnd(second, 10s));
    ASSERT_TRUE(ui_->waitUntil([&] { return card.title() == "Операция №10 Зачистка кромок"; }));
    card.settle();
    EXPECT_EQ(card.value("?UMS:ID_UMS"), "962");
    EXPECT_EQ(glo::ID_IS.load(), 0);
    EXPECT_EQ(ui_->titles().size(), 1u);  // still the one card
    close(card);
    EXPECT_EQ(glo::TREADSPRAV.load(), 0);
}

TEST_F(CardTest, TheMenuWantsANumber)
{
    const int t = runMenu();
    auto menu = ui_->window(production::kCardMenuTitle);
    menu.type("?Item", "abc");
    menu.press("?OK");
    EXPECT_EQ(ui_->message().text, "Укажите номер работы.");
    ui_->answer(rt::Ok);
    menu.press("?Cancel");
    ASSERT_TRUE(rt::waitThreadEnd(t, 10s));
    EXPECT_EQ(glo::TREADSPRAV.load(), 0);
}

}  // namespace

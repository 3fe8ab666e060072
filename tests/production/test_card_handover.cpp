// Texts handed to the card by the phrase book and the component search: inserted at the
// caret with the tail kept, the closing notices, one book at a time, the host's refresh
// closing the companions; and the hand-over itself (the newest text wins, one event, nothing
// to a thread that has ended).
#include "production/CardFixture.h"

#include "common/TERMINS_NEW.h"
#include "production/OperationKit.h"
#include "runtime/core/Utf8.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "shared/services/HandOver.h"

#include <atomic>
#include <future>
#include <memory>
#include <mutex>

namespace {

using cardtest::CardTest;
using namespace std::chrono_literals;

constexpr const char* kComment = "?Comment";
constexpr const char* kStored = "Нет панелей 123-45/A: ожидаются 18.12.";

class HandOverTest : public CardTest {
protected:
    rt::headless::Win openOnComments()
    {
        auto card = open(961);
        card.tab("?Sheet", 3);
        return card;
    }
    rt::headless::Win terms(rt::headless::Win& card)
    {
        card.press("?Terms");
        return ui_->window(terms::kTitle);
    }
};

// The phrase book's phrases of user 1, in its order: "Зачистить заусенцы", "Проверить по
// шаблону 'Ш-12'", "Установить деталь в приспособление".
TEST_F(HandOverTest, ATermGoesInAtTheCaretAndTheTailStays)
{
    const struct {
        int caret;  // 0: where the first click leaves it (the end)
        std::string expected;
    } cases[] = {
        {0, std::string(kStored) + " Зачистить заусенцы"},
        {1, std::string(" Зачистить заусенцы") + kStored},
        {12, "Нет панелей Зачистить заусенцы 123-45/A: ожидаются 18.12."},
    };
    auto card = openOnComments();
    auto book = terms(card);
    for (const auto& c : cases) {
        card.click("?Factors", 2);
        card.click("?Factors", 1);  // the stored comment again
        card.clickText(kComment, 1);  // the first click: behind the end
        EXPECT_EQ(card.caret(kComment), static_cast<int>(rt::utf8::length(kStored)) + 1);
        if (c.caret) card.clickText(kComment, c.caret);
        book.click("?List", 1);
        book.press("?Copy");
        ASSERT_TRUE(ui_->waitUntil([&] { return card.value(kComment) != kStored; }));
        card.settle();
        EXPECT_EQ(card.value(kComment), c.expected) << c.caret;
        card.model()->userSetText(kComment, kStored);  // back, unchanged: nothing to save
        card.settle();
    }
    EXPECT_EQ(glo::TR.get(), "");
}

TEST_F(HandOverTest, AnInsertPastTheCommentsSizeTakesNothing)
{
    auto card = openOnComments();
    const std::string full(1990, 'x');
    card.clickText(kComment, 1);
    card.model()->userSetText(kComment, full);
    card.settle();
    auto book = terms(card);
    book.click("?List", 3);
    book.press("?Copy");
    const auto m = ui_->message();
    EXPECT_EQ(m.text, "Комментарий не может быть длиннее 2000 символов: текст не вставлен.");
    ui_->answer(rt::Ok);
    card.settle();
    EXPECT_EQ(card.value(kComment), full);
}

TEST_F(HandOverTest, TheBooksClosingIsToldEveryWay)
{
    const char* ways[] = {"button", "close box", "card"};
    for (const char* way : ways) {
        auto card = openOnComments();
        auto book = terms(card);
        const int thread = glo::TREADTERM.load();
        ASSERT_NE(thread, 0);
        card.press("?Terms");  // running: no second copy
        EXPECT_EQ(glo::TREADTERM.load(), thread);
        EXPECT_EQ(ui_->titles().size(), 2u);
        if (std::string(way) == "card") {
            close(card);
        } else {
            if (std::string(way) == "button") book.press("?Close");
            else book.close();
            ASSERT_TRUE(book.waitClosed());
            ASSERT_TRUE(ui_->waitUntil([] { return glo::TREADTERM.load() == 0; })) << way;
            card.settle();
            EXPECT_EQ(card.focus(), kComment) << way;
            close(card);
        }
        EXPECT_TRUE(ui_->waitNoWindow(terms::kTitle));
        ASSERT_TRUE(rt::waitThreadEnd(thread, 10s));
        EXPECT_EQ(glo::TREADTERM.load(), 0) << way;
        EXPECT_EQ(glo::TR.get(), "") << way;  // no notice left for the next card
    }
}

// The host's refresh closes both companions and saves the edit, for another item and for
// the same one; the next card then takes the host's request, not a stale notice.
TEST_F(HandOverTest, HostRefreshClosesCompanionsAndSavesTheEdit)
{
    for (int item : {962, 961}) {
        auto card = openOnComments();
        terms(card);
        card.press("?Components");
        ui_->window("Комплектующие");
        card.clickText(kComment, 1);
        card.typeMore(kComment, " +" + std::to_string(item));
        point(card, item);
        EXPECT_TRUE(ui_->waitNoWindow(terms::kTitle));
        EXPECT_TRUE(ui_->waitNoWindow("Комплектующие"));
        EXPECT_EQ(glo::TREADTERM.load(), 0);
        EXPECT_EQ(glo::TREAD_K.load(), 0);
        EXPECT_EQ(scalar("SELECT COMS FROM COMMENT WHERE CM_TAB = 70 AND CM_ID = 951"),
                  std::string(kStored) + " +" + std::to_string(item));
        EXPECT_EQ(card.value("?UMS:ID_UMS"), std::to_string(item));
        if (item == 962) {  // no factors: nothing to comment on
            EXPECT_TRUE(card.control(kComment).readOnly);
            EXPECT_EQ(card.value(kComment), "");
        } else {  // the first factor again, with the saved text
            EXPECT_EQ(card.value(kComment), std::string(kStored) + " +961");
        }
        close(card);
        ASSERT_TRUE(exec("UPDATE COMMENT SET COMS = ? WHERE CM_TAB = 70 AND CM_ID = 951",
                         {std::string(kStored)}));
    }
}

// A receiver that reads the slot on each notification only when the test lets it.
class SlowReceiver {
public:
    SlowReceiver() : state_(std::make_shared<State>())
    {
        auto s = state_;
        thread_ = rt::start([s] {
            rt::Window w("Приёмник", {0, 0, 50, 20});
            w.open();
            while (auto e = w.accept()) {
                if (e.is(rt::EventKind::Posted) && e.number == rt::kUserEvent) {
                    s->gate.get_future().wait();
                    std::lock_guard lock(s->m);
                    s->texts.push_back(svc::takeHandOver(glo::TR));
                }
            }
        });
    }
    ~SlowReceiver()
    {
        rt::postClose(thread_);
        rt::waitThreadEnd(thread_, 10s);
    }
    int thread() const { return thread_; }
    void release() { state_->gate.set_value(); }
    std::vector<std::string> texts() const
    {
        std::lock_guard lock(state_->m);
        return state_->texts;
    }

private:
    struct State {
        std::promise<void> gate;
        mutable std::mutex m;
        std::vector<std::string> texts;
    };
    std::shared_ptr<State> state_;
    int thread_ = 0;
};

TEST_F(HandOverTest, TwoQuickTextsMakeOneEventWithTheNewest)
{
    SlowReceiver r;
    ui_->window("Приёмник");
    EXPECT_TRUE(svc::handOver(glo::TR, "первый", r.thread()));
    EXPECT_TRUE(svc::handOver(glo::TR, "второй", r.thread()));
    r.release();
    ASSERT_TRUE(ui_->waitUntil([&] { return !r.texts().empty(); }));
    ui_->settleAll();
    EXPECT_EQ(r.texts(), (std::vector<std::string>{"второй"}));
    EXPECT_EQ(glo::TR.get(), "");
}

// Two copies from the phrase book while the card is held by a question: the card reads
// one event and takes the newest phrase; an empty second event would have been the host's
// refresh (the book closed, the comment saved). A copy after that still arrives.
TEST_F(HandOverTest, TwoQuickCopiesFromThePhraseBookGiveTheCardTheNewest)
{
    auto card = openOnComments();
    auto book = terms(card);
    card.clickText(kComment, 1);
    card.press("?DeleteFactor");
    EXPECT_EQ(ui_->message().text, "Удалить фактор останова и комментарии?");
    for (int phrase : {1, 2}) {
        book.click("?List", phrase);
        book.press("?Copy");
    }
    book.settle();
    EXPECT_EQ(glo::TR.get(), "Проверить по шаблону 'Ш-12'");  // waiting, the first replaced
    ui_->answer(rt::No);
    ASSERT_TRUE(ui_->waitUntil([&] { return card.value(kComment) != kStored; }));
    ui_->settleAll();
    const std::string once = std::string(kStored) + " Проверить по шаблону 'Ш-12'";
    EXPECT_EQ(card.value(kComment), once);
    EXPECT_EQ(glo::TR.get(), "");
    EXPECT_TRUE(book.isOpen());
    EXPECT_NE(glo::TREADTERM.load(), 0);
    EXPECT_EQ(scalar("SELECT COMS FROM COMMENT WHERE CM_TAB = 70 AND CM_ID = 951"), kStored);
    book.click("?List", 3);
    book.press("?Copy");
    ASSERT_TRUE(ui_->waitUntil([&] { return card.value(kComment) != once; }));
    card.settle();
    EXPECT_EQ(card.value(kComment), once + " Установить деталь в приспособление");
    close(card);
}

TEST_F(HandOverTest, NothingGoesToAThreadThatHasEnded)
{
    const int gone = rt::start([] {});
    ASSERT_TRUE(rt::waitThreadEnd(gone, 10s));
    EXPECT_FALSE(svc::handOver(glo::TR, "текст", gone));
    EXPECT_FALSE(svc::handOver(production::VYBOR_KOMP, "текст", 0));
    EXPECT_EQ(glo::TR.get(), "");
    EXPECT_FALSE(svc::handOver(glo::TR, "", rt::currentThread()));
}

}  // namespace

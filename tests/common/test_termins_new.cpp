// The phrase book played through the headless driver on the demo database: own and all
// phrases, the current user's rows only changed or deleted, a phrase with an apostrophe, the
// hand-over to a receiving window on a thread of its own, and callers that get nothing.
#include "refbooks/BookFixture.h"

#include "common/TERMINS_NEW.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "shared/services/Messages.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace {

using namespace std::chrono_literals;
using booktest::BookTest;
using Lines = std::vector<std::string>;

// Runs TERMINS_NEW on a thread of its own and checks each action twice, in the window and in the
// TERM rows read by SQL. BookThread starts the book and keeps its response; Receiver plays the
// calling window, whose thread number is passed to the book as text. A handed-over phrase travels
// in glo::TR, and a user event tells the receiver to read it. A Receiver is therefore made before
// its BookThread and outlives it. Tests close the book and wait for its thread before they read
// the response.
constexpr const char* kList = "?List";
constexpr const char* kEntry = "?TER:TXT_TRM";
constexpr const char* kReceiver = "Приёмник фраз";

// A window on a thread of its own that reads TR on each user event, as the operation card
// does, and keeps what it read.
class Receiver {
public:
    explicit Receiver(rt::headless::Driver& ui) : ui_(ui), seen_(std::make_shared<Seen>())
    {
        // The thread gets its own share of the store and never touches the Receiver object, so the
        // store stays valid even if the wait in the destructor runs out first.
        auto seen = seen_;
        thread_ = rt::start([seen] {
            rt::Window w(kReceiver, {0, 0, 100, 40});
            w.open();
            // The loop ends when accept() gives no event, which is what the close posted by the
            // destructor leads to.
            while (auto e = w.accept()) {
                if (e.is(rt::EventKind::Posted) && e.number == rt::kUserEvent) {
                    std::lock_guard lock(seen->m);
                    seen->texts.push_back(glo::TR.get());
                    // Emptied after reading, so that a later event without a new text would show
                    // up as an empty line in the list.
                    glo::TR.clear();
                }
            }
        });
        // Returns once the window is up, so a book started next already has a window to post to.
        ui_.window(kReceiver).settle();
    }
    // The close is posted first; without it the thread would sit in accept() and the wait would
    // use up its ten seconds.
    ~Receiver()
    {
        rt::postClose(thread_);
        rt::waitThreadEnd(thread_, 10s);
    }
    int thread() const { return thread_; }
    // Returns a copy made under the lock, since the receiver's thread may append at any moment.
    Lines texts() const
    {
        std::lock_guard lock(seen_->m);
        return seen_->texts;
    }
    // Waits until `n` texts came.
    bool waitFor(std::size_t n)
    {
        // Satisfied by n or more texts, so a surplus one does not fail here; tests that care
        // compare the whole list afterwards. False means the wait ran out.
        return ui_.waitUntil([&] { return texts().size() >= n; });
    }

private:
    // Written by the window's thread and read by the test's; m guards texts on both sides.
    struct Seen {
        mutable std::mutex m;
        Lines texts;
    };
    rt::headless::Driver& ui_;
    std::shared_ptr<Seen> seen_;
    int thread_ = 0;
};

// The book on its own thread, as the card starts it; its response kept at the end.
class BookThread {
public:
    // The response starts at -1, which marks a book that has not returned yet.
    explicit BookThread(std::string caller) : response_(std::make_shared<std::atomic<int>>(-1))
    {
        auto response = response_;
        thread_ = rt::start([response, caller] {
            // Set before the call so that a book which leaves the response alone reads as -1 and
            // not as a value from an earlier run.
            glo::GLOBALRESPONSE = -1;
            TERMINS_NEW(caller);
            response->store(glo::GLOBALRESPONSE);
            // The session used here belongs to this thread, so it is released here, before the
            // thread ends.
            rt::Session::release();
        });
    }
    // Waits but does not close the window: a test that leaves the book open spends the full ten
    // seconds here.
    ~BookThread() { rt::waitThreadEnd(thread_, 10s); }
    // False when the book is still running after ten seconds; response() tells something only
    // after a true.
    bool wait() { return rt::waitThreadEnd(thread_, 10s); }
    int response() const { return response_->load(); }
    int thread() const { return thread_; }

private:
    std::shared_ptr<std::atomic<int>> response_;
    int thread_ = 0;
};

class PhraseBook : public BookTest {
protected:
    rt::headless::Win open() { return ui_->window(terms::kTitle).settle(); }
    // The users who own a phrase of exactly this text, as sorted ids: "1,2" when both have it, ""
    // when nobody does. The text goes in as a parameter, so phrases with apostrophes need no
    // quoting.
    std::string rows(const char* text)
    {
        return scalar("SELECT LIST(SOT_TRM, ',') FROM (SELECT SOT_TRM FROM TERM WHERE "
                      "TXT_TRM = ? ORDER BY SOT_TRM)",
                      {text});
    }
    // Selects the entry of that text; fails the test when there is none.
    static void pick(rt::headless::Win& w, const std::string& text)
    {
        // List rows count from 1, hence i + 1 in the click. Of several entries with the same text
        // the first is taken.
        const Lines shown = w.column(kList, 1);
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i] == text) {
                w.click(kList, static_cast<int>(i) + 1);
                return;
            }
        ADD_FAILURE() << "no entry " << text;
    }
    void closeBook(rt::headless::Win& w, BookThread& book)
    {
        w.press("?Close");
        ASSERT_TRUE(book.wait());
    }
};

// The phrases of user 1 in the order the book lists them; tests also use them by index, so the
// order matters.
const Lines kOwn{"Зачистить заусенцы", "Проверить по шаблону 'Ш-12'",
                 "Установить деталь в приспособление"};

TEST_F(PhraseBook, ShowsOwnPhrasesThenAllByTheirFirstCharacters)
{
    BookThread book("");
    auto w = open();
    EXPECT_EQ(w.column(kList, 1), kOwn);
    EXPECT_EQ(w.selected(kList), 1);
    EXPECT_EQ(w.value(kEntry), kOwn[0]);
    EXPECT_TRUE(w.control(kEntry).readOnly);
    // -1 is the driver's answer when the entry refuses the typing.
    EXPECT_EQ(w.model()->userType(kEntry, "x"), -1);  // not editable outside editing
    EXPECT_FALSE(w.enabled("?OK"));
    w.click(kList, 3);
    EXPECT_EQ(w.value(kEntry), kOwn[2]);

    // All five rows: the three of user 1 and two of user 2. The shared phrase stands twice, once
    // for each owner. A second press goes back to the own phrases.
    w.press("?All");
    EXPECT_EQ(w.column(kList, 1),
              (Lines{"Зачистить заусенцы", "Зачистить заусенцы", "Контроль ОТК",
                     "Проверить по шаблону 'Ш-12'", "Установить деталь в приспособление"}));
    w.press("?All");
    EXPECT_EQ(w.column(kList, 1), kOwn);
    closeBook(w, book);
    EXPECT_EQ(book.response(), 1);
}

TEST_F(PhraseBook, DeletingASharedTextTakesOnlyTheUsersRow)
{
    // Set before the book starts, so that the book opens with the phrases of user 2.
    glo::IDSOTR = 2;
    BookThread book("");
    auto w = open();
    EXPECT_EQ(w.column(kList, 1), (Lines{"Зачистить заусенцы", "Контроль ОТК"}));
    w.click(kList, 1).press("?Delete");
    auto box = ui_->message();
    EXPECT_EQ(box.text, "Удалить отмеченную запись ?");
    EXPECT_EQ(box.caption, "Удаление записи.");
    // After No both owners must still have the phrase; after Yes below, the row of user 1 alone is
    // left and the entry moves to the remaining phrase.
    ui_->answer(rt::No);
    w.settle();
    EXPECT_EQ(rows("Зачистить заусенцы"), "1,2");
    EXPECT_EQ(w.rowCount(kList), 2);

    w.press("?Delete");
    ui_->answer(rt::Yes);
    w.settle();
    EXPECT_EQ(rows("Зачистить заусенцы"), "1");
    EXPECT_EQ(w.column(kList, 1), (Lines{"Контроль ОТК"}));
    EXPECT_EQ(w.value(kEntry), "Контроль ОТК");
    closeBook(w, book);
}

TEST_F(PhraseBook, AnotherUsersPhraseIsNeitherChangedNorDeleted)
{
    BookThread book("");
    auto w = open();
    // The phrase belongs to user 2, so user 1 reaches it only through the full list.
    w.press("?All");
    pick(w, "Контроль ОТК");
    w.press("?Change");
    EXPECT_FALSE(w.enabled(kList));
    EXPECT_FALSE(w.enabled("?Add"));
    EXPECT_TRUE(w.enabled("?OK"));
    EXPECT_EQ(w.value(kEntry), "Контроль ОТК");
    w.type(kEntry, "Чужая правка");
    // The book lets the user type, but the write touches no row: the owner stays "2", the new text
    // exists nowhere, and the window leaves editing with the stored phrase shown again.
    w.press("?OK");
    EXPECT_EQ(rows("Контроль ОТК"), "2");
    EXPECT_EQ(rows("Чужая правка"), "");
    EXPECT_EQ(w.rowCount(kList), 5);
    EXPECT_EQ(w.value(kEntry), "Контроль ОТК");
    EXPECT_TRUE(w.enabled(kList));
    EXPECT_TRUE(w.control(kEntry).readOnly);

    pick(w, "Контроль ОТК");
    w.press("?Delete");
    ui_->answer(rt::Yes);
    w.settle();
    EXPECT_EQ(rows("Контроль ОТК"), "2");
    EXPECT_EQ(w.rowCount(kList), 5);  // the entry stays: no row went
    closeBook(w, book);
}

TEST_F(PhraseBook, APhraseWithAnApostropheGoesThroughEveryAction)
{
    Receiver r(*ui_);
    BookThread book(std::to_string(r.thread()));
    auto w = open();
    w.press("?Add");
    EXPECT_EQ(w.value(kEntry), "");
    // The leading blanks must be gone both in the table and in the entry; the change below has
    // blanks at both ends.
    w.type(kEntry, "   Д'Артаньян сверлит");
    w.press("?OK");
    EXPECT_EQ(rows("Д'Артаньян сверлит"), "1");
    EXPECT_EQ(w.value(kEntry), "Д'Артаньян сверлит");
    EXPECT_EQ(w.rowCount(kList), 4);

    // Nothing is selected in between: the phrase just added is already the current one, and the
    // change, copy and delete that follow rely on that.
    w.press("?Change");
    w.type(kEntry, "  О'Нил зенкует  ");
    w.press("?OK");
    EXPECT_EQ(rows("Д'Артаньян сверлит"), "");
    EXPECT_EQ(rows("О'Нил зенкует"), "1");
    EXPECT_EQ(w.value(kEntry), "О'Нил зенкует");

    w.press("?Copy");
    // The text crosses to another thread, so it is awaited before it is read.
    ASSERT_TRUE(r.waitFor(1));
    EXPECT_EQ(r.texts().back(), "О'Нил зенкует");

    w.press("?Delete");
    ui_->answer(rt::Yes);
    w.settle();
    EXPECT_EQ(rows("О'Нил зенкует"), "");
    EXPECT_EQ(w.column(kList, 1), kOwn);
    EXPECT_TRUE(ui_->messagesShown().size() == 1);  // the question only: no failure told
    closeBook(w, book);
}

TEST_F(PhraseBook, OkWithAnEmptyEntryKeepsEditing)
{
    BookThread book("");
    auto w = open();
    w.press("?Add");
    w.press("?OK");
    EXPECT_TRUE(w.enabled("?OK"));
    EXPECT_FALSE(w.control(kEntry).readOnly);
    // Blanks alone count as empty. The row count of 5 shows that neither press of OK wrote
    // anything.
    w.type(kEntry, "    ");
    w.press("?OK");
    EXPECT_TRUE(w.enabled("?OK"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TERM"), "5");
    // Leaves editing without a write and puts the first phrase back in the entry, with the focus
    // on the list.
    w.press("?Cancel");
    EXPECT_FALSE(w.enabled("?OK"));
    EXPECT_TRUE(w.enabled("?Add"));
    EXPECT_EQ(w.value(kEntry), kOwn[0]);
    EXPECT_EQ(w.focus(), kList);
    closeBook(w, book);
}

TEST_F(PhraseBook, ShowingAllWhileChangingKeepsTheTypingAndThePhrase)
{
    BookThread book("");
    auto w = open();
    w.click(kList, 3).press("?Change");
    w.type(kEntry, "Установить деталь в стапель");
    w.press("?All");  // the list is refilled under the entry
    EXPECT_EQ(w.rowCount(kList), 5);
    EXPECT_EQ(w.value(kEntry), "Установить деталь в стапель");
    // The write must go to the phrase editing began with, not to a list position. That phrase was
    // row 3 of the short list; in the full list row 3 is "Контроль ОТК", which is why its owner is
    // checked as well.
    w.press("?OK");
    EXPECT_EQ(rows("Установить деталь в стапель"), "1");
    EXPECT_EQ(rows("Установить деталь в приспособление"), "");
    EXPECT_EQ(rows("Контроль ОТК"), "2");
    closeBook(w, book);
}

TEST_F(PhraseBook, AFailedWriteKeepsTheTypingForTheNextOk)
{
    constexpr std::intptr_t kIoError = 335544344;  // isc_io_error
    BookThread book("");
    auto w = open();
    struct Case {
        const char* button;
        const char* typed;
    };
    // Both passes use the same open book: the change works on the list as the addition left it,
    // where row 1 is still the user's own "Зачистить заусенцы".
    for (const Case c : {Case{"?Add", "Новая фраза"}, Case{"?Change", "Изменённая фраза"}}) {
        SCOPED_TRACE(c.button);
        w.click(kList, 1).press(c.button);
        w.type(kEntry, c.typed);
        // Armed right before OK, so that the statement hit is the write and not an earlier read of
        // the list. It fails one statement; the second OK therefore goes through with the same
        // typing.
        rt::Session::failStatement(book.thread(), 1, kIoError);
        w.press("?OK");
        EXPECT_EQ(ui_->answerMessage(rt::Ok).caption, kSqlFailureCaption);
        w.settle();
        EXPECT_EQ(w.value(kEntry), c.typed);
        EXPECT_TRUE(w.enabled("?OK"));
        EXPECT_EQ(rows(c.typed), "");
        w.press("?OK");
        EXPECT_EQ(rows(c.typed), "1");
        EXPECT_FALSE(w.enabled("?OK"));
    }
    EXPECT_EQ(rows("Зачистить заусенцы"), "2");  // the user's row was changed, the other stays
    closeBook(w, book);
}

TEST_F(PhraseBook, CopyAndCloseReachTheReceiver)
{
    // How the book is closed and the response that must follow: 1 from the button, 2 from the
    // close box.
    struct Case {
        bool closeBox;
        int response;
    };
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        SCOPED_TRACE(c.closeBox ? "close box" : "Закрыть окно");
        Receiver r(*ui_);
        // The blanks around the number must not keep the book from finding the thread.
        BookThread book(" " + std::to_string(r.thread()) + " ");
        auto w = open();
        w.click(kList, 2).press("?Copy");
        // Each text is awaited before the next is sent, because glo::TR holds one at a time and a
        // quick second one could replace the first unread.
        ASSERT_TRUE(r.waitFor(1));
        w.doubleClick(kList, 3);
        ASSERT_TRUE(r.waitFor(2));
        EXPECT_TRUE(w.isOpen());
        if (c.closeBox)
            w.close();
        else
            w.press("?Close");
        ASSERT_TRUE(book.wait());
        // Closing sends a last text, "Термины", either way. The receiver may read it after the
        // book's thread has ended, so it needs a wait of its own.
        ASSERT_TRUE(r.waitFor(3));
        EXPECT_EQ(r.texts(), (Lines{kOwn[1], kOwn[2], "Термины"}));
        EXPECT_EQ(book.response(), c.response);
    }
}

TEST_F(PhraseBook, CallersThatAreNoRunningThreadGetNothing)
{
    Receiver r(*ui_);
    // A number that was a real thread but no longer runs: well formed, so it is refused for having
    // no thread behind it and not for its spelling.
    const int ended = rt::start([] {});
    ASSERT_TRUE(rt::waitThreadEnd(ended, 10s));
    for (const std::string& caller : {std::string(""), std::string("abc"), std::string("12x"),
                                     std::string("-5"), std::string("0"),
                                     std::string("99999999999"), std::to_string(ended)}) {
        SCOPED_TRACE("caller \"" + caller + "\"");
        // A marker: neither the copy nor the close may overwrite it when there is no receiver.
        glo::TR.set("прежний");
        BookThread book(caller);
        auto w = open();
        w.press("?Copy");
        w.close();
        ASSERT_TRUE(book.wait());
        EXPECT_EQ(glo::TR.get(), "прежний");
    }
    // Lets events still under way be handled first; otherwise an empty list could just mean that a
    // text had not arrived yet.
    ui_->settleAll();
    EXPECT_TRUE(r.texts().empty());
}

TEST(PhraseBookCaller, OnlyDigitsNameAThread)
{
    EXPECT_EQ(terms::callerThread("12"), 12);
    EXPECT_EQ(terms::callerThread(" 7 "), 7);
    // Blanks are allowed around the number but not inside it. 4294967296 is 2 to the 32nd, which
    // would turn into 0 if it were cut to 32 bits; it has to be refused as too large.
    for (const char* bad : {"", "   ", "x", "1 2", "+3", "-3", "0", "3.0", "4294967296"})
        EXPECT_FALSE(terms::callerThread(bad).has_value()) << bad;
}

}  // namespace

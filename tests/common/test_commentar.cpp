// The comment editor played through the headless driver on the demo database: the request
// turned into a change by an existing text, clearing with its question, the owner node of a
// new kind-4 text made in one transaction with the text, failures that leave nothing behind,
// and the text's size.
#include "refbooks/BookFixture.h"

#include "common/COMMENTAR.h"
#include "exports/ArgumentWindow.h"
#include "exports/Exports.h"
#include "common/ProcThread.h"
#include "runtime/db/Session.h"
#include "shared/Globals.h"
#include "shared/services/AddReltp.h"

namespace {

using booktest::BookTest;
using testsupport::ProcThread;

constexpr const char* kText = "?COM:COMS";
// Injected as the error of a chosen statement, so the failure paths run without a damaged
// database.
constexpr std::intptr_t kIoError = 335544344;  // isc_io_error

// Starts each test with one stored text under kind 1, owner 10. Tests that need an owner without a
// text use other keys.
class CommentEditor : public BookTest {
protected:
    void SetUp() override
    {
        BookTest::SetUp();
        exec("INSERT INTO COMMENT (CM_TAB, CM_ID, COMS, CM_MTP) VALUES (1, 10, 'Старый текст', 0)");
    }
    // Joins all rows of the owner with a bar, so a second row stored by mistake would show up as
    // extra text and fail the comparison. An owner with no text reads as an empty string.
    std::string text(int kind, int owner)
    {
        return scalar("SELECT LIST(COMS, '|') FROM COMMENT WHERE CM_TAB = ? AND CM_ID = ?",
                      {kind, owner});
    }
    // Returned as text; tests that expect one more node convert it to a number first.
    std::string nodes() { return scalar("SELECT COUNT(*) FROM RELTP"); }
    rt::headless::Win waitWindow(const char* title) { return ui_->window(title).settle(); }
};

// The last argument of the run is the request, here 1 for insert. Because the owner already has a
// text, the window opens under the change title with that text loaded, and saving replaces it
// instead of adding a row.
TEST_F(CommentEditor, AnExistingTextTurnsInsertIntoChange)
{
    ProcThread run([] { COMMENTAR(1, 10, 0); }, 1);
    auto w = waitWindow(comments::kChangeTitle);
    EXPECT_EQ(w.value(kText), "Старый текст");
    w.type(kText, "Новый текст\nвторая строка");
    w.press("?Save");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(text(1, 10), "Новый текст\nвторая строка");
    EXPECT_EQ(run.response(), 1);
}

// The reverse case: a change request for an owner with no text. The title for a new text is shown,
// and saving inserts a row that carries the third argument, 5, in CM_MTP.
TEST_F(CommentEditor, AChangeOfKeysWithoutATextStoresIt)
{
    ProcThread run([] { COMMENTAR(1, 11, 5); }, 2);
    auto w = waitWindow(comments::kNewTitle);
    EXPECT_EQ(w.value(kText), "");
    w.type(kText, "Примечание к 11");
    w.press("?Save");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(scalar("SELECT COMS FROM COMMENT WHERE CM_TAB = 1 AND CM_ID = 11 AND CM_MTP = 5"),
              "Примечание к 11");
    EXPECT_EQ(run.response(), 1);
}

TEST_F(CommentEditor, NotSavingLeavesTheStoredText)
{
    ProcThread run([] { COMMENTAR(1, 10, 0); }, 2);
    auto w = waitWindow(comments::kNewTitle);  // only an insert turns into a change
    w.type(kText, "не сохранится");
    w.press("?NoSave");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(text(1, 10), "Старый текст");
    // Response 2 tells the caller that nothing was stored, as opposed to 1 after a save or a
    // clear.
    EXPECT_EQ(run.response(), 2);
}

// Only insert (0, 1) and change (2) are the editor's: 3 would delete the text through
// GET_COMMENT, 4 and more would store nothing and still answer 1.
TEST_F(CommentEditor, ARequestItDoesNotTakeIsRefusedBeforeAnyWindow)
{
    for (int request : {3, 4, 255}) {
        SCOPED_TRACE(request);
        ProcThread run([] { COMMENTAR(1, 10, 0); }, request);
        // The editor's thread waits on this message, so it has to be answered before the run can
        // end.
        const rt::MessageSpec m = ui_->answerMessage(rt::Ok);
        EXPECT_EQ(m.text,
                  "Редактор примечаний не выполняет запрос " + std::to_string(request) + ".");
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.response(), 2);
        EXPECT_TRUE(ui_->titles().empty());
        EXPECT_EQ(text(1, 10), "Старый текст");
    }
}

// Clearing acts on the database at once: after Yes the text is gone and the window closes with
// response 1, without a press of Save. After No the window, its text and the stored text are all
// as before.
TEST_F(CommentEditor, ClearingAsksFirst)
{
    ProcThread run([] { COMMENTAR(1, 10, 0); }, 1);
    auto w = waitWindow(comments::kChangeTitle);
    w.press("?Clear");
    auto box = ui_->message();
    EXPECT_EQ(box.text, "Удалить примечание?");
    EXPECT_EQ(box.caption, "Внимание!");
    EXPECT_EQ(box.icon, rt::Icon::Question);
    ui_->answer(rt::No);
    w.settle();
    EXPECT_TRUE(w.isOpen());
    EXPECT_EQ(w.value(kText), "Старый текст");
    EXPECT_EQ(text(1, 10), "Старый текст");

    w.press("?Clear");
    ui_->answer(rt::Yes);
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(text(1, 10), "");
    EXPECT_EQ(run.response(), 1);
}

// Kind 4 with owner 0 has no owner yet, so saving first makes a RELTP node and uses its id as the
// owner of the text. The join on that id proves the link.
TEST_F(CommentEditor, ANewKindFourTextGetsOneParentlessNode)
{
    const std::string before = nodes();
    glo::IDREL = 7001;  // a node the host had chosen: not the owner's parent
    ProcThread run([] { COMMENTAR(4, 0, 3); }, 1);
    auto w = waitWindow(comments::kNewTitle);
    w.type(kText, "Примечание к эскизу");
    w.press("?Save");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(std::stoi(nodes()), std::stoi(before) + 1);
    // Reads as node kind 7, no parent, CM_MTP 3. A parent taken from IDREL would show 7001 in the
    // middle.
    EXPECT_EQ(scalar("SELECT R.PRIZ || '/' || COALESCE(R.ID_ROD, 0) || '/' || C.CM_MTP FROM "
                     "COMMENT C JOIN RELTP R ON R.ID_RTP = C.CM_ID WHERE C.CM_TAB = 4 AND "
                     "C.COMS = 'Примечание к эскизу'"),
              "7/0/3");
    EXPECT_EQ(run.response(), 1);
}

// An empty text is not worth an owner: saving closes the window without writing a node or a
// comment row.
TEST_F(CommentEditor, AnEmptyKindFourTextMakesNoNode)
{
    const std::string before = nodes();
    ProcThread run([] { COMMENTAR(4, 0, 0); }, 1);
    auto w = waitWindow(comments::kNewTitle);
    w.press("?Save");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(nodes(), before);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM COMMENT WHERE CM_TAB = 4"), "0");
}

TEST_F(CommentEditor, ANodeThatCannotBeMadeWritesNothingAndKeepsTheText)
{
    const std::string before = nodes();
    ProcThread run([] { COMMENTAR(4, 0, 0); }, 1);
    auto w = waitWindow(comments::kNewTitle);
    w.type(kText, "Текст без узла");
    // The count starts at this call, so it is set after the window has opened and just before the
    // save. Set earlier, it could hit a statement of the window's own loading.
    rt::Session::failStatement(run.thread(), 2, kIoError);  // the node's INSERT
    w.press("?Save");
    auto box = ui_->message();
    EXPECT_EQ(box.caption, "Ошибка записи !");
    EXPECT_EQ(box.icon, rt::Icon::Hand);
    EXPECT_FALSE(box.text.empty());
    ui_->answer(rt::Ok);
    w.settle();
    EXPECT_TRUE(w.isOpen());
    // The window stays open with the typed text, so the user can try again or leave. Neither table
    // has gained a row.
    EXPECT_EQ(w.value(kText), "Текст без узла");
    EXPECT_EQ(nodes(), before);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM COMMENT WHERE CM_TAB = 4"), "0");
    w.press("?NoSave");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.response(), 2);
}

// Here the node's INSERT, statement 2, has already succeeded when statement 3 fails. The node must
// be rolled back with the text, or each failed attempt would leave a node that no comment refers
// to.
TEST_F(CommentEditor, AFailedStoreTakesItsNodeBack)
{
    const std::string before = nodes();
    ProcThread run([] { COMMENTAR(4, 0, 0); }, 1);
    auto w = waitWindow(comments::kNewTitle);
    w.type(kText, "Текст с узлом");
    rt::Session::failStatement(run.thread(), 3, kIoError);  // the text's first statement
    w.press("?Save");
    auto stop = ui_->message();
    EXPECT_EQ(stop.icon, rt::Icon::Hand);
    EXPECT_NE(stop.text.find("; "), std::string::npos);
    // Ignore must not be taken for success: the window stays open and the save counts as not done.
    ui_->answer(rt::Ignore);
    w.settle();
    EXPECT_TRUE(w.isOpen());
    EXPECT_EQ(w.value(kText), "Текст с узлом");
    EXPECT_EQ(nodes(), before);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM COMMENT WHERE CM_TAB = 4"), "0");

    w.press("?Save");  // the next press succeeds with one node
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(std::stoi(nodes()), std::stoi(before) + 1);
    // Asks for a NULL parent directly, and the count of 1 shows that the failed attempt left no
    // second linked pair.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM COMMENT C JOIN RELTP R ON R.ID_RTP = C.CM_ID "
                     "WHERE C.CM_TAB = 4 AND R.PRIZ = 7 AND R.ID_ROD IS NULL"),
              "1");
    EXPECT_EQ(run.response(), 1);
}

// An owner that already exists needs no node, so the text's own statement comes first and the
// failure is set on number 1. The old text must survive the failed save, and the next press stores
// the new one.
TEST_F(CommentEditor, AFailedStoreOfAnotherKindKeepsTheWindow)
{
    ProcThread run([] { COMMENTAR(1, 10, 0); }, 2);
    auto w = waitWindow(comments::kNewTitle);
    w.type(kText, "Правка");
    rt::Session::failStatement(run.thread(), 1, kIoError);
    w.press("?Save");
    ui_->answer(rt::Ignore);
    w.settle();
    EXPECT_TRUE(w.isOpen());
    EXPECT_EQ(w.value(kText), "Правка");
    EXPECT_EQ(text(1, 10), "Старый текст");
    w.press("?Save");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(text(1, 10), "Правка");
}

// The limit is 8191 characters, not bytes. Each of these letters takes two bytes in UTF-8, so a
// limit counted in bytes would cut the text to about half. The entry field itself refuses the
// surplus, and typing returns how many characters were refused.
TEST_F(CommentEditor, TheTextStopsAtTheColumnsSize)
{
    std::string cyrillic;
    for (int i = 0; i < 8191; ++i) cyrillic += "ж";
    ProcThread run([] { COMMENTAR(2, 20, 0); }, 1);
    auto w = waitWindow(comments::kNewTitle);
    EXPECT_EQ(w.type(kText, cyrillic + "жж"), 2);  // two refused
    w.press("?Save");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(scalar("SELECT CHAR_LENGTH(COMS) FROM COMMENT WHERE CM_TAB = 2 AND CM_ID = 20"),
              "8191");
    EXPECT_EQ(scalar("SELECT COMS FROM COMMENT WHERE CM_TAB = 2 AND CM_ID = 20"), cyrillic);
}

// The parent is chosen in order: a parent given by the caller wins, even with None. With parent 0,
// FromIdrel takes the node in IDREL and None leaves the node without a parent, which the query
// shows as 0.
TEST_F(CommentEditor, AddReltpHangsANodeUnderIdrelUnlessAskedForNone)
{
    glo::IDREL = 7001;
    struct Case {
        std::int32_t parent;
        svc::NodeParent whenNone;
        const char* rod;
    };
    for (const Case& c : {Case{0, svc::NodeParent::FromIdrel, "7001"},
                          Case{0, svc::NodeParent::None, "0"},
                          Case{5, svc::NodeParent::None, "5"}}) {
        const std::int32_t id = ADD_RELTP(c.parent, 9, c.whenNone);
        // An id of 0 would mean that no node was made.
        ASSERT_NE(id, 0);
        EXPECT_EQ(scalar("SELECT COALESCE(ID_ROD, 0) FROM RELTP WHERE ID_RTP = ?", {id}), c.rod);
    }
}

// From the menu no request is passed to the run; the argument window asks for it as the fourth
// entry, index 3, after the procedure's three arguments.
TEST_F(CommentEditor, TheMenuProposesTheDemoNoteAndAsksTheRequest)
{
    ProcThread run([] { exports::runFromMenu(*exports::find("COMMENTAR")); });
    auto ask = waitWindow("COMMENTAR");
    const std::string kind = exports::argumentEntry(0), owner = exports::argumentEntry(1),
                      request = exports::argumentEntry(3);
    EXPECT_EQ(ask.value(kind), "17");
    EXPECT_EQ(ask.value(request), "1");
    ask.type(owner, "x1");
    ask.press("?OK");
    // Checks that the message starts with the argument's name. A value that is not a number keeps
    // the argument window open and puts the focus back on the refused entry.
    EXPECT_EQ(ui_->answerMessage(rt::Ok).text.rfind("CM_ID:", 0), 0u);
    EXPECT_EQ(ask.focus(), owner);
    ask.type(owner, "1");
    ask.press("?OK");
    auto w = waitWindow(comments::kChangeTitle);  // the demo note exists: a change
    EXPECT_EQ(w.value(kText), "Кромки притупить. Покрытие по технологической инструкции.");
    w.press("?NoSave");
    ASSERT_TRUE(run.wait());
}

}  // namespace

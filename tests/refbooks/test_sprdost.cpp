// The access-rights editor played through the signing positions book and its start routine:
// the popup's statements by the right shown, the editor's life beside its callers, the
// re-target that needs the caller's area, and the rows it refuses to write.
#include "refbooks/PodpisiFixture.h"

#include "shared/services/Rights.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <future>
#include <latch>

namespace booktest {
namespace {

constexpr std::intptr_t kIoError = 335544344;  // isc_io_error: a disk error
constexpr int kDeveloper = 751;                 // "Разработал" of the route card
constexpr int kChecker = 752;                   // "Проверил"
// The user groups as the editor lists them, by name.
const std::vector<std::string> kGroups = {"Администраторы", "Мастера", "Технологи"};
// The masters' KOD_SPR in the rights rows. The list shows this group on row 2, so the tests that
// use both numbers depend on the name order in kGroups.
constexpr int kMasters = 22;  // the second group

// Fixture for the editor tests. A test starts a BookRun, opens the editor with start(), works it
// through its window handle and compares the list on screen with what rights() reads from SPRAV.
// List column 1 holds a group's right and column 2 its name; the rights are 0 none, 1 read and 2
// write. The editor runs on a thread of its own, whose number stands in glo::THREAD_DOST while it
// lives.
class Rights : public Positions {
protected:
    // The book on the route card with the editor opened on its first position.
    rt::headless::Win start(rt::headless::Win& book)
    {
        // The caller's handle is overwritten here, so the test goes on with the one that start()
        // found.
        book = open();
        book.press("?Access");
        return editor("Разработал");
    }

    // "group:level:user" of the object's rights rows, by group.
    std::vector<std::string> rights(int object)
    {
        // A row with group 22, level 2 and user 7 becomes "22:2:7". The sort by group keeps the
        // result comparable with a literal list, and an object without rights gives an empty
        // vector.
        std::vector<std::string> out;
        rt::Session::current().exec(
            "SELECT KOD_SPR, KLASS_SPR, USER_ID FROM SPRAV WHERE PRIZ_SPR = 23 AND ID_SPAR = ?"
            " ORDER BY KOD_SPR, ID_SPR",
            {object}, [&](const rt::Row& r) {
                out.push_back(r.cols[0].toString() + ":" + r.cols[1].toString() + ":" +
                              r.cols[2].toString());
                return true;
            });
        rt::Session::release();
        return out;
    }

    // The rights button's popup on the editor; the page is read anew after it.
    void popupChoice(rt::headless::Win& ed, int choice)
    {
        ed.press("?Rights");
        // Choices count the entries and skip the separators: 1 none, 2 read, 3 write, then inside
        // the submenu 4 none and 5 read for all groups.
        EXPECT_EQ(ui_->popup(), "Нет доступа|-|Чтение|-|Запись|-|Для всех групп{Нет доступа|-|Чтение}");
        // Choice 0 dismisses the popup and writes nothing; callers use it to have the page read
        // again.
        if (choice) ui_->choose(choice);
        else ui_->dismissPopup();
    }
};

// One popup choice made on the masters' group. The field "after" is the full set of rights rows
// expected for the object, in the form rights() returns, so a row too many fails as well as one
// missing.
struct PopupCase {
    const char* what;
    int choice;
    int shown;  // the masters' right before (0 none)
    std::vector<std::string> after;
};

// Each case rebuilds the developer's rows, so the cases do not depend on each other. The masters'
// row is preset with user 7 while the editor works as user 1, and the last number then tells how
// the right was written: "22:2:7" is the old row changed in place, "22:2:1" a newly inserted one.
TEST_F(Rights, EveryChoiceRunsItsStatementsByTheRightShown)
{
    // The developer's rows before: administrators write, technologists read (created by 1).
    const std::vector<PopupCase> cases = {
        {"none on none", 1, 0, {"20:2:1", "21:1:1"}},
        {"none on a reader", 1, 1, {"20:2:1", "21:1:1"}},
        {"none on a writer", 1, 2, {"20:2:1", "21:1:1"}},
        {"read on none", 2, 0, {"20:2:1", "21:1:1", "22:1:1"}},
        {"read on a reader: nothing", 2, 1, {"20:2:1", "21:1:1", "22:1:7"}},
        {"read on a writer: its creator kept", 2, 2, {"20:2:1", "21:1:1", "22:1:7"}},
        {"write on none", 3, 0, {"20:2:1", "21:1:1", "22:2:1"}},
        {"write on a reader", 3, 1, {"20:2:1", "21:1:1", "22:2:7"}},
        {"write on a writer: nothing", 3, 2, {"20:2:1", "21:1:1", "22:2:7"}},
        {"all groups none", 4, 2, {}},
        {"all groups read, over writers", 5, 2, {"20:1:1", "21:1:1", "22:1:1"}},
    };
    // Taken before any choice is made: a statement that missed its object condition would change
    // these rows too.
    const std::vector<std::string> others = rights(319);
    BookRun run(routeCard, 0);
    rt::headless::Win book = open();
    auto ed = start(book);
    EXPECT_EQ(ed.column("?List", 2), kGroups);
    for (const PopupCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows are replaced behind the editor's back, so its list is out of date until the
        // page is read again below.
        exec("DELETE FROM SPRAV WHERE PRIZ_SPR = 23 AND ID_SPAR = ?", {kDeveloper});
        exec("INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR, USER_ID) VALUES (23, ?, 20, 2, 1)", {kDeveloper});
        exec("INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR, USER_ID) VALUES (23, ?, 21, 1, 1)", {kDeveloper});
        if (c.shown)
            exec("INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR, USER_ID) VALUES (23, ?, ?, ?, 7)",
                 {kDeveloper, kMasters, c.shown});
        popupChoice(ed, 0);  // the page shows the rows as they stand now
        // Row 2 needs selecting just once, as the selection survives the later reads. The click
        // opens a popup of its own, which has to go before the next press of the button.
        if (ed.selected("?List") != 2) {
            ed.click("?List", 2);
            EXPECT_EQ(ui_->popup(), "Нет доступа|-|Чтение|-|Запись|-|Для всех групп{Нет доступа|-|Чтение}")
                << "a new selection opens the popup";
            ui_->dismissPopup();
        }
        // The editor picks its statements by the right on screen, so this makes sure the case
        // really starts from the right it names.
        EXPECT_EQ(ed.cell("?List", 2, 1), std::to_string(c.shown));
        popupChoice(ed, c.choice);
        EXPECT_EQ(rights(kDeveloper), c.after);
        EXPECT_EQ(rights(319), others) << "another object's rows stay";
        // The list shows what the database holds now.
        std::string masters = "0";
        // "22:1:7" has the level at position 3, giving "1"; with no row for group 22 the expected
        // cell stays "0".
        for (const std::string& r : c.after)
            if (r.rfind("22:", 0) == 0) masters = r.substr(3, 1);
        EXPECT_EQ(ed.cell("?List", 2, 1), masters);
        // The rows vector counts from zero, so index 1 is list row 2. Icon numbers do not follow
        // the levels: write has icon 1, read has icon 2.
        EXPECT_EQ(ed.control("?List").rows[1].icon, masters == "1" ? 2 : masters == "2" ? 1 : 0);
    }
    book.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Rights, AWriteGrantedHereGrantsTheObject)
{
    BookRun run(routeCard, 0);
    rt::headless::Win book = open();
    auto ed = start(book);
    // The right is asked for as user 2 but granted as user 1, so the user is switched back before
    // the editor is touched again.
    glo::IDSOTR = 2;
    EXPECT_EQ(DOSSPRAV(kDeveloper, 2), 0) << "the technologists only read it";
    glo::IDSOTR = 1;
    // Selecting another group opens the popup by itself, which is why the choice follows without a
    // press of the rights button.
    ed.click("?List", 3);
    ui_->choose(3);  // "Запись" for the technologists
    glo::IDSOTR = 2;
    EXPECT_EQ(DOSSPRAV(kDeveloper, 2), 1);
    glo::IDSOTR = 1;
    book.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Rights, TheEditorFollowsItsCallerAndOutlivesIt)
{
    // Held by pointer so that the book's run can be destroyed in the middle of the test while the
    // editor stays open.
    auto run = std::make_unique<BookRun>(routeCard, 0);
    rt::headless::Win book = open();
    auto ed = start(book);
    const int thread = glo::THREAD_DOST;
    EXPECT_NE(thread, 0);
    EXPECT_EQ(glo::PRIZ, 0) << "the editor took its object";
    // One right for each group in name order: administrators write, masters have none,
    // technologists read.
    EXPECT_EQ(ed.column("?List", 1), (std::vector<std::string>{"2", "0", "1"}));

    book.press("?Access");  // a second press changes nothing
    EXPECT_EQ(glo::THREAD_DOST, thread);
    EXPECT_EQ(ed.title(), "Доступ к \"Разработал\"");

    book.click("?List", 2);  // a new selection moves the editor, without a popup
    // The editor changes its title on its own thread, some time after the click, hence the wait.
    // Looking for a popup before that would prove nothing.
    EXPECT_TRUE(ui_->waitUntil([&] { return ed.title() == "Доступ к \"Проверил\""; }));
    EXPECT_FALSE(ui_->popupPending());
    EXPECT_EQ(ed.column("?List", 1), (std::vector<std::string>{"0", "0", "0"}));
    book.key("?List", rt::keys::Down);
    EXPECT_TRUE(ui_->waitUntil([&] { return ed.title() == "Доступ к \"Нормоконтроль\""; }));

    book.press("?Close");  // the signing positions do not close the editor
    ASSERT_TRUE(run->wait());
    run.reset();
    ed.settle();
    EXPECT_TRUE(ed.isOpen());
    EXPECT_EQ(glo::THREAD_DOST, thread);

    ed.move(20, 30);
    ed.press("?Exit");
    // The thread has to end first: the cleared THREAD_DOST and the settings file are both checked
    // as results of the editor's closing.
    ASSERT_TRUE(rt::waitThreadEnd(thread, 10s));
    EXPECT_EQ(glo::THREAD_DOST, 0);
    std::ifstream ini("MIRTA.INI");
    const std::string text((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[SPRDOST]"), std::string::npos) << "the window's place is kept";
}

TEST_F(Rights, AReadErrorClosesTheEditorAndClearsItsThread)
{
    BookRun run(routeCard, 0);
    rt::headless::Win book = open();
    auto ed = start(book);
    const int thread = glo::THREAD_DOST;
    // Three groups on a page of two rows leave one for the next page, so PgDn has to run a read
    // that can be made to fail.
    ed.visibleRows("?List", 2);
    ed.resize(ed.state().at.w + 10, ed.state().at.h);  // a page of two groups
    // The resize reads the list again and selects the group anew, which opens the popup; it would
    // stand in the way of the key.
    ui_->dismissPopup();
    rt::Session::failStatement(thread, 1, kIoError);  // the next page's read
    ed.key("?List", rt::keys::PgDn);
    const rt::MessageSpec m = ui_->message();
    EXPECT_NE(m.text.find("SPRAV"), std::string::npos) << m.text;
    ui_->answerDefault();
    ASSERT_TRUE(rt::waitThreadEnd(thread, 10s));
    // Thread numbers are reused, so the failure is disarmed before another thread can get this
    // one.
    rt::Session::failStatement(thread, 0, 0);
    EXPECT_EQ(glo::THREAD_DOST, 0);
    book.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Rights, ACallersCloseNoticeClosesItOnceAndLaterNoticesAreDropped)
{
    BookRun run(routeCard, 0);
    rt::headless::Win book = open();
    auto ed = start(book);
    // Kept in a local because THREAD_DOST becomes 0 when the editor ends, and the wait below still
    // needs the number.
    const int thread = glo::THREAD_DOST;
    EXPECT_TRUE(dost::close());
    EXPECT_FALSE(dost::close()) << "one close notice";
    EXPECT_FALSE(dost::follow(19, kChecker)) << "a closing editor takes no notice";
    ASSERT_TRUE(rt::waitThreadEnd(thread, 10s));
    EXPECT_EQ(glo::THREAD_DOST, 0);
    EXPECT_FALSE(ed.isOpen());
    // The book starts a new one.
    book.press("?Access");
    editor("Разработал");
    EXPECT_NE(glo::THREAD_DOST, 0);
    book.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Rights, TwoStartsAtOnceOpenOneEditor)
{
    std::atomic<int> started{0};
    // The count equals the number of starters: neither passes the latch until both have arrived,
    // which brings their calls of dost::open as close together as possible.
    std::latch together(2);
    std::promise<void> doneA, doneB;
    auto starter = [&](std::promise<void>& done) {
        together.arrive_and_wait();
        if (dost::open(19, kDeveloper)) ++started;
        rt::Session::release();
        // Signalled last, so the counter is final once both futures are ready. The test waits on
        // these promises and not on thread numbers, which the editor may have taken over.
        done.set_value();
    };
    // Thread numbers are reused: the editor may get the number of a starter that ended.
    rt::start([&] { starter(doneA); });
    rt::start([&] { starter(doneB); });
    ASSERT_EQ(doneA.get_future().wait_for(10s), std::future_status::ready);
    ASSERT_EQ(doneB.get_future().wait_for(10s), std::future_status::ready);
    editor("Разработал");
    // One call reports success and the other is refused; the titles are counted as well, in case a
    // second window opened regardless.
    EXPECT_EQ(started.load(), 1);
    int editors = 0;
    for (const std::string& t : ui_->titles()) editors += t.rfind("Доступ", 0) == 0;
    EXPECT_EQ(editors, 1);
}

TEST_F(Rights, ARefusedRightStartsNothing)
{
    glo::IDSOTR = 2;  // reads the signing positions, may not change them
    BookRun run(routeCard, 0);
    rt::headless::Win book = open();
    book.press("?Access");
    EXPECT_EQ(ui_->message().text, "Нет прав на изменение этих данных !");
    ui_->answer(rt::Ok);
    EXPECT_EQ(glo::THREAD_DOST, 0);
    book.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Rights, FocusAndResizeReadTheListAgainKeepingTheGroup)
{
    BookRun run(routeCard, 0);
    rt::headless::Win book = open();
    auto ed = start(book);
    ed.click("?List", 3);
    ui_->dismissPopup();
    // Raises the technologists from read to write without the editor knowing; the new value can
    // reach the list only through another read.
    exec("UPDATE SPRAV SET KLASS_SPR = 2 WHERE PRIZ_SPR = 23 AND ID_SPAR = ? AND KOD_SPR = 21", {kDeveloper});
    // The book takes the focus first, so that activating the editor is a real change of focus.
    book.activate();
    ed.activate();
    EXPECT_FALSE(ui_->popup().empty()) << "the group selected again opens the popup";
    ui_->dismissPopup();
    EXPECT_EQ(ed.selected("?List"), 3);
    EXPECT_EQ(ed.cell("?List", 3, 1), "2");
    ed.resize(ed.state().at.w + 10, ed.state().at.h + 10);
    ui_->dismissPopup();
    EXPECT_EQ(ed.selected("?List"), 3);
    book.press("?Close");
    ASSERT_TRUE(run.wait());
}

// A notice sent to the open editor. The title is the one expected afterwards; where it still names
// the first position, the move was refused.
struct RetargetCase {
    const char* what;
    int area;
    int object;
    std::string title;
};

TEST_F(Rights, AReTargetMovesTheEditorOnlyUnderAnAreaTheUserMayChange)
{
    // Area 77 gets its own row but no rights rows, while 78 has no row at all, so the two refusals
    // are tried separately.
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (377, 24, 77, 'Чужая область')");
    const std::vector<RetargetCase> cases = {
        {"an area the user may not change", 77, kChecker, "Доступ к \"Разработал\""},
        {"an area without its row", 78, kChecker, "Доступ к \"Разработал\""},
        {"an area the user may change", 19, kChecker, "Доступ к \"Проверил\""},
        {"a part type under its own area", 18, 51, "Доступ к \"Деталь\""},
    };
    for (const RetargetCase& c : cases) {
        SCOPED_TRACE(c.what);
        BookRun run(routeCard, 0);
        rt::headless::Win book = open();
        auto ed = start(book);
        // The notice is accepted even for an area the user may not change; the refusal shows only
        // in the title staying as it was.
        ASSERT_TRUE(dost::follow(c.area, c.object));
        // For a refused move the title already matches, so the wait below could pass before the
        // notice was handled.
        ed.settle();
        EXPECT_TRUE(ui_->waitUntil([&] { return ed.title() == c.title; })) << ed.title();
        EXPECT_EQ(glo::PRIZ, 0);
        ed.press("?Exit");
        // The next round starts from the first position again, which needs the old editor gone: a
        // press on a living one would not open another.
        ASSERT_TRUE(ui_->waitUntil([] { return glo::THREAD_DOST == 0; }));
        book.press("?Close");
        ASSERT_TRUE(run.wait());
    }
}

TEST_F(Rights, NoRowsAreWrittenForObjectZeroOrAnIdWithoutARow)
{
    BookRun run(routeCard, 0);
    rt::headless::Win book = open();
    auto ed = start(book);
    // Neither id has a row to take a name from, so the title becomes empty and every group shows
    // 0.
    for (int object : {0, 99999}) {
        SCOPED_TRACE(object);
        ASSERT_TRUE(dost::follow(19, object));
        EXPECT_TRUE(ui_->waitUntil([&] { return ed.title().empty(); })) << ed.title();
        ed.settle();
        EXPECT_EQ(ed.column("?List", 1), (std::vector<std::string>{"0", "0", "0"}));
        // Both choices would insert rows, one for the selected group and one for all groups, so
        // the count of 0 covers both ways of writing.
        for (int choice : {3, 5}) {
            popupChoice(ed, choice);
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 23 AND ID_SPAR = ?", {object}), "0");
        }
    }
    book.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Rights, AFailedInsertForAllGroupsLeavesTheRightsAsTheyWere)
{
    const std::vector<std::string> before = rights(kDeveloper);
    BookRun run(routeCard, 0);
    rt::headless::Win book = open();
    auto ed = start(book);
    // popupChoice() is not used here: the failure has to be armed between the popup's opening and
    // the choice, or the page's own read would be counted among the statements.
    ed.press("?Rights");
    ui_->popup();
    // After the popup: the object's row looked up, the delete, then the insert fails.
    rt::Session::failStatement(glo::THREAD_DOST, 3, kIoError);
    ui_->choose(5);
    const rt::MessageSpec m = ui_->message();
    EXPECT_NE(m.text.find("INSERT INTO SPRAV"), std::string::npos) << m.text;
    ui_->answer(rt::Ok);
    rt::Session::failStatement(glo::THREAD_DOST, 0, 0);
    // The delete has already run when the insert fails, so unchanged rows show that both were
    // undone together.
    EXPECT_EQ(rights(kDeveloper), before);
    EXPECT_EQ(ed.column("?List", 1), (std::vector<std::string>{"2", "0", "1"}));
    book.press("?Close");
    ASSERT_TRUE(run.wait());
}

}  // namespace
}  // namespace booktest

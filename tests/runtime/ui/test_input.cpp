// User input into the window model: entries checked by pictures, keys and mouse on lists
// (a whole queue and a paged one), alerted keys, drop lists, checks, radios, tabs, the
// scroll thumb, resizing against the minimum size, trees, help.
#include "EventLog.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using namespace std::chrono_literals;
using rt::EventKind;
using Lines = std::vector<std::string>;

// Feeds typed text, keys and mouse actions to one window through the driver, then checks both the
// resulting control state and the events its procedure received. The Input fixture runs the
// procedure on its own thread, logs what accept() returns and publishes the window pointer so that
// tests can also call its setters. ListKeys adds a table of key cases on top of the same fixture.
// This helper numbers its rows from 1, as the expected event lines do.
std::vector<rt::ListRow> rows(int n)
{
    std::vector<rt::ListRow> out;
    for (int i = 1; i <= n; ++i) out.push_back({{"Ресурс " + std::to_string(i), "кг"}});
    return out;
}

// One window with one control of every kind; the events after opening go to the log.
struct Input : ::testing::Test {
    uitest::EventLog log;
    rt::headless::Driver ui{5s};
    int thread = 0;
    std::optional<rt::headless::Win> w;
    // Points to a window on the procedure's stack, so it is valid only while that thread is in its
    // accept loop. Tests use it after SetUp has found the window and before they close it.
    std::atomic<rt::Window*> proc{nullptr};  // the procedure's handle: its setters are thread-safe

    void SetUp() override
    {
        thread = rt::start([this] {
            rt::Window win("Ввод", {0, 0, 300, 200}, "~VVOD");
            win.addPrompt("?P", {4, 4, 40, 10}, "Наименование:");
            win.addEntry("?NAME", {50, 4, 120, 10}, "@s10");
            win.addEntry("?DATE", {50, 16, 60, 10}, "@d6.");
            win.addList("?LIST", {4, 30, 200, 70}, {{"Наименование", 111, true, true}, {"Ед.", 80, true, true}});
            win.addDropList("?UNIT", {210, 30, 80, 10}, "@s30", true);
            win.addCheck("?CHK", {4, 110, 60, 10}, "Флаг");
            win.addOption("?OPT", {4, 122, 100, 30});
            win.addRadio("?R1", {8, 126, 40, 10}, "Один", "?OPT");
            win.addRadio("?R2", {8, 138, 40, 10}, "Два", "?OPT");
            win.addSheet("?SHEET", {110, 110, 180, 80}, {"Первая", "Вторая"});
            win.addButton("?ON2", {120, 130, 40, 14}, "На второй");
            // Puts the button on the second tab, so it cannot be pressed until that tab is shown.
            win.update("?ON2", [](rt::Control& c) {
                c.parent = "?SHEET";
                c.tab = 2;
            });
            win.addTree("?TREE", {210, 50, 80, 50}, {{"Узел", 80}});
            win.addButton("?OK", {4, 180, 40, 14}, "OK");
            win.setRows("?LIST", rows(5));
            // Gives the list a current row from the start, which is why the alerted keys report
            // "row 1" without a click.
            win.setSelected("?LIST", 1);
            win.setRows("?UNIT", {{{"кг"}}, {{"шт"}}, {{"м"}}});
            win.setRows("?TREE", {{{"корень"}, 0, 1, false}, {{"лист"}, 0, 2, true}});
            // Alerts belong to a control: Insert on ?LIST comes as an event, while the same key on
            // ?NAME does not.
            win.alert("?LIST", rt::keys::Insert);
            win.alert("?LIST", rt::keys::CtrlEnter);
            win.alert("?LIST", rt::keys::MouseRight);
            win.alert("?NAME", rt::keys::CtrlQuote);
            // The same as the opening size, so any smaller resize is held at 300 by 200.
            win.setMinSize(300, 200);
            // Set before open(), so a test that has found the window never reads a null pointer
            // here.
            proc = &win;
            win.open();
            while (auto e = win.accept()) {
                // Opening and focus events depend on how a test moves about, so they are kept out
                // of the compared lines.
                if (e.kind == EventKind::OpenWindow || e.kind == EventKind::GainFocus) continue;
                log.add(e);
                // Pressing OK closes the window from the procedure's side; the posted event ends
                // the loop on a later accept().
                if (e.is(EventKind::Accepted, "?OK")) win.post(EventKind::CloseWindow);
            }
            // Cleared while the window still exists, just before it is destroyed with the lambda's
            // frame.
            proc = nullptr;
        });
        w.emplace(ui.window("Ввод"));
    }
    void TearDown() override
    {
        // A test may have closed the window already, as the one that presses OK does.
        if (w && w->isOpen()) w->close();
        EXPECT_TRUE(rt::waitThreadEnd(thread, 5s));
    }
};

TEST_F(Input, AnEntryRefusesCharactersItsPictureDoesNotTakeWithABeep)
{
    int before = ui.beeps();
    // type() returns the number of refused characters: here the "x" alone, and the rest makes up
    // the date.
    EXPECT_EQ(w->type("?DATE", "1x2.03.2026"), 1);
    EXPECT_EQ(w->value("?DATE"), "12.03.2026");
    EXPECT_EQ(ui.beeps(), before + 1);
    // A text picture holds its size and no more.
    EXPECT_EQ(w->type("?NAME", "Сталь листовая"), 4);
    // The name has 14 characters and the picture holds 10, so the last 4 were refused.
    EXPECT_EQ(w->value("?NAME"), "Сталь лист");
    EXPECT_EQ(log.lines(), (Lines{"Accepted ?DATE", "Accepted ?NAME"}));
    // An edit box's whole new text goes through the same check.
    EXPECT_EQ(w->model()->userSetText("?DATE", "01.0a1.2026"), 1);
    EXPECT_EQ(w->value("?DATE"), "01.01.2026");
}

TEST_F(Input, AnEntryWhoseTextThePictureRefusesKeepsTheFocus)
{
    // typeMore() leaves the entry uncommitted, so the check of the whole date waits for commit().
    EXPECT_EQ(w->typeMore("?DATE", "31.02.2026"), 0);  // every character may be typed
    int before = ui.beeps();
    EXPECT_FALSE(w->commit("?DATE"));                  // but there is no such day
    EXPECT_EQ(ui.beeps(), before + 1);
    EXPECT_EQ(w->focus(), "?DATE");
    // Moving the focus would commit the entry, and the bad date blocks that as well.
    EXPECT_THROW(w->focusControl("?NAME"), rt::headless::Failure);
    EXPECT_EQ(w->focus(), "?DATE");
    // A refused commit must not reach the procedure as Accepted.
    EXPECT_TRUE(log.lines().empty());
    // type() also commits, so the valid date gives the single Accepted line.
    w->type("?DATE", "28.02.2026");
    EXPECT_EQ(log.lines(), (Lines{"Accepted ?DATE"}));
}

TEST_F(Input, TabMovesTheFocusOverControlsThatTakeIt)
{
    // Tab passes from ?NAME to ?DATE to ?LIST; the prompt before them is skipped when going
    // backwards.
    w->focusControl("?NAME").key(rt::keys::Tab);
    EXPECT_EQ(w->focus(), "?DATE");
    w->key(rt::keys::Tab);
    EXPECT_EQ(w->focus(), "?LIST");
    w->key(rt::keys::ShiftTab).key(rt::keys::ShiftTab);
    EXPECT_EQ(w->focus(), "?NAME");
    w->key(rt::keys::ShiftTab);  // round to the last one: the OK button
    EXPECT_EQ(w->focus(), "?OK");
    w->focusControl("?NAME");
    w->typeMore("?NAME", "ab");
    w->key(rt::keys::Backspace).key(rt::keys::Tab);  // leaving the entry accepts it
    EXPECT_EQ(w->value("?NAME"), "a");
    // ?NAME and ?DATE were also left earlier with their text unchanged, and that gave no Accepted.
    EXPECT_EQ(log.lines(), (Lines{"Accepted ?NAME"}));
}

TEST_F(Input, AlertedKeysComeAsAlertKeyOnTheFocusedControl)
{
    // A key given with a control moves the focus there first; the Ctrl+Enter without one goes to
    // ?LIST, still focused.
    w->key("?LIST", rt::keys::Insert).key(rt::keys::CtrlEnter).key("?NAME", rt::keys::CtrlQuote);
    EXPECT_EQ(log.lines(), (Lines{"AlertKey ?LIST Insert row 1", "AlertKey ?LIST Ctrl+Enter row 1",
                                  "AlertKey ?NAME Ctrl+'"}));
    // Not alerted on the entry: Insert does nothing there.
    log.clear();
    w->key("?NAME", rt::keys::Insert);
    EXPECT_TRUE(log.lines().empty());
}

// One key press on the five-row list, starting from row "from".
struct KeyCase {
    bool paged;
    int from;
    rt::KeyStroke key;
    int to;              // the highlighted row after the key
    const char* event;   // "" none
};

class ListKeys : public Input, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ListKeys, MoveWithinTheRowsOrAskForMore)
{
    auto c = GetParam();
    // Sets the page step: with 2 rows visible, PgDn goes from row 1 to 3, and from row 4 it stops
    // at the last row, 5.
    w->visibleRows("?LIST", 2);
    (*proc).setPaged("?LIST", c.paged);
    w->click("?LIST", c.from);
    // The click may have logged a NewSelection of its own, which must not count as the key's
    // event.
    log.clear();
    w->key("?LIST", c.key);
    EXPECT_EQ(w->selected("?LIST"), c.to);
    auto lines = log.lines();
    // No event reads as an empty string, matching the "" in the table.
    EXPECT_EQ(lines.empty() ? std::string() : lines.back(), c.event);
    // The line above looks at the last event alone, so this catches an extra one before it.
    EXPECT_LE(lines.size(), 1u);
}

// In a list held whole, a key that cannot move the highlight, such as Up on row 1, gives no event.
INSTANTIATE_TEST_SUITE_P(
    WholeQueue, ListKeys,
    ::testing::Values(KeyCase{false, 1, rt::keys::Down, 2, "NewSelection ?LIST row 2"},
                      KeyCase{false, 1, rt::keys::Up, 1, ""},
                      KeyCase{false, 5, rt::keys::Down, 5, ""},
                      KeyCase{false, 1, rt::keys::PgDn, 3, "NewSelection ?LIST row 3"},
                      KeyCase{false, 4, rt::keys::PgDn, 5, "NewSelection ?LIST row 5"},
                      KeyCase{false, 2, rt::keys::PgUp, 1, "NewSelection ?LIST row 1"},
                      KeyCase{false, 3, rt::keys::End, 5, "NewSelection ?LIST row 5"},
                      KeyCase{false, 3, rt::keys::Home, 1, "NewSelection ?LIST row 1"},
                      KeyCase{false, 3, rt::keys::Enter, 3, "Accepted ?LIST row 3"}));

// A paged list holds one page: past its edges and for page and end keys the procedure is
// asked to read, and the highlight stays.
INSTANTIATE_TEST_SUITE_P(
    Paged, ListKeys,
    ::testing::Values(KeyCase{true, 1, rt::keys::Down, 2, "NewSelection ?LIST row 2"},
                      KeyCase{true, 5, rt::keys::Down, 5, "ScrollDown ?LIST row 5"},
                      KeyCase{true, 1, rt::keys::Up, 1, "ScrollUp ?LIST row 1"},
                      KeyCase{true, 2, rt::keys::Up, 1, "NewSelection ?LIST row 1"},
                      KeyCase{true, 3, rt::keys::PgDn, 3, "PageDown ?LIST row 3"},
                      KeyCase{true, 3, rt::keys::PgUp, 3, "PageUp ?LIST row 3"},
                      KeyCase{true, 3, rt::keys::Home, 3, "ScrollTop ?LIST row 3"},
                      KeyCase{true, 3, rt::keys::CtrlEnd, 3, "ScrollBottom ?LIST row 3"}));

TEST_F(Input, MouseOnListRows)
{
    w->click("?LIST", 3);
    w->click("?LIST", 3);  // the same row: no new selection
    // A double click selects first and accepts second, giving two events for row 4.
    w->doubleClick("?LIST", 4);
    // A right click selects its row before the alerted key arrives, so the procedure sees row 2 as
    // current.
    w->rightClick("?LIST", 2);
    w->rightClick("?LIST", 0);  // below the rows: the popup's key on the current row
    EXPECT_EQ(log.lines(), (Lines{"NewSelection ?LIST row 3", "NewSelection ?LIST row 4",
                                  "Accepted ?LIST row 4", "NewSelection ?LIST row 2",
                                  "AlertKey ?LIST MouseRight row 2", "AlertKey ?LIST MouseRight row 2"}));
    // Row 6 does not exist in a list of five.
    EXPECT_THROW(w->click("?LIST", 6), rt::headless::Failure);
}

TEST_F(Input, DisabledAndHiddenControlsTakeNoInput)
{
    (*proc).disable("?OK");
    EXPECT_THROW(w->press("?OK"), rt::headless::Failure);
    (*proc).enable("?OK");
    (*proc).hide("?CHK");
    EXPECT_THROW(w->press("?CHK"), rt::headless::Failure);
    (*proc).disable("?LIST");
    EXPECT_THROW(w->click("?LIST", 2), rt::headless::Failure);
    // Refused input leaves no trace: no event here, and unchanged values below.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(w->value("?CHK"), "0");
    EXPECT_EQ(w->selected("?LIST"), 1);
    w->press("?OK");
    // The procedure handles OK on its own thread, so the closing has to be waited for.
    EXPECT_TRUE(w->waitClosed());
}

TEST_F(Input, DropListChecksRadiosAndTabs)
{
    w->choose("?UNIT", "шт");
    EXPECT_EQ(w->value("?UNIT"), "шт");
    EXPECT_EQ(w->selected("?UNIT"), 2);
    // Moving with the keyboard selects and accepts at once, as choosing from the list does.
    w->key("?UNIT", rt::keys::Down);
    EXPECT_EQ(w->value("?UNIT"), "м");
    w->type("?UNIT", "кг");  // editable: typed text finds its row
    EXPECT_EQ(w->selected("?UNIT"), 1);
    (*proc).setValue("?UNIT", "м");  // the procedure's text stands the list on its item
    EXPECT_EQ(w->selected("?UNIT"), 3);
    (*proc).setValue("?UNIT", "тонна");
    // A text that matches no item leaves nothing selected, which is row 0.
    EXPECT_EQ(w->selected("?UNIT"), 0);
    (*proc).setSelected("?UNIT", 2);
    EXPECT_EQ(w->value("?UNIT"), "шт");
    w->press("?CHK");
    EXPECT_EQ(w->value("?CHK"), "1");
    // Radios report through their option: the event names ?OPT with the radio's position, and its
    // value becomes the radio's text.
    w->press("?R2");
    EXPECT_EQ(w->selected("?OPT"), 2);
    EXPECT_EQ(w->value("?OPT"), "Два");
    EXPECT_THROW(w->press("?ON2"), rt::headless::Failure);  // on the tab not shown
    w->tab("?SHEET", 2).press("?ON2");
    // The procedure's own setValue and setSelected calls add no lines; only the user's actions do.
    EXPECT_EQ(log.lines(),
              (Lines{"NewSelection ?UNIT row 2", "Accepted ?UNIT row 2", "NewSelection ?UNIT row 3",
                     "Accepted ?UNIT row 3", "Accepted ?UNIT", "Accepted ?CHK", "Accepted ?OPT row 2",
                     "NewSelection ?SHEET row 2", "Accepted ?ON2"}));
}

TEST_F(Input, ThumbResizeTreeAndHelp)
{
    w->dragThumb("?LIST", 100);
    EXPECT_EQ(w->thumb("?LIST"), 100);
    // The size does not change, yet a Resize event still comes, hence two of them in the log.
    w->resize(100, 100);  // below the minimum: kept at it
    EXPECT_EQ(w->state().at.w, 300);
    EXPECT_EQ(w->state().at.h, 200);
    w->resize(400, 250);
    EXPECT_EQ(w->state().at.w, 400);
    w->expand("?TREE", 1, true).expand("?TREE", 1, false);
    // Right and Left on the selected node give the same events as expand() with true and false.
    w->click("?TREE", 1).key(rt::keys::Right).key(rt::keys::Left);
    w->key(rt::keys::F1);
    EXPECT_EQ(log.lines(), (Lines{"ScrollDrag ?LIST 100 row 1", "Resize", "Resize", "Expanded ?TREE row 1",
                                  "Contracted ?TREE row 1", "NewSelection ?TREE row 1",
                                  "Expanded ?TREE row 1", "Contracted ?TREE row 1"}));
    // F1 shows the help id given to the window's constructor and adds no line to the log.
    EXPECT_EQ(ui.helpShown(), std::vector<std::string>{"~VVOD"});
}

}  // namespace

// The mirta frame: a menu of every export, each choice on a thread of its own (several
// windows open at once), the record toolbar drawn from the active window's mode and its
// presses reaching that window; an export with arguments asked for in the argument window
// and what it returned in the status line.
#include "desktop/ListView.h"
#include "desktop/QtFrontend.h"
#include "desktop/RecordToolbar.h"
#include "desktop/WindowView.h"
#include "exports/ArgumentWindow.h"
#include "exports/Demo.h"
#include "exports/Exports.h"
#include "host/Frame.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Toolbar.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "support/TestDb.h"
#include "support/WorkFolder.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Polls pred and runs Qt events in between. The tests run on the GUI thread, so a plain blocking
// wait would keep the windows of the procedure threads from being shown or drawn. A condition that
// already holds returns at once; after ms milliseconds the answer is false.
bool waitFor(const std::function<bool()>& pred, int ms = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Gives the procedure threads a little time before the next look, instead of spinning.
        QTest::qWait(2);
    }
    return true;
}

class FrameTest : public testing::Test {
protected:
    // Open questions are dismissed first, because a procedure waiting for an answer is not at its
    // event loop to take a close. Then each thread is told to close and waited for, so none is
    // still running when the members below are destroyed.
    void TearDown() override
    {
        fe.dismissAll();
        for (int t : rt::startedThreads()) rt::postClose(t);
        EXPECT_TRUE(waitFor([] { return rt::startedThreads().empty(); }));
    }
    // A fresh list on each call, in the order the front end keeps its views. After a window
    // closes, call it again rather than counting on the old list.
    std::vector<desktop::WindowView*> demos()
    {
        std::vector<desktop::WindowView*> out;
        for (auto* v : fe.views())
            if (v->outer()->windowTitle() == demo::kTitle) out.push_back(v);
        return out;
    }
    // Menu actions carry the export's name as their object name; an unknown name gives null.
    QAction* menuItem(const QString& name)
    {
        return frame.findChild<QAction*>(name);
    }

    // Must stay ahead of frame, which is built with a reference to it and is destroyed before it.
    desktop::QtFrontend fe;
    host::Frame frame{fe};
};

TEST_F(FrameTest, MenuOffersEveryExport)
{
    QMenu* menu = frame.findChild<QMenu*>("exportsMenu");
    ASSERT_TRUE(menu);
    QStringList items;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) items << a->text();
    // Built from pointer and length, since a name held as a view need not end in a null character.
    for (const auto& e : exports::registry())
        EXPECT_TRUE(items.contains(QString::fromUtf8(e.name.data(), e.name.size()))) << e.name;
    EXPECT_EQ(frame.windowTitle(), "MIRTA");
}

TEST_F(FrameTest, EachChoiceOpensItsOwnWindowOnItsOwnThread)
{
    auto db = testsupport::TestDb::fromProject(true);
    ASSERT_TRUE(db.ok()) << db.log();
    glo::IDSOTR = 1;  // the demo administrator
    frame.show();
    QAction* book = menuItem("RESURSES");
    ASSERT_TRUE(book);
    book->trigger();
    // Chosen again without waiting for the first window, so the menu must accept a choice while an
    // earlier one is still opening.
    book->trigger();
    auto books = [&] {
        std::vector<desktop::WindowView*> out;
        for (auto* v : fe.views())
            if (v->outer()->windowTitle() == "Справочник ресурсов") out.push_back(v);
        return out;
    };
    ASSERT_TRUE(waitFor([&] { return books().size() == 2; }));
    auto bs = books();
    // Two windows of one export must not share a thread, or a wait in one would hold up the other.
    EXPECT_NE(bs[0]->model()->thread(), bs[1]->model()->thread());
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(bs[0]->outer()));
    // Closing one from its frame leaves the other running.
    bs[0]->outer()->close();
    ASSERT_TRUE(waitFor([&] { return books().size() == 1; }));
    // A thread may outlive its window for a moment, so the count is waited for and not read once.
    EXPECT_TRUE(waitFor([] { return rt::startedThreads().size() == 1; }));  // the other runs on
    bs[1]->outer()->close();
    ASSERT_TRUE(waitFor([&] { return rt::startedThreads().empty(); }));
}

TEST_F(FrameTest, ToolbarGoesToTheWindowLastBroughtForward)
{
    frame.show();
    rt::start([] { DEMO(); });
    rt::start([] { DEMO(); });
    ASSERT_TRUE(waitFor([&] { return demos().size() == 2; }));
    auto ws = demos();
    EXPECT_NE(ws[0]->model()->thread(), ws[1]->model()->thread());
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(ws[0]->outer()));
    EXPECT_EQ(frame.mdi()->subWindowList().size(), 2);

    // The toolbar goes to the window the user last brought forward, and to that one only.
    auto last = [](desktop::WindowView* v) {
        auto* lv = qobject_cast<desktop::ListView*>(v->widgetFor("?LIST1"));
        QTreeWidget* t = lv->tree();
        // The first column of the bottom row shown, or an empty text for an empty list. It changes
        // with the page, so it tells whether a toolbar press arrived.
        return t->topLevelItemCount() ? t->topLevelItem(t->topLevelItemCount() - 1)->text(0) : QString();
    };
    // Both windows take a turn, so the test cannot pass by the toolbar simply staying with the
    // first or the last one opened.
    for (int pick : {0, 1}) {
        auto* lv = qobject_cast<desktop::ListView*>(ws[pick]->widgetFor("?LIST1"));
        ASSERT_TRUE(lv);
        auto drawn = [](desktop::WindowView* v) {
            // Idle alone is not enough: the view may still show an older version of the model, and
            // a row rectangle taken from it could put the click in the wrong place.
            return v->model()->idle() && v->drawnVersion() == v->model()->version();
        };
        ASSERT_TRUE(waitFor([&] { return drawn(ws[0]) && drawn(ws[1]); }));
        QTest::mouseClick(lv->tree()->viewport(), Qt::LeftButton, {}, lv->rowRect(1).center());
        // The runtime and the MDI area each have their own idea of the active window. Both must
        // have switched before the press, or it could reach the other list.
        ASSERT_TRUE(waitFor([&] {
            return rt::activeWindow() == ws[pick]->model() &&
                   frame.mdi()->activeSubWindow() == ws[pick]->outer() && ws[pick]->model()->idle();
        })) << pick;
        // Remembered before the press, to show afterwards that the window not picked did not move.
        QString other = last(ws[1 - pick]);
        auto* button = qobject_cast<QToolButton*>(
            frame.recordToolbar()->widgetForAction(frame.recordToolbar()->button(rt::vcr::Last)));
        // Qt ignores a click on a disabled button, so clicking too early would lose the press and
        // the wait after it would time out.
        ASSERT_TRUE(waitFor([&] { return button->isEnabled(); }));
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return last(ws[pick]) == "Ресурс 40"; }))
            << pick << " active: " << (rt::activeWindow() == ws[pick]->model() ? "picked" : "other");
        EXPECT_EQ(last(ws[1 - pick]), other);
        // Back to the first page for the next round.
        ws[pick]->model()->userKey(rt::keys::Home);
        // Waits until the list has really left the last page; otherwise the next round could begin
        // with this window still moving.
        ASSERT_TRUE(waitFor([&] { return last(ws[pick]) != "Ресурс 40"; }));
    }

    // Closing one from its frame leaves the other running.
    ws[0]->outer()->close();
    ASSERT_TRUE(waitFor([&] { return demos().size() == 1; }));
    EXPECT_TRUE(waitFor([] { return rt::startedThreads().size() == 1; }));  // the other runs on
}

TEST_F(FrameTest, TheToolbarShowsTheButtonsOfTheWindowBroughtForward)
{
    frame.show();
    // Two lists: one may change rows, the other only insert.
    auto list = [](const char* title, bool change) {
        // Title and flag are captured by value because the thread goes on after the lambda that
        // started it has returned.
        rt::start([title, change] {
            rt::Window w(title, {0, 0, 120, 80});
            w.open();
            // The loop ends when accept gives an empty event, after the window is closed; that is
            // also how TearDown gets this thread to finish.
            while (auto e = w.accept())
                if (e.kind == rt::EventKind::OpenWindow) rt::toolbarListMode(true, change, change, false);
        });
    };
    auto viewOf = [&](const QString& title) -> desktop::WindowView* {
        for (auto* v : fe.views())
            if (v->outer()->windowTitle() == title) return v;
        return nullptr;
    };
    list("Правка", true);
    // The first list must be up and idle before the second starts. This fixes the order of
    // opening, so "Ввод" is the active one when the buttons are first checked.
    ASSERT_TRUE(waitFor([&] { return viewOf("Правка") && viewOf("Правка")->model()->idle(); }));
    list("Ввод", false);
    ASSERT_TRUE(waitFor([&] { return viewOf("Ввод") && viewOf("Ввод")->model()->idle(); }));
    QAction* change = frame.recordToolbar()->button(rt::vcr::Change);
    QAction* insert = frame.recordToolbar()->button(rt::vcr::Insert);
    EXPECT_TRUE(waitFor([&] { return insert->isEnabled() && !change->isEnabled(); }));
    // Goes there, back and there again, so the Change button has to be switched on as well as off.
    // Insert stays usable throughout, as both lists allow it.
    for (bool editing : {true, false, true}) {
        desktop::WindowView* v = viewOf(editing ? "Правка" : "Ввод");
        frame.mdi()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(v->outer()));
        ASSERT_TRUE(waitFor([&] { return rt::activeWindow() == v->model(); })) << editing;
        EXPECT_TRUE(waitFor([&] { return change->isEnabled() == editing; })) << editing;
        EXPECT_TRUE(insert->isEnabled());
    }
}

TEST_F(FrameTest, ClosingAFormBringsBackTheListItWasOpenedFrom)
{
    frame.show();
    auto viewOf = [&](const QString& title) -> desktop::WindowView* {
        for (auto* v : fe.views())
            if (v->outer()->windowTitle() == title) return v;
        return nullptr;
    };
    rt::start([] { DEMO(); });
    // This window is here only as a rival: with it open, closing the form leaves two candidates
    // for activation, and only the list is the right one.
    ASSERT_TRUE(waitFor([&] { return demos().size() == 1 && demos()[0]->model()->idle(); }));
    // A second procedure whose list opens a form on the same thread, as a book does.
    rt::start([] {
        // The form's loop runs inside the list's loop, so the list takes no events until the form
        // is closed. The form lives for one pass of the outer loop and is gone before the list
        // accepts again.
        rt::Window list("Список", {0, 0, 120, 80});
        list.addButton("?Form", {4, 4, 40, 14}, "Форма");
        list.open();
        while (auto e = list.accept()) {
            if (!e.is(rt::EventKind::Accepted, "?Form")) continue;
            rt::Window form("Форма", {0, 0, 100, 50});
            form.addButton("?OK", {4, 4, 40, 14}, "OK");
            form.open();
            while (auto f = form.accept())
                if (f.is(rt::EventKind::Accepted, "?OK")) form.close();
        }
    });
    ASSERT_TRUE(waitFor([&] { return viewOf("Список") && viewOf("Список")->model()->idle(); }));
    desktop::WindowView* list = viewOf("Список");
    ASSERT_TRUE(list->model()->userPress("?Form"));
    ASSERT_TRUE(waitFor([&] { return viewOf("Форма") && viewOf("Форма")->model()->idle(); }));
    // The form has to be the active window first, or finding the list active at the end would
    // prove nothing.
    ASSERT_TRUE(waitFor([&] { return frame.mdi()->activeSubWindow() == viewOf("Форма")->outer(); }));
    ASSERT_TRUE(viewOf("Форма")->model()->userPress("?OK"));
    ASSERT_TRUE(waitFor([&] { return !viewOf("Форма"); }));
    // By now the form's view is gone and its pointer must not be used; list was taken earlier and
    // its window is still open.
    EXPECT_TRUE(waitFor([&] { return frame.mdi()->activeSubWindow() == list->outer(); }, 2000));
}

TEST_F(FrameTest, RecordToolbarFollowsListModeAndDrivesTheActiveWindow)
{
    frame.resize(1200, 800);
    frame.show();
    rt::start([] { DEMO(); });
    ASSERT_TRUE(waitFor([&] { return demos().size() == 1; }));
    desktop::RecordToolbar* bar = frame.recordToolbar();
    ASSERT_TRUE(waitFor([&] { return bar->button(rt::vcr::Last)->isEnabled(); }));

    // Tips and usable buttons as list mode sets them.
    struct Tip {
        // The number is that of the toolbar button. A null tip means that only the enabled state
        // is checked, as for the disabled 2011.
        int number;
        bool enabled;
        const char* tip;
    } tips[] = {
        {2000, true, "Insert a new Record"},    {2004, true, "Go to the Last Page"},
        {2005, true, "Go to the First Page"},   {2006, true, "Go to the Next Page"},
        {2007, true, "Go to the Prior Page"},   {2008, true, "Go to the Next Record"},
        {2009, true, "Go to the Prior Record"}, {2011, false, nullptr},
    };
    for (auto& t : tips) {
        QAction* a = bar->button(t.number);
        EXPECT_EQ(a->isEnabled(), t.enabled) << t.number;
        if (t.tip) {
            EXPECT_EQ(a->toolTip(), QString::fromUtf8(t.tip)) << t.number;
        }
    }

    // A press of "last page" through the toolbar's own button reaches the window.
    desktop::WindowView* v = demos().front();
    auto* lv = qobject_cast<desktop::ListView*>(v->widgetFor("?LIST1"));
    ASSERT_TRUE(lv);
    // The press goes through the real button widget and not through the action, so the path from
    // mouse to window is covered as well.
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(bar->button(rt::vcr::Last)));
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] {
        QTreeWidget* t = lv->tree();
        return t->topLevelItemCount() > 0 &&
               t->topLevelItem(t->topLevelItemCount() - 1)->text(0) == "Ресурс 40";
    }));

    QImage shot = frame.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString(testsupport::shotPath("mirta-frame.png"))));
}

TEST_F(FrameTest, ClosingTheFrameEndsEveryProcedureEvenOneWaitingOnAQuestion)
{
    frame.show();
    rt::start([] { DEMO(); });
    rt::start([] { DEMO(); });
    ASSERT_TRUE(waitFor([&] { return demos().size() == 2; }));
    // One of them asks "delete?" and waits for the answer.
    auto m = demos().front()->model();
    // Keys are sent only once the window is idle, and the list gets the focus first, because
    // Delete has to act on its row.
    ASSERT_TRUE(waitFor([&] { return m->idle(); }));
    m->userFocus("?LIST1");
    m->userKey(rt::keys::Delete);
    ASSERT_TRUE(waitFor([&] { return fe.asking(); }));

    // Nothing here answers the question: closing the frame alone must release the waiting
    // procedure as well as the idle one.
    frame.close();
    // Checked before any events run, so the frame has only taken note of the request. It stays up
    // while the threads wind down, which the waits below let happen.
    EXPECT_TRUE(frame.isVisible());  // it waits for the procedures first
    EXPECT_TRUE(waitFor([] { return rt::startedThreads().empty(); }));
    EXPECT_TRUE(waitFor([&] { return fe.views().empty(); }));
}

// Sets GLOBALRESPONSE to 1 so the status line can show it next to the sum; nothing() leaves it
// alone and must be reported with 0.
std::int32_t addUp(std::int32_t a, std::int32_t b)
{
    glo::GLOBALRESPONSE = 1;
    return a + b;
}
void nothing() {}
void throws() { throw std::runtime_error("нет связи"); }

// A frame over a menu of its own: what the menu runs, asked and told as for any export.
class FrameStatus : public testing::Test {
protected:
    // The order matters as in the fixture above: questions first, then closing, then waiting until
    // no thread is left.
    void TearDown() override
    {
        fe.dismissAll();
        for (int t : rt::startedThreads()) rt::postClose(t);
        EXPECT_TRUE(waitFor([] { return rt::startedThreads().empty(); }));
    }
    desktop::WindowView* view(const QString& title)
    {
        for (auto* v : fe.views())
            if (v->outer()->windowTitle() == title) return v;
        return nullptr;
    }

    // Stands before frame, which takes it in its constructor; members are built in the order they
    // are declared, so moving it below would hand over a list not yet built.
    std::vector<exports::Export> menu = {exports::exported<addUp>("ADD_UP", "a", "b"),
                                         exports::exported<nothing>("NOTHING"),
                                         exports::exported<throws>("THROWS")};
    desktop::QtFrontend fe;
    host::Frame frame{fe, nullptr, menu};
};

TEST_F(FrameStatus, AnExportWithArgumentsAsksThenTheStatusLineShowsWhatItReturned)
{
    frame.show();
    QAction* item = frame.findChild<QAction*>("ADD_UP");
    ASSERT_TRUE(item);
    item->trigger();
    ASSERT_TRUE(waitFor([&] { return view("ADD_UP") && view("ADD_UP")->model()->idle(); }));
    auto m = view("ADD_UP")->model();
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(view("ADD_UP")->outer()));
    // Each entry goes through focus, text and commit, the steps of a user typing. 40 and 2 are
    // expected to come back as 42.
    for (auto [entry, text] : {std::pair{0, "40"}, std::pair{1, "2"}}) {
        std::string use = exports::argumentEntry(static_cast<std::size_t>(entry));
        ASSERT_TRUE(m->userFocus(use));
        ASSERT_EQ(m->userSetText(use, text), 0);
        ASSERT_TRUE(m->userCommit(use));
    }
    // The picture is taken only after the view has drawn the latest version, so it shows the typed
    // values.
    ASSERT_TRUE(waitFor([&] { return view("ADD_UP")->drawnVersion() == m->version(); }));
    const QString file = QString::fromStdString(testsupport::shotPath("mirta-arguments.png"));
    EXPECT_TRUE(frame.grab().toImage().save(file));
    ASSERT_TRUE(m->userPress("?OK"));
    EXPECT_TRUE(waitFor([&] { return frame.statusLine() == "ADD_UP returned 42; GLOBALRESPONSE 1"; }))
        << frame.statusLine().toStdString();
    // The argument window must be gone after the run; otherwise the second search for "ADD_UP"
    // below would find the old one.
    EXPECT_TRUE(waitFor([&] { return !view("ADD_UP"); }));

    // Without parameters there is no argument window, so the status line is the only sign of the
    // run. It must show response 0 although ADD_UP has just left 1.
    frame.findChild<QAction*>("NOTHING")->trigger();
    EXPECT_TRUE(waitFor([&] { return frame.statusLine() == "NOTHING ended; GLOBALRESPONSE 0"; }))
        << frame.statusLine().toStdString();

    item->trigger();
    ASSERT_TRUE(waitFor([&] { return view("ADD_UP") && view("ADD_UP")->model()->idle(); }));
    ASSERT_TRUE(view("ADD_UP")->model()->userPress("?Cancel"));
    EXPECT_TRUE(waitFor([&] { return frame.statusLine() == "ADD_UP cancelled"; }))
        << frame.statusLine().toStdString();
}

TEST_F(FrameStatus, AnExceptionInAMenuProcedureShowsTheStopMessage)
{
    frame.show();
    // Begins before the trigger because the error is logged from the procedure thread, at a moment
    // the test does not control.
    testing::internal::CaptureStderr();
    frame.findChild<QAction*>("THROWS")->trigger();
    ASSERT_TRUE(waitFor([&] { return fe.asking(); })) << "no stop message";
    fe.dismissAll();  // the stop message's default: go on
    EXPECT_TRUE(waitFor([&] { return frame.statusLine() == "THROWS stopped by an error"; }))
        << frame.statusLine().toStdString();
    // Read after the status line has told of the stop, when the procedure is over; this call also
    // ends the capture.
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Unhandled error: нет связи"), std::string::npos) << log;
    EXPECT_TRUE(frame.isVisible()) << "the program goes on";
}

}  // namespace

// The operation card's controls on the Qt desktop: a toggle button that stays pressed, a
// multi-line text whose caret the procedure sets and a click reports, and a list with hidden
// columns, a group header and two-line cells.
#include "QtPlay.h"

#include "desktop/QtFrontend.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace {

using rt::EventKind;

// Opens a small window from a procedure on its own thread and checks, from the GUI thread, that
// widgets and model agree after real input. The procedure records each event it accepts in a Seen
// object that both threads share under its mutex. Tests act through QtPlayer, then compare the Qt
// widget, the model's copy of the control and the recorded events. Positions differ by one between
// the sides: the runtime counts carets from 1, Qt from 0.
constexpr const char* kTitle = "Карточка";

struct Seen {
    std::mutex m;
    std::vector<rt::Event> events;
    // Takes the lock itself, so it must not be called with m already held.
    bool has(EventKind k, const std::string& use)
    {
        std::lock_guard lock(m);
        for (auto& e : events)
            if (e.kind == k && e.control == use) return true;
        return false;
    }
};

void card(Seen& seen)
{
    rt::Window w(kTitle, {10, 10, 300, 200}, "~CARD");
    w.addToggle("?Deficit", {4, 4, 60, 14}, "Дефицит");
    w.addButton("?Caret", {70, 4, 60, 14}, "Курсор");
    w.addText("?Comment", {4, 22, 200, 40}, false);
    w.setValue("?Comment", "абвгдеж");
    // Lets a left click on the text reach the procedure as an AlertKey event, which the caret test
    // waits for.
    w.alert("?Comment", rt::keys::MouseLeft);
    // The first column has width 0 and comes out hidden, yet it keeps its place in the rows and in
    // Qt's column numbers.
    std::vector<rt::Column> cols{{"", 0}};
    rt::Column two{"Обозначение", 100};
    two.lines = 2;
    cols.push_back(two);
    rt::Column q{"на складе", 40};
    q.group = "Количество";
    cols.push_back(q);
    w.addList("?Kit", {4, 66, 290, 100}, cols);
    w.setRows("?Kit", {{{"скрыто", "123-45\nПанель", "5"}}});
    w.open();
    // The loop ends when accept() returns an event that tests false.
    while (auto e = w.accept()) {
        {
            std::lock_guard lock(seen.m);
            seen.events.push_back(e);
        }
        // Runs after the lock is released. Caret 3 stands before the third character, which is
        // position 2 in Qt.
        if (e.is(EventKind::Accepted, "?Caret")) w.setCaret("?Comment", 3);
    }
}

class QtCardControls : public testing::Test {
protected:
    void SetUp() override
    {
        thread = rt::start([this] { card(seen); });
        view = ui.window(kTitle);
        ASSERT_TRUE(view);
    }
    void TearDown() override
    {
        fe.dismissAll();
        if (rt::threadRunning(thread)) rt::postClose(thread);
        // The thread works on seen by reference, so it has to end before the fixture's members are
        // destroyed.
        EXPECT_TRUE(qtplay::waitFor([&] { return !rt::threadRunning(thread); }));
    }
    // Returns a copy as of now, so a wait has to call it again on each pass. The control has to
    // exist.
    rt::Control model(const std::string& use) { return *view->model()->control(use); }

    desktop::QtFrontend fe;
    qtplay::QtPlayer ui{fe};
    Seen seen;
    int thread = 0;
    desktop::WindowView* view = nullptr;
};

TEST_F(QtCardControls, ToggleStaysPressedUntilPressedAgain)
{
    auto* b = ui.widget<QPushButton>("?Deficit");
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isCheckable());
    EXPECT_FALSE(b->isChecked());
    ui.press("?Deficit");
    EXPECT_EQ(model("?Deficit").value, "1");
    // The model is already right after press(); the widget is given time to follow.
    EXPECT_TRUE(qtplay::waitFor([&] { return b->isChecked(); }));
    ui.press("?Deficit");
    EXPECT_EQ(model("?Deficit").value, "0");
    EXPECT_TRUE(qtplay::waitFor([&] { return !b->isChecked(); }));
}

TEST_F(QtCardControls, TheCaretGoesBothWays)
{
    auto* t = ui.widget<QPlainTextEdit>("?Comment");
    ASSERT_TRUE(t);
    ui.press("?Caret");
    EXPECT_TRUE(qtplay::waitFor([&] { return t->textCursor().position() == 2; }));
    // A click at the start of the text: the caret Qt placed reaches the model, as a click.
    QTextCursor start(t->document());
    start.setPosition(0);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->cursorRect(start).center());
    ui.settle();
    EXPECT_TRUE(qtplay::waitFor([&] { return seen.has(EventKind::AlertKey, "?Comment"); }));
    EXPECT_EQ(t->textCursor().position(), 0);
    // Qt's position 0 comes back to the model as caret 1.
    EXPECT_TRUE(qtplay::waitFor([&] { return model("?Comment").caret == 1; }));
}

TEST_F(QtCardControls, HiddenColumnsGroupHeadersAndTwoLineCells)
{
    auto* tree = qobject_cast<QTreeWidget*>(view->widgetFor("?Kit")->findChild<QTreeWidget*>());
    ASSERT_TRUE(tree);
    EXPECT_TRUE(tree->header()->isSectionHidden(0));
    EXPECT_FALSE(tree->header()->isSectionHidden(1));
    // Index 2, as the hidden column still counts. The group title is joined to the column's own
    // title by a line break.
    EXPECT_EQ(tree->headerItem()->text(2), QString::fromUtf8("Количество\nна складе"));
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(1), QString::fromUtf8("123-45\nПанель"));
}

}  // namespace

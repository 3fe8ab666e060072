// The Qt desktop draws a model window and hands real Qt input back as model events: a list
// in dialog units with centred headers, clicks and keys on it, an entry's picture, a message
// box and a popup answered to the blocked procedure thread, a paged list's own scroll bar.
#include "QtPlay.h"

#include "desktop/ListView.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"
#include "support/WorkFolder.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace {

using rt::EventKind;

// The procedure thread opens its window under this title and open() finds the view by it, so both
// sides must share the constant.
constexpr const char* kTitle = "Журнал событий";

// What the procedure saw, for the test thread to wait on.
struct Log {
    // Guards events, which the procedure thread appends to while the test thread searches and
    // clears it; answer is atomic and is read without the lock.
    std::mutex m;
    std::vector<rt::Event> events;
    std::atomic<int> answer{-1};   // the last message box or popup answer
    void add(const rt::Event& e)
    {
        std::lock_guard lock(m);
        events.push_back(e);
    }
    // Runs pred with the mutex held, so pred must not call back into Log. A match may have been
    // logged at any time since the last clear(), which is why tests clear before the action whose
    // event they wait for.
    bool has(const std::function<bool(const rt::Event&)>& pred)
    {
        std::lock_guard lock(m);
        for (auto& e : events)
            if (pred(e)) return true;
        return false;
    }
    void clear()
    {
        std::lock_guard lock(m);
        events.clear();
    }
};

// Runs on its own runtime thread: it builds the window, then logs what accept() returns until the
// loop ends. rt::message and rt::popup block inside the loop, so no further event is logged until
// the question is answered.
void recorder(Log& log, bool paged)
{
    rt::Window w(kTitle, {10, 10, 260, 160}, "~LOG");
    w.addList("?LIST1", {4, 4, 200, 100},
              {{"Наименование", 111, true, true}, {"Код", 40, true, false}});
    std::vector<rt::ListRow> rows;
    for (int i = 1; i <= 5; ++i) rows.push_back({{"Строка " + std::to_string(i), std::to_string(i * 10)}});
    w.setRows("?LIST1", rows);
    if (paged) {
        w.setPaged("?LIST1");
        // The loop below never moves the thumb, so the paged test can expect 50 after each page
        // request.
        w.setThumb("?LIST1", 50);
    }
    w.alert("?LIST1", rt::keys::Insert);
    w.alert("?LIST1", rt::keys::MouseRight);
    w.addEntry("?NUM", {4, 110, 60, 12}, "@n3");
    w.addButton("?Ask", {210, 4, 46, 14}, "Спросить");
    w.addButton("?OK", {210, 22, 46, 14}, "OK");
    w.open();
    w.select("?LIST1");
    while (auto e = w.accept()) {
        // Logged before it is acted on, so a test may see the event while the box or popup is not
        // up yet; answers are waited for separately through log.answer.
        log.add(e);
        if (e.is(EventKind::CloseWindow)) w.keepOpen();  // Esc is recorded, not obeyed
        if (e.is(EventKind::Accepted, "?OK")) w.close();
        if (e.is(EventKind::Accepted, "?Ask"))
            log.answer = rt::message("Удалить отмеченную запись ?", "Внимание !", rt::Icon::Question,
                                     rt::Yes | rt::No, rt::No);
        if (e.is(EventKind::AlertKey, "?LIST1") && e.key == rt::keys::MouseRight)
            log.answer = rt::popup("Добавить|~Изменить|-|Ещё{a|b}");
    }
}

class QtWindow : public testing::Test {
protected:
    void open(bool paged = false)
    {
        // The thread works on this fixture's log by reference, so TearDown has to see it finished
        // before the members are destroyed.
        thread = rt::start([this, paged] { recorder(log, paged); });
        view = ui.window(kTitle);
        ASSERT_TRUE(view);
    }
    void TearDown() override
    {
        // Open questions go first: a procedure blocked in rt::message or rt::popup is not in
        // accept() and could not take the OK press that ends its loop.
        fe.dismissAll();
        if (thread && rt::threadRunning(thread)) {
            rt::postClose(thread);
            // Esc and the frame are refused by the recorder: its OK button ends it.
            if (auto m = view ? view->model() : nullptr) m->userPress("?OK");
            EXPECT_TRUE(qtplay::waitFor([&] { return !rt::threadRunning(thread); }));
        }
        qtplay::waitFor([&] { return fe.views().empty(); });
    }
    bool sawEvent(const std::function<bool(const rt::Event&)>& pred)
    {
        return qtplay::waitFor([&] { return log.has(pred); }, 5000);
    }
    desktop::ListView* list() { return ui.widget<desktop::ListView>("?LIST1"); }

    desktop::QtFrontend fe;
    qtplay::QtPlayer ui{fe};
    Log log;
    int thread = 0;
    desktop::WindowView* view = nullptr;
};

TEST_F(QtWindow, DrawsTheListInDialogUnitsWithCentredHeaders)
{
    open();
    desktop::ListView* lv = list();
    ASSERT_TRUE(lv);
    QFontMetrics fm(view->font());
    // A horizontal unit is a quarter of the average character width, a vertical one an eighth of
    // the font height. With cx 8 and cy 16 the list's {4, 4, 200, 100} becomes (8, 8, 400, 200);
    // multiplying before dividing keeps the truncation to the last step.
    int cx = desktop::Dlu::averageWidth(fm), cy = fm.height();
    EXPECT_EQ(lv->geometry(), QRect(4 * cx / 4, 4 * cy / 8, 200 * cx / 4, 100 * cy / 8));
    EXPECT_EQ(lv->tree()->columnWidth(0), 111 * cx / 4);
    // The last column is at least as wide as its format and reaches the list's right edge.
    EXPECT_GE(lv->tree()->columnWidth(1), 40 * cx / 4);
    EXPECT_EQ(lv->tree()->columnWidth(0) + lv->tree()->columnWidth(1), lv->tree()->viewport()->width());
    QTreeWidgetItem* h = lv->tree()->headerItem();
    EXPECT_EQ(h->text(0), "Наименование");
    EXPECT_EQ(h->text(1), "Код");
    EXPECT_EQ(h->textAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(lv->tree()->header()->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_EQ(lv->tree()->header()->sectionResizeMode(1), QHeaderView::Fixed);
    EXPECT_EQ(ui.column("?LIST1", 1),
              (std::vector<std::string>{"Строка 1", "Строка 2", "Строка 3", "Строка 4", "Строка 5"}));
    // The layout told the model how many rows fit, and that many rows are wholly shown.
    int fit = view->model()->control("?LIST1")->visibleRows;
    EXPECT_EQ(fit, lv->capacity());
    EXPECT_GE(fit, 5);
    EXPECT_LE(lv->rowRect(5).bottom(), lv->tree()->viewport()->height());

    QImage shot = view->outer()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString(testsupport::shotPath("qt-list-window.png"))));
}

TEST_F(QtWindow, ClicksAndKeysArriveAsModelEvents)
{
    open();
    ui.clickRow("?LIST1", 3);
    EXPECT_TRUE(sawEvent([](auto& e) { return e.is(EventKind::NewSelection, "?LIST1") && e.row == 3; }));
    EXPECT_EQ(view->model()->control("?LIST1")->selected, 3);
    EXPECT_EQ(ui.selected("?LIST1"), 3);  // the highlight came back from the model

    // The cases run in order and build on each other. The click above left row 3 selected, so
    // Insert reports 3, Down moves to 4, Return accepts 4 and Home goes back to 1; reordering them
    // changes the expected rows. Escape is a window event, hence row 0 and an empty stroke, which
    // leaves the key uncompared.
    struct KeyCase {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        EventKind kind;
        rt::KeyStroke stroke;
        int row;
    } cases[] = {
        {Qt::Key_Insert, Qt::NoModifier, EventKind::AlertKey, rt::keys::Insert, 3},
        {Qt::Key_Down, Qt::NoModifier, EventKind::NewSelection, rt::keys::Down, 4},
        {Qt::Key_Return, Qt::NoModifier, EventKind::Accepted, rt::keys::Enter, 4},
        {Qt::Key_Home, Qt::NoModifier, EventKind::NewSelection, rt::keys::Home, 1},
        {Qt::Key_Escape, Qt::NoModifier, EventKind::CloseWindow, {}, 0},
    };
    for (const KeyCase& c : cases) {
        log.clear();
        ui.key("?LIST1", c.key, c.mods);
        EXPECT_TRUE(sawEvent([&](const rt::Event& e) {
            return e.kind == c.kind && e.row == c.row && (!c.stroke || e.key == c.stroke);
        })) << "key " << rt::keyName(c.stroke) << " expected " << rt::eventName(c.kind);
    }

    log.clear();
    ui.doubleClickRow("?LIST1", 2);
    EXPECT_TRUE(sawEvent([](auto& e) {
        return e.is(EventKind::Accepted, "?LIST1") && e.row == 2 && e.key == rt::keys::MouseLeft2;
    }));
}

TEST_F(QtWindow, RightClickPopupAnswersTheChosenItem)
{
    open();
    ui.clickRow("?LIST1", 2, Qt::RightButton);
    QMenu* m = qtplay::popupMenu();
    ASSERT_TRUE(m);
    QStringList texts;
    for (QAction* a : m->actions()) texts << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(texts, (QStringList{"Добавить", "Изменить", "-", "Ещё"}));
    // The leading ~ in the popup text means disabled and is not part of the caption.
    EXPECT_FALSE(m->actions()[1]->isEnabled());
    QMenu* sub = m->actions()[3]->menu();
    ASSERT_TRUE(sub);
    // Into the submenu and its second item, as the keyboard does it.
    m->setActiveAction(m->actions()[3]);
    QTest::keyClick(m, Qt::Key_Right);
    ASSERT_TRUE(qtplay::waitFor([&] { return sub->isVisible(); }));
    QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(sub->actions()[1]).center());
    // Four is b: Добавить 1, Изменить 2, a 3, b 4, with the separator and the submenu's own
    // caption taking no number.
    EXPECT_TRUE(qtplay::waitFor([&] { return log.answer == 4; })) << log.answer;
}

TEST_F(QtWindow, DismissedPopupAnswersZero)
{
    open();
    // Zero is the answer for a dismissed popup, so the starting value has to be something else for
    // the wait to prove anything.
    log.answer = -1;
    ui.clickRow("?LIST1", 1, Qt::RightButton);
    QMenu* m = qtplay::popupMenu();
    ASSERT_TRUE(m);
    QTest::keyClick(m, Qt::Key_Escape);
    EXPECT_TRUE(qtplay::waitFor([&] { return log.answer == 0; })) << log.answer;
}

TEST_F(QtWindow, EntryPictureRefusesCharactersWithABeep)
{
    open();
    int before = fe.beeps();
    // The picture @n3 takes digits, so 1 and 2 go in and the letter is refused with one beep,
    // counted against the total taken before.
    ui.type("?NUM", "1a2");
    EXPECT_EQ(ui.text("?NUM"), "12");
    EXPECT_EQ(view->model()->control("?NUM")->value, "12");
    EXPECT_EQ(fe.beeps(), before + 1);
    log.clear();
    ui.key("?NUM", Qt::Key_Return);
    EXPECT_TRUE(sawEvent([](auto& e) { return e.is(EventKind::Accepted, "?NUM"); }));
}

TEST_F(QtWindow, SelectAllInAnEntryLetsTheNextTypingReplaceTheText)
{
    open();
    ui.type("?NUM", "12");
    auto* e = ui.widget<QLineEdit>("?NUM");
    ASSERT_TRUE(e);
    // With the cursor at the start and nothing selected, the 7 would go in before 12; a result of
    // "7" therefore shows that the selection was replaced.
    e->setCursorPosition(0);
    ui.key("?NUM", Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(e->selectedText(), "12");
    QTest::keyClicks(e, "7");
    ui.settle();
    EXPECT_EQ(e->text(), "7");
    EXPECT_EQ(view->model()->control("?NUM")->value, "7");
}

TEST_F(QtWindow, MessageBoxAnswerReachesTheBlockedProcedure)
{
    open();
    ui.press("?Ask");
    QMessageBox* mb = qtplay::messageBox();
    ASSERT_TRUE(mb);
    EXPECT_EQ(mb->text(), "Удалить отмеченную запись ?");
    EXPECT_EQ(mb->windowTitle(), "Внимание !");
    EXPECT_EQ(mb->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(static_cast<QAbstractButton*>(mb->defaultButton()), mb->button(QMessageBox::No));
    // The caption is read from the box itself, so the test does not depend on the language of Qt's
    // buttons; the ampersand is merely the mnemonic mark.
    ui.answer(mb->button(QMessageBox::Yes)->text().remove('&'));
    EXPECT_TRUE(qtplay::waitFor([&] { return log.answer == rt::Yes; })) << log.answer;
    ASSERT_TRUE(qtplay::waitFor([&] { return !fe.asking(); }));  // the answer is taken

    // Closed with Esc: the box's dismiss answer (No, there being no Cancel).
    log.answer = -1;
    ui.press("?Ask");
    mb = qtplay::messageBox();
    ASSERT_TRUE(mb);
    QTest::keyClick(mb, Qt::Key_Escape);
    EXPECT_TRUE(qtplay::waitFor([&] { return log.answer == rt::No; })) << log.answer;
}

TEST_F(QtWindow, WindowTakesNoInputWhileItsProcedureWaitsOnAQuestion)
{
    open();
    ui.clickRow("?LIST1", 1);
    ui.press("?Ask");
    QMessageBox* mb = qtplay::messageBox();
    ASSERT_TRUE(mb);
    // Cleared once the box is up, so the selection of row 1 and the press of ?Ask do not count as
    // input that slipped through.
    log.clear();
    auto* lv = list();
    QTest::mouseClick(lv->tree()->viewport(), Qt::LeftButton, {}, lv->rowRect(4).center());
    QTest::keyClick(lv->tree(), Qt::Key_Insert);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->model()->control("?LIST1")->selected, 1);
    QTest::mouseClick(mb->button(QMessageBox::No), Qt::LeftButton);
    // Proving that nothing arrives needs the whole run of waits: answer back, question gone,
    // pending work settled. Checking sooner could miss an event still on its way.
    ASSERT_TRUE(qtplay::waitFor([&] { return log.answer == rt::No; }));
    ASSERT_TRUE(qtplay::waitFor([&] { return !fe.asking(); }));  // the answer is taken
    ui.settle();
    // Nothing was queued behind the answer; afterwards the window takes input again.
    EXPECT_FALSE(log.has([](auto& e) { return e.kind == EventKind::NewSelection || e.kind == EventKind::AlertKey; }));
    ui.clickRow("?LIST1", 4);
    EXPECT_TRUE(sawEvent([](auto& e) { return e.is(EventKind::NewSelection, "?LIST1") && e.row == 4; }));

    // A popup that went away leaves no question open.
    ui.clickRow("?LIST1", 2, Qt::RightButton);
    QMenu* m = qtplay::popupMenu();
    ASSERT_TRUE(m);
    QTest::keyClick(m, Qt::Key_Escape);
    EXPECT_TRUE(qtplay::waitFor([&] { return !fe.asking(); }));
    ui.clickRow("?LIST1", 3);
    EXPECT_EQ(view->model()->control("?LIST1")->selected, 3);
}

TEST_F(QtWindow, PagedListScrollsThroughItsOwnBar)
{
    open(true);
    desktop::ListView* lv = list();
    ASSERT_TRUE(lv);
    EXPECT_TRUE(lv->bar()->isVisible());
    EXPECT_EQ(lv->tree()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(lv->bar()->value(), 50);

    // Page actions are requests to the procedure. The recorder logs them without moving the thumb,
    // so the bar has to show its old value again.
    struct BarCase {
        QAbstractSlider::SliderAction action;
        EventKind kind;
    } cases[] = {
        {QAbstractSlider::SliderPageStepAdd, EventKind::PageDown},
        {QAbstractSlider::SliderPageStepSub, EventKind::PageUp},
    };
    for (auto& c : cases) {
        log.clear();
        lv->bar()->triggerAction(c.action);
        EXPECT_TRUE(sawEvent([&](auto& e) { return e.is(c.kind, "?LIST1"); })) << rt::eventName(c.kind);
        EXPECT_EQ(lv->bar()->value(), 50);  // the thumb stays where the procedure put it
    }
    // A click on the bar's lower page area, through the mouse.
    log.clear();
    QRect r = lv->bar()->rect();
    // Steps up from the bottom by the bar's width, which covers a square arrow button, and 4
    // pixels more, to land in the page area. A bar 16 wide and 200 high is clicked at y 199 - 16 -
    // 4 = 179.
    QTest::mouseClick(lv->bar(), Qt::LeftButton, {}, QPoint(r.center().x(), r.bottom() - r.width() - 4));
    EXPECT_TRUE(sawEvent([](auto& e) { return e.is(EventKind::PageDown, "?LIST1"); }));

    log.clear();
    lv->bar()->setSliderDown(true);
    lv->bar()->setSliderPosition(100);
    lv->bar()->setSliderDown(false);
    EXPECT_TRUE(sawEvent([](auto& e) { return e.is(EventKind::ScrollDrag, "?LIST1") && e.number == 100; }));

    // Down on the last row of a page asks for one more row.
    ui.clickRow("?LIST1", 5);
    // Selecting row 5 logs an event of its own, which must be gone before the key. The recorder
    // supplied five rows, so Down has no next row to select here, unlike the move from 3 to 4 in
    // the unpaged test.
    log.clear();
    ui.key("?LIST1", Qt::Key_Down);
    EXPECT_TRUE(sawEvent([](auto& e) { return e.is(EventKind::ScrollDown, "?LIST1"); }));
}

}  // namespace

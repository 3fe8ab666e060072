// The other controls on the Qt desktop, each used through real Qt input: a check box, radio
// choices of an option, a drop list, the tabs of a sheet, a tree's opener; and the services
// a procedure asks of the screen: a file dialog, the clipboard, the wait cursor; a spin box.
#include "QtPlay.h"

#include "desktop/Icons.h"
#include "desktop/ListView.h"
#include "desktop/QtFrontend.h"
#include "desktop/SpinBox.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QProgressBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <mutex>

namespace {

using rt::EventKind;

// Puts one window full of controls on a procedure's thread and works them from the GUI thread with
// Qt input. The procedure answers button presses by calling on the clipboard, the wait cursor or a
// file dialog, and notes accepted events and the dialog's answer in a Seen object guarded by a
// mutex. Tests then compare three views of the same action: the widget, a copy of the model's
// control and the recorded events. Two shorter tests at the end need no window and check
// translated button texts and icon lookup.
constexpr const char* kTitle = "Элементы";

// file is empty both before the dialog is answered and after a cancel; fileAnswered tells the two
// apart.
struct Seen {
    std::mutex m;
    std::vector<rt::Event> events;
    std::optional<std::string> file;
    bool fileAnswered = false;
    // A negative row matches an event of whatever row; otherwise the row has to be equal. It takes
    // the lock, so the caller must not hold m.
    bool has(EventKind k, const std::string& use, int row = -1)
    {
        std::lock_guard lock(m);
        for (auto& e : events)
            if (e.kind == k && e.control == use && (row < 0 || e.row == row)) return true;
        return false;
    }
};

void controls(Seen& seen)
{
    rt::Window w(kTitle, {10, 10, 300, 200}, "~ELEM");
    w.addCheck("?CHK", {4, 4, 80, 10}, "Отметка");
    w.addOption("?OPT", {4, 18, 100, 34}, "Вид");
    // The radios name ?OPT as their parent, and the choice is kept there: picking the second one
    // sets the option's selected to 2.
    w.addRadio("?R1", {8, 28, 40, 10}, "Один", "?OPT");
    w.addRadio("?R2", {50, 28, 40, 10}, "Два", "?OPT");
    w.addDropList("?DL", {110, 4, 80, 12});
    w.setRows("?DL", {{{"альфа"}}, {{"бета"}}, {{"гамма"}}});
    w.addSheet("?SHEET", {4, 56, 190, 60}, {"Первая", "Вторая"});
    // Both prompts have the same place and differ in their tab, so which one is visible shows
    // which tab is open.
    for (int tab : {1, 2}) {
        rt::Control p;
        p.use = "?P" + std::to_string(tab);
        p.type = rt::ControlType::Prompt;
        p.at = {10, 74, 80, 10};
        p.caption = tab == 1 ? "на первой" : "на второй";
        p.parent = "?SHEET";
        p.tab = tab;
        w.add(p);
    }
    w.addTree("?TREE", {200, 4, 96, 100}, {{"Узел", 90}});
    // The third value is the row's level: two rows of level 1 become top-level items, and the two
    // of level 2 between them become children of the first, which starts expanded.
    w.setRows("?TREE", {{{"Корень"}, 0, 1, true}, {{"Лист 1"}, 0, 2}, {{"Лист 2"}, 0, 2}, {{"Другой"}, 0, 1}});
    w.addProgress("?PROG", {4, 120, 100, 8});
    w.setValue("?PROG", "40");
    w.addSpin("?SPIN", {110, 52, 30, 12}, 1, 99, 1, "@n2b");
    // Two steps below the top of 99, so three presses of Up reach the limit and run into it.
    w.setValue("?SPIN", "97");
    // The range is in minutes: 24 * 60 = 1440 is shown as 24:00, and one step is one minute.
    w.addSpin("?TIME", {200, 140, 40, 12}, 0, 24 * 60, 1, "@T01");
    w.addButton("?File", {110, 20, 60, 14}, "Файл");
    w.addButton("?Clip", {110, 36, 60, 14}, "Буфер");
    w.addButton("?Close", {240, 180, 56, 14}, "Закрыть");
    // Same icon on both buttons, but this one is only 16 wide, too narrow for picture and caption
    // together.
    w.addButton("?Small", {200, 120, 16, 16}, "&Добавить", "NEWINSERT.ICO");
    w.addButton("?Wide", {220, 120, 44, 16}, "&Цвет в КК", "NEWINSERT.ICO");
    w.open();
    while (auto e = w.accept()) {
        {
            // The inner scope drops the lock before the event is handled; the branch for ?File
            // locks the same mutex again.
            std::lock_guard lock(seen.m);
            seen.events.push_back(e);
        }
        if (e.is(EventKind::Accepted, "?Close")) w.close();
        if (e.is(EventKind::Accepted, "?Clip")) {
            rt::setClipboard("из процедуры");
            // Lasts until the end of this branch, so the wait cursor covers the display() below
            // and is gone before the next accept().
            rt::WaitCursor busy;
            w.setValue("?PROG", "100");
            w.display();
        }
        if (e.is(EventKind::Accepted, "?File")) {
            rt::FileDialogSpec spec;
            spec.kind = rt::FileDialogSpec::Save;
            spec.title = "Сохранить";
            // Pairs of description and pattern separated by bars; the two pairs reach Qt as two
            // name filters.
            spec.filters = "Excel|*.xls|Все файлы|*.*";
            auto answer = rt::fileDialog(spec);
            // Locked only once the dialog has returned. Held during the dialog, the mutex would
            // block the test on the GUI thread, the very thread that has to answer it.
            std::lock_guard lock(seen.m);
            seen.file = answer;
            seen.fileAnswered = true;
        }
    }
}

class QtControls : public testing::Test {
protected:
    void SetUp() override
    {
        thread = rt::start([this] { controls(seen); });
        view = ui.window(kTitle);
        ASSERT_TRUE(view);
    }
    void TearDown() override
    {
        fe.dismissAll();
        if (rt::threadRunning(thread)) rt::postClose(thread);
        // Waiting runs the GUI's events too, so a procedure that needs the GUI thread to finish
        // can do so. The thread uses seen by reference and has to be gone before the members are.
        EXPECT_TRUE(qtplay::waitFor([&] { return !rt::threadRunning(thread); }));
    }
    template <class W>
    W* w(const std::string& use) { return ui.widget<W>(use); }
    // A snapshot by value: later changes do not show in it, so call it again after each input. The
    // control has to exist.
    rt::Control model(const std::string& use) { return *view->model()->control(use); }

    desktop::QtFrontend fe;
    qtplay::QtPlayer ui{fe};
    Seen seen;
    int thread = 0;
    desktop::WindowView* view = nullptr;
};

TEST_F(QtControls, CheckAndRadiosTakeTheirStateFromTheModel)
{
    auto* chk = w<QCheckBox>("?CHK");
    ASSERT_TRUE(chk);
    // Clicked directly, since QtPlayer::press() accepts a QPushButton only; that is why settle()
    // has to be called by hand here.
    QTest::mouseClick(chk, Qt::LeftButton);
    ui.settle();
    EXPECT_EQ(model("?CHK").value, "1");
    EXPECT_TRUE(chk->isChecked());
    EXPECT_TRUE(seen.has(EventKind::Accepted, "?CHK"));

    auto* r1 = w<QRadioButton>("?R1");
    auto* r2 = w<QRadioButton>("?R2");
    ASSERT_TRUE(r1 && r2);
    QTest::mouseClick(r2, Qt::LeftButton);
    ui.settle();
    EXPECT_EQ(model("?OPT").selected, 2);
    // The event comes from the option, not from the radio, and its row is the number of the
    // choice.
    EXPECT_TRUE(seen.has(EventKind::Accepted, "?OPT", 2));
    QTest::mouseClick(r1, Qt::LeftButton);
    ui.settle();
    EXPECT_EQ(model("?OPT").selected, 1);
    EXPECT_TRUE(r1->isChecked());
    EXPECT_FALSE(r2->isChecked());
    EXPECT_EQ(w<QProgressBar>("?PROG")->value(), 40);
}

TEST_F(QtControls, SmallPictureButtonShowsItsPictureAloneAndKeepsItsKey)
{
    auto* small = w<QPushButton>("?Small");
    auto* wide = w<QPushButton>("?Wide");
    ASSERT_TRUE(small && wide);
    EXPECT_FALSE(small->icon().isNull());
    EXPECT_EQ(small->text(), "");
    // The caption moves to the tool tip without its "&".
    EXPECT_EQ(small->toolTip(), "Добавить");
    EXPECT_EQ(wide->text(), "&Цвет в КК");  // room enough for both: the caption stays
    // The button shows no text that could carry the mnemonic, so this proves the key works without
    // it. 0x0414 is the Unicode value of the capital letter, which Qt uses as its key code. The
    // keys go to the window, as a shortcut does not need the button to have focus.
    for (auto action : {QTest::Press, QTest::Release})  // Alt+Д
        QTest::sendKeyEvent(action, small->window(), static_cast<Qt::Key>(0x0414), QString("д"), Qt::AltModifier);
    ui.settle();
    EXPECT_TRUE(qtplay::waitFor([&] { return seen.has(EventKind::Accepted, "?Small"); }));
}

TEST_F(QtControls, SpinBoxStepsThroughTheModelWithinItsRange)
{
    auto* sp = w<desktop::SpinBox>("?SPIN");
    ASSERT_TRUE(sp);
    EXPECT_EQ(sp->text(), "97");
    // Starts from 97: the first press gives 98, the second 99, and the third leaves 99.
    ui.key("?SPIN", Qt::Key_Up);
    EXPECT_EQ(model("?SPIN").value, "98");
    EXPECT_EQ(sp->text(), "98");
    EXPECT_TRUE(seen.has(EventKind::NewSelection, "?SPIN"));
    ui.key("?SPIN", Qt::Key_Up);
    ui.key("?SPIN", Qt::Key_Up);  // past the top: stays
    EXPECT_EQ(model("?SPIN").value, "99");
    EXPECT_EQ(sp->text(), "99");
    // At the maximum the step up is switched off in the widget as well, not just ignored by the
    // model.
    EXPECT_FALSE(sp->stepEnabled() & QAbstractSpinBox::StepUpEnabled);
    // The lower arrow, clicked.
    QStyleOptionSpinBox opt;
    opt.initFrom(sp);
    opt.frame = true;
    opt.stepEnabled = sp->stepEnabled();
    opt.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp |
                      QStyle::SC_SpinBoxDown;
    QRect down = sp->style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxDown, sp);
    QTest::mouseClick(sp, Qt::LeftButton, {}, down.center());
    ui.settle();
    EXPECT_EQ(model("?SPIN").value, "98");
    EXPECT_EQ(sp->text(), "98");
    // Typed text goes through the picture: the letter is refused.
    sp->selectAll();
    QTest::keyClicks(sp, "4x");
    ui.settle();
    EXPECT_EQ(model("?SPIN").value, "4");
    EXPECT_EQ(sp->text(), "4");
    // One step down from the typed 4 gives 3, so stepping goes on from typed text.
    ui.key("?SPIN", Qt::Key_Down);
    EXPECT_EQ(model("?SPIN").value, "3");
}

TEST_F(QtControls, TimeSpinBoxGreysItsArrowsAtTheEndsOfTheDay)
{
    auto* sp = w<desktop::SpinBox>("?TIME");
    ASSERT_TRUE(sp);
    using S = QAbstractSpinBox;
    // The up arrow as drawn: the picture of its place in the box.
    auto upArrow = [sp] {
        QStyleOptionSpinBox opt;
        opt.initFrom(sp);
        opt.frame = true;
        opt.subControls = QStyle::SC_SpinBoxUp;
        const QRect up =
            sp->style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxUp, sp);
        return sp->grab().toImage().copy(up);
    };
    struct Step {
        const char* typed;  // nullptr: an Up press instead
        const char* shown;
        S::StepEnabled arrows;
    };
    const S::StepEnabled both = S::StepUpEnabled | S::StepDownEnabled;
    EXPECT_EQ(sp->stepEnabled(), both);  // blank: a step starts from 00:00
    QImage live;
    // Traced in order: Up on the blank box gives 00:00, the bottom, where only up is left; Up
    // again gives 00:01; 23:59 is typed; Up gives 24:00, the top, where only down is left;
    // clearing the box allows both again. Each step starts from the state the one before left.
    for (const Step& s : {Step{nullptr, "00:00", S::StepUpEnabled}, Step{nullptr, "00:01", both},
                          Step{"23:59", "23:59", both}, Step{nullptr, "24:00", S::StepDownEnabled},
                          Step{"", "", both}}) {
        if (s.typed) {
            sp->selectAll();
            // Delete is what empties the box: in the last step typed is an empty text, and
            // keyClicks() then sends nothing.
            QTest::keyClick(sp, Qt::Key_Delete);
            QTest::keyClicks(sp, s.typed);
            ui.settle();
        } else {
            ui.key("?TIME", Qt::Key_Up);
        }
        EXPECT_EQ(model("?TIME").value, s.shown);
        EXPECT_EQ(sp->text(), s.shown);
        EXPECT_EQ(sp->stepEnabled(), s.arrows) << s.shown;
        // Compared as std::string, since == on two char pointers would compare addresses. The
        // picture taken at 23:59, with the arrow enabled, is the reference for the next step, so
        // 23:59 has to come before 24:00 in the table.
        if (std::string(s.shown) == "23:59") {
            live = upArrow();
        } else if (std::string(s.shown) == "24:00") {
            EXPECT_NE(upArrow(), live);  // greyed
        }
    }
}

TEST_F(QtControls, DropListAndSheetTabs)
{
    auto* dl = w<QComboBox>("?DL");
    ASSERT_TRUE(dl);
    EXPECT_EQ(dl->count(), 3);
    ui.key("?DL", Qt::Key_Down);
    // Nothing was chosen before, so the first Down lands on row 1 and the second on row 2.
    EXPECT_EQ(model("?DL").value, "альфа");
    ui.key("?DL", Qt::Key_Down);
    EXPECT_EQ(model("?DL").value, "бета");
    EXPECT_EQ(dl->currentText(), "бета");
    EXPECT_TRUE(seen.has(EventKind::Accepted, "?DL", 2));

    auto* sheet = w<QTabWidget>("?SHEET");
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(w<QLabel>("?P1")->isVisible());
    EXPECT_FALSE(w<QLabel>("?P2")->isVisible());
    QTabBar* tabs = sheet->tabBar();
    // Qt numbers tabs from 0 and the model from 1: tab 1 here is selected 2 below.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ui.settle();
    EXPECT_EQ(model("?SHEET").selected, 2);
    EXPECT_TRUE(seen.has(EventKind::NewSelection, "?SHEET", 2));
    EXPECT_FALSE(w<QLabel>("?P1")->isVisible());
    EXPECT_TRUE(w<QLabel>("?P2")->isVisible());
}

TEST_F(QtControls, TreeOpenerClosesARowThroughTheModel)
{
    auto* lv = w<desktop::ListView>("?TREE");
    ASSERT_TRUE(lv);
    QTreeWidget* t = lv->tree();
    // Four rows were set, but only the two of level 1 are top-level items.
    ASSERT_EQ(t->topLevelItemCount(), 2);
    QTreeWidgetItem* root = t->topLevelItem(0);
    EXPECT_EQ(root->childCount(), 2);
    EXPECT_TRUE(root->isExpanded());
    QRect r = lv->rowRect(1);
    // The opener is drawn in the indentation left of the row's rectangle. With a left edge of 20
    // and an indentation of 20, the click lands at x = 10.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(r.left() - t->indentation() / 2, r.center().y()));
    ui.settle();
    EXPECT_TRUE(seen.has(EventKind::Contracted, "?TREE", 1));
    // The event names row 1, while the vector counts from 0.
    EXPECT_FALSE(model("?TREE").rows[0].expanded);
    // The item is fetched anew, so the check does not rely on root having outlived a redraw.
    EXPECT_FALSE(t->topLevelItem(0)->isExpanded());
}

TEST_F(QtControls, FileDialogAnswerReachesTheProcedure)
{
    ui.press("?File");
    QFileDialog* d = nullptr;
    // The player has no call for file dialogs, so the visible one is looked for among the
    // top-level widgets, with events running meanwhile.
    ASSERT_TRUE(qtplay::waitFor([&] {
        for (QWidget* x : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<QFileDialog*>(x); f && f->isVisible()) d = f;
        return d != nullptr;
    }));
    EXPECT_EQ(d->windowTitle(), "Сохранить");
    EXPECT_EQ(d->nameFilters(), (QStringList{"Excel (*.xls)", "Все файлы (*.*)"}));
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
    // Only the name matters: the procedure stores the answer and writes nothing to that path.
    QString target = QDir::temp().filePath("mirta-desktop-save.xls");
    // The object name of the line edit inside Qt's own file dialog; a platform's native dialog has
    // no such child.
    auto* name = d->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(name);
    name->setText(target);
    QTest::keyClick(name, Qt::Key_Return);
    // The lock is taken afresh on each pass and dropped between passes, so the procedure's thread
    // can get in to store its answer.
    ASSERT_TRUE(qtplay::waitFor([&] {
        std::lock_guard lock(seen.m);
        return seen.fileAnswered;
    }));
    std::lock_guard lock(seen.m);
    ASSERT_TRUE(seen.file.has_value());
    EXPECT_EQ(*seen.file, target.toStdString());
}

TEST_F(QtControls, CancelledFileDialogAnswersNothing)
{
    ui.press("?File");
    QFileDialog* d = nullptr;
    ASSERT_TRUE(qtplay::waitFor([&] {
        for (QWidget* x : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<QFileDialog*>(x); f && f->isVisible()) d = f;
        return d != nullptr;
    }));
    // Escape rejects a QDialog, which is the same as pressing Cancel.
    QTest::keyClick(d, Qt::Key_Escape);
    ASSERT_TRUE(qtplay::waitFor([&] {
        std::lock_guard lock(seen.m);
        return seen.fileAnswered;
    }));
    std::lock_guard lock(seen.m);
    // Means a cancel only because fileAnswered was waited for first; before the answer, file is
    // empty too.
    EXPECT_FALSE(seen.file.has_value());
}

TEST_F(QtControls, ClipboardAndWaitCursor)
{
    ui.press("?Clip");
    // The text is set from the procedure's thread, so its arrival is waited for rather than read
    // at once.
    EXPECT_TRUE(qtplay::waitFor([] { return QGuiApplication::clipboard()->text() == "из процедуры"; }));
    EXPECT_TRUE(qtplay::waitFor([&] { return w<QProgressBar>("?PROG")->value() == 100; }));
    // The procedure's scope ended: the wait cursor is gone again.
    EXPECT_TRUE(qtplay::waitFor([] { return QApplication::overrideCursor() == nullptr; }));
}

// The message boxes' buttons speak the system's language.
TEST(QtTexts, MessageBoxButtonsAreInRussian)
{
    // Loaded before the box is made, so that its standard buttons are created with the translated
    // texts. Without the translations the checks below could not hold, so the test stops here.
    ASSERT_TRUE(desktop::useRussianTexts()) << "qt6-translations-l10n is not installed";
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // text() returns a copy, so stripping the "&" leaves the button as it is. The box never has to
    // be shown.
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), QString::fromUtf8("Да"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), QString::fromUtf8("Нет"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&'), QString::fromUtf8("Отмена"));
}

// Icons named as linked into the program ("~NAME.ICO") are found among ours, whatever the case.
TEST(QtIcons, LinkedAndPlainNamesFindTheirIcon)
{
    // The names mix the "~" prefix with plain ones and upper with lower case, in the name as well
    // as in the extension.
    for (const char* name : {"~CHECK.ICO", "~UNCHECK.ICO", "~STAR_YELLOW_2.ico", "~ttffont.ico", "OK.ICO",
                             "EXCEL.ico"})
        EXPECT_FALSE(desktop::icon(QString::fromUtf8(name)).isNull()) << name;
    // An unknown name gives a null icon rather than a placeholder, which is what gives the checks
    // above their meaning.
    EXPECT_TRUE(desktop::icon(QStringLiteral("~NO_SUCH.ICO")).isNull());
}

}  // namespace

// Test scaffolding for the Qt desktop.
#include "QtPlay.h"

#include "desktop/ListView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace qtplay {

// Drives a window through real mouse and key events and reads its widgets back, all resting on
// waitFor(), which runs Qt's events on the calling thread until a condition holds. window() has to
// come first: it stores the view and its id, and the input methods then find widgets through that
// view and end in settle(). The condition is tested before the clock, so waitFor() with 0 ms still
// tests it once and can serve as a probe.
bool waitFor(const std::function<bool()>& pred, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QTest::qWait(2);
    }
    return true;
}

QMessageBox* messageBox(int ms)
{
    QMessageBox* found = nullptr;
    waitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* mb = qobject_cast<QMessageBox*>(w); mb && mb->isVisible()) found = mb;
        return found != nullptr;
    }, ms);
    return found;
}

// A popup that is not a QMenu casts to null, so the wait goes on past it until ms runs out.
QMenu* popupMenu(int ms)
{
    QMenu* found = nullptr;
    waitFor([&] {
        found = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return found != nullptr;
    }, ms);
    return found;
}

desktop::WindowView* QtPlayer::window(const QString& title, int ms)
{
    view_ = nullptr;
    waitFor([&] {
        view_ = fe_.view(title);
        return view_ && view_->isVisible();
    }, ms);
    if (!view_) {
        ADD_FAILURE() << "no window " << title.toStdString();
        return nullptr;
    }
    // The id is kept beside the pointer so that settle() and waitClosed() can ask whether the
    // window still exists without touching a view that may be gone.
    id_ = view_->model()->id();
    settle();
    return view_;
}

void QtPlayer::settle()
{
    if (!view_) return;
    bool ok = waitFor([&] {
        // Has to come before view_ is used, since the last input may have closed the window.
        if (!fe_.view(id_)) return true;  // closed
        auto m = view_->model();
        if (fe_.asking()) return true;  // the procedure waits on the user
        // Idle alone is not enough: the model may be ahead of the screen, so the version last
        // drawn has to match as well.
        return m->idle() && view_->drawnVersion() == m->version();
    });
    if (!ok) ADD_FAILURE() << "the window did not settle";
}

// Rows count from 1. A failed assertion leaves only this method, so the calling test runs on after
// it.
void QtPlayer::clickRow(const std::string& list, int row, Qt::MouseButton b)
{
    auto* lv = widget<desktop::ListView>(list);
    ASSERT_TRUE(lv) << list;
    QRect r = lv->rowRect(row);
    ASSERT_FALSE(r.isEmpty()) << "row " << row << " is not shown";
    QTest::mouseClick(lv->tree()->viewport(), b, {}, r.center());
    settle();
}

void QtPlayer::doubleClickRow(const std::string& list, int row)
{
    auto* lv = widget<desktop::ListView>(list);
    ASSERT_TRUE(lv) << list;
    QRect r = lv->rowRect(row);
    ASSERT_FALSE(r.isEmpty());
    QTest::mouseDClick(lv->tree()->viewport(), Qt::LeftButton, {}, r.center());
    settle();
}

void QtPlayer::key(const std::string& use, Qt::Key k, Qt::KeyboardModifiers mods)
{
    QWidget* w = view_->widgetFor(use);
    ASSERT_TRUE(w) << use;
    // A ListView wraps a tree, and the tree is the widget that takes focus and keys.
    if (auto* lv = qobject_cast<desktop::ListView*>(w)) w = lv->tree();
    w->setFocus();
    QTest::keyClick(w, k, mods);
    settle();
}

void QtPlayer::type(const std::string& entry, const QString& text)
{
    auto* e = widget<QLineEdit>(entry);
    ASSERT_TRUE(e) << entry;
    e->setFocus();
    settle();
    // Character by character with the text in the event, as a keyboard sends Cyrillic.
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
    settle();
}

void QtPlayer::press(const std::string& button)
{
    auto* b = widget<QPushButton>(button);
    ASSERT_TRUE(b) << button;
    QTest::mouseClick(b, Qt::LeftButton);
    settle();
}

QString QtPlayer::messageText()
{
    QMessageBox* mb = messageBox();
    return mb ? mb->text() : QString();
}

void QtPlayer::answer(const QString& buttonText)
{
    QMessageBox* mb = messageBox();
    ASSERT_TRUE(mb) << "no message box";
    QAbstractButton* hit = nullptr;
    for (QAbstractButton* b : mb->buttons())
        if (b->text().remove('&') == buttonText) hit = b;
    ASSERT_TRUE(hit) << "no button " << buttonText.toStdString();
    QTest::mouseClick(hit, Qt::LeftButton);
    // Without this wait the next messageBox() could find the box that was just answered.
    waitFor([&] { return !messageBox(0); });
    settle();
}

void QtPlayer::choose(const QString& item)
{
    QMenu* m = popupMenu();
    ASSERT_TRUE(m) << "no popup";
    QAction* hit = nullptr;
    for (QAction* a : m->actions())
        if (a->text() == item) hit = a;
    ASSERT_TRUE(hit) << "no item " << item.toStdString();
    QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(hit).center());
    settle();
}

// Columns count from 1, so column 2 reads Qt's column 1. Child rows of a tree are left out, and a
// missing list gives an empty vector.
std::vector<std::string> QtPlayer::column(const std::string& list, int column) const
{
    std::vector<std::string> out;
    auto* lv = widget<desktop::ListView>(list);
    if (!lv) return out;
    QTreeWidget* t = lv->tree();
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        out.push_back(t->topLevelItem(i)->text(column - 1).toStdString());
    return out;
}

int QtPlayer::selected(const std::string& list) const
{
    auto* lv = widget<desktop::ListView>(list);
    if (!lv || !lv->tree()->currentItem() || !lv->tree()->currentItem()->isSelected()) return 0;
    // A child row has no top-level index: Qt gives -1, which becomes 0, the same as no selection.
    return lv->tree()->indexOfTopLevelItem(lv->tree()->currentItem()) + 1;
}

std::string QtPlayer::text(const std::string& entry) const
{
    auto* e = widget<QLineEdit>(entry);
    return e ? e->text().toStdString() : std::string();
}

bool QtPlayer::waitClosed(int ms)
{
    return waitFor([&] { return fe_.view(id_) == nullptr; }, ms);
}

}  // namespace qtplay

// Test scaffolding for the Qt desktop: a QApplication on the offscreen platform, waits on
// conditions while the GUI's events run, and a player that uses a window through real Qt
// input (mouse clicks, key presses on the widgets) and reads back what the widgets show.
#pragma once

#include "desktop/QtFrontend.h"
#include "desktop/WindowView.h"
#include "runtime/ui/Keys.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QMessageBox;
class QMenu;

namespace qtplay {

// Runs the GUI's events until `pred` holds; false after `ms`.
bool waitFor(const std::function<bool()>& pred, int ms = 10000);

// The visible message box, popup menu; nullptr when none comes within `ms`.
QMessageBox* messageBox(int ms = 10000);
QMenu* popupMenu(int ms = 10000);

// Plays the user on the Qt desktop. Each input waits (with a timeout) until the procedure
// has handled it and the window shows the result. Failures are gtest failures.
class QtPlayer {
public:
    explicit QtPlayer(desktop::QtFrontend& fe) : fe_(fe) {}

    desktop::WindowView* window(const QString& title, int ms = 10000);
    desktop::WindowView* current() const { return view_; }
    template <class W>
    W* widget(const std::string& use) const { return qobject_cast<W*>(view_->widgetFor(use)); }

    void settle();
    void clickRow(const std::string& list, int row, Qt::MouseButton b = Qt::LeftButton);
    void doubleClickRow(const std::string& list, int row);
    void key(const std::string& use, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void type(const std::string& entry, const QString& text);  // into the focused entry
    void press(const std::string& button);
    void answer(const QString& buttonText);  // the visible message box
    QString messageText();
    void choose(const QString& item);        // in the visible popup
    std::vector<std::string> column(const std::string& list, int column) const;
    int selected(const std::string& list) const;
    std::string text(const std::string& entry) const;
    bool waitClosed(int ms = 10000);

private:
    desktop::QtFrontend& fe_;
    desktop::WindowView* view_ = nullptr;
    int id_ = 0;
};

}  // namespace qtplay

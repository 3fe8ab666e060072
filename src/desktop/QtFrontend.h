// The Qt desktop as the process's front end. Procedure threads call it; it reaches the GUI
// thread only through queued calls, and a question (message box, popup, file dialog)
// blocks only the asking procedure thread until the user has answered. Windows become
// top-level widgets, or MDI children once a host frame gives an MDI area.
#pragma once

#include "runtime/ui/Frontend.h"

#include "desktop/WindowView.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>

class QMdiArea;
class QMdiSubWindow;

namespace desktop {

class QtFrontend : public QObject, public rt::Frontend {
    Q_OBJECT
public:
    // Installs itself as the front end; the destructor puts the previous one back.
    // Create it on the GUI thread, after the QApplication.
    QtFrontend();
    ~QtFrontend() override;

    // Windows opened from now on become subwindows of `area` (nullptr: top-level).
    void setMdiArea(QMdiArea* area);

    // ---- GUI thread ----
    WindowView* view(int windowId) const;
    WindowView* view(const QString& title) const;  // the newest with that title
    std::vector<WindowView*> views() const;
    // Answers every open question with its dismiss answer and answers later ones so at
    // once: for shutting down while procedures still wait on the user.
    void dismissAll();
    int beeps() const { return beeps_.load(); }
    // Whether a message box, popup or file dialog is up.
    bool asking() const { return !questions_.empty(); }

    // ---- rt::Frontend (any thread) ----
    void windowOpened(const rt::WindowRef& w) override;
    void windowChanged(const rt::WindowRef& w) override;
    void windowClosed(const rt::WindowRef& w) override;
    void windowActivated(const rt::WindowRef& w) override;
    rt::Button messageBox(const rt::MessageSpec& box) override;
    int popup(const rt::PopupMenu& menu, std::string_view text, const rt::WindowRef& owner,
              int x, int y) override;
    std::optional<std::string> fileDialog(const rt::FileDialogSpec& request) override;
    void beep() override;
    void setCursor(rt::Cursor c) override;
    void setClipboard(const std::string& text) override;
    std::string clipboard() override;
    void help(std::string_view keyword) override;
    void toolbarChanged() override;
    void endApplication() override;
    std::optional<std::int32_t> colourDialog(const rt::ColourDialogSpec& request) override;
    // The print dialog; the pages go to the printer chosen there.
    bool print(const rpt::Pages& pages) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void windowShown(desktop::WindowView* view);
    void toolbarStateChanged();
    void helpRequested(const QString& keyword);
    void endRequested();
    // A question went up: a QMessageBox, a QMenu, a QFileDialog or a QColorDialog (for tests
    // and the host).
    void questionShown(QWidget* question);

private:
    void show(const rt::WindowRef& w);
    void refresh(int id);
    void drop(int id);
    QWidget* parentFor(const rt::WindowRef& owner) const;
    // Keeps a question on the list of open ones; its owner window takes no input meanwhile.
    void ask(const rt::WindowRef& owner, QWidget* question);
    void subWindowActivated(QMdiSubWindow* sub);

    rt::Frontend* previous_ = nullptr;
    QPointer<QMdiArea> mdi_;
    std::map<int, QPointer<WindowView>> views_;  // GUI thread only; an MDI area may delete them
    std::mutex pendingMutex_;
    std::set<int> pending_;                     // windows with a refresh queued
    std::atomic<bool> dismissing_{false};
    std::atomic<int> beeps_{0};
    bool waitCursor_ = false;
    std::set<QWidget*> questions_;              // open boxes, menus and dialogs
};

// Qt's own texts (message-box buttons, file dialogs) in Russian, as the system's are. False
// when Qt's translation is not installed: they stay in English.
bool useRussianTexts();

}  // namespace desktop

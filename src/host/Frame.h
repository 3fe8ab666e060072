// The frame window "MIRTA" standing in for the host application: a menu of every export,
// the record toolbar, and an MDI area where the procedures' windows open. Each menu choice
// runs its export on a thread of its own, so several windows stay open at once; an export
// that takes arguments first asks for them, and what it returned shows in the status line.
#pragma once

#include "exports/Exports.h"

#include <QMainWindow>

#include <vector>

class QMdiArea;

namespace desktop {
class QtFrontend;
class RecordToolbar;
}  // namespace desktop

namespace host {

class Frame : public QMainWindow {
    Q_OBJECT
public:
    // `table`: the exports of the menu (outlives the frame), the registry by default.
    explicit Frame(desktop::QtFrontend& frontend, QWidget* parent = nullptr,
                   const std::vector<exports::Export>& table = exports::registry());

    QMdiArea* mdi() const { return mdi_; }
    desktop::RecordToolbar* recordToolbar() const { return toolbar_; }
    // Starts the export on a new procedure thread, as the menu does; false for an unknown
    // name. When it ends, statusText() shows in the status line.
    bool runExport(const QString& name);
    QString statusLine() const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void shutDown();

    void showOutcome(const QString& text);

    desktop::QtFrontend& frontend_;
    const std::vector<exports::Export>& table_;
    QMdiArea* mdi_;
    desktop::RecordToolbar* toolbar_;
    bool quitting_ = false;
};

}  // namespace host

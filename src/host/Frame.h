// The frame window "MIRTA" standing in for the host application: a menu of every export,
// the record toolbar, and an MDI area where the procedures' windows open. Each menu choice
// runs its export on a thread of its own, so several windows stay open at once.
#pragma once

#include <QMainWindow>

class QMdiArea;

namespace desktop {
class QtFrontend;
class RecordToolbar;
}  // namespace desktop

namespace host {

class Frame : public QMainWindow {
    Q_OBJECT
public:
    explicit Frame(desktop::QtFrontend& frontend, QWidget* parent = nullptr);

    QMdiArea* mdi() const { return mdi_; }
    desktop::RecordToolbar* recordToolbar() const { return toolbar_; }
    // Starts the export on a new procedure thread; false for an unknown name.
    bool runExport(const QString& name);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void shutDown();

    desktop::QtFrontend& frontend_;
    QMdiArea* mdi_;
    desktop::RecordToolbar* toolbar_;
    bool quitting_ = false;
};

}  // namespace host

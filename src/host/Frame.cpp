// The frame window of the `mirta` host.
#include "host/Frame.h"

#include "desktop/QtFrontend.h"
#include "desktop/RecordToolbar.h"
#include "exports/Exports.h"
#include "runtime/ui/Threads.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>

#include <string>

namespace host {

// Hosts the procedures' windows and decides when the program may end. The constructor ties menus,
// toolbar and status line to the frontend; a menu choice goes through runExport to a procedure
// thread, and its outcome text comes back as a queued call. closeEvent accepts at once when no
// procedure thread runs; otherwise it refuses, and shutDown polls until the threads are gone or
// the time is up. quitting_ links the two: once set, it blocks new exports and a second shutdown.
Frame::Frame(desktop::QtFrontend& frontend, QWidget* parent,
             const std::vector<exports::Export>& table)
    : QMainWindow(parent), frontend_(frontend), table_(table)
{
    setWindowTitle("MIRTA");
    setObjectName("frame");
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("mdi");
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A closed window hands the focus back to the one used before it (a form to its list).
    mdi_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(mdi_);
    frontend_.setMdiArea(mdi_);

    QMenu* exports = menuBar()->addMenu("&Exports");
    exports->setObjectName("exportsMenu");
    for (const exports::Export& e : table_) {
        QString name = QString::fromUtf8(e.name.data(), static_cast<qsizetype>(e.name.size()));
        QAction* a = exports->addAction(name);
        a->setObjectName(name);
        // The name is captured by value, because the loop's local is gone by the time the action
        // fires.
        connect(a, &QAction::triggered, this, [this, name] { runExport(name); });
    }
    exports->addSeparator();
    exports->addAction("E&xit", this, &QWidget::close);

    QMenu* windows = menuBar()->addMenu("&Window");
    windows->addAction("&Cascade", mdi_, &QMdiArea::cascadeSubWindows);
    windows->addAction("&Tile", mdi_, &QMdiArea::tileSubWindows);

    toolbar_ = new desktop::RecordToolbar(this);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    connect(&frontend_, &desktop::QtFrontend::toolbarStateChanged, toolbar_, &desktop::RecordToolbar::sync);
    connect(&frontend_, &desktop::QtFrontend::helpRequested, this, [this](const QString& k) {
        statusBar()->showMessage("Help: " + k, 5000);
    });
    connect(&frontend_, &desktop::QtFrontend::endRequested, this, &QWidget::close);
    statusBar()->showMessage("Ready");
}

bool Frame::runExport(const QString& name)
{
    std::string n = name.toStdString();
    const exports::Export* e = exports::find(n, table_);
    // Once shutdown has begun, a known name is refused too, so no new thread joins those being
    // waited for.
    if (!e || quitting_) return false;
    QPointer<Frame> self(this);
    // The thread keeps the pointer that find returned, so the table entry must live as long as the
    // export runs. The frame goes in as a QPointer, which turns null when the frame is destroyed.
    rt::start([e, self] {
        const exports::Outcome o = exports::runFromMenu(*e);
        QString text = QString::fromStdString(exports::statusText(e->name, o));
        // Back on the frame's thread; a frame closed meanwhile is told nothing.
        QMetaObject::invokeMethod(qApp, [self, text] {
            if (self) self->showOutcome(text);
        }, Qt::QueuedConnection);
    });
    return true;
}

void Frame::showOutcome(const QString& text)
{
    statusBar()->showMessage(text);
}

QString Frame::statusLine() const
{
    return statusBar()->currentMessage();
}

void Frame::closeEvent(QCloseEvent* e)
{
    if (rt::startedThreads().empty()) {
        e->accept();
        return;
    }
    e->ignore();
    // A second close request during shutdown is ignored like the first but starts no second timer.
    if (!quitting_) shutDown();
}

// Asks every procedure to close its windows (a browse first closes its form), answers the
// questions still open, and quits once all have ended, or after a few seconds regardless.
void Frame::shutDown()
{
    quitting_ = true;
    frontend_.dismissAll();
    auto* timer = new QTimer(this);
    auto* clock = new QElapsedTimer;
    clock->start();
    // Each tick posts the close again to whatever still runs, so a procedure that spent the first
    // request on its form gets another for its list.
    connect(timer, &QTimer::timeout, this, [timer, clock] {
        auto running = rt::startedThreads();
        if (running.empty() || clock->elapsed() > 5000) {
            timer->stop();
            delete clock;
            QApplication::quit();
            return;
        }
        for (int t : running) rt::postClose(t);
    });
    for (int t : rt::startedThreads()) rt::postClose(t);
    timer->start(100);
}

}  // namespace host

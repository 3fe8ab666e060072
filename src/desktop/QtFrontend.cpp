// The Qt desktop as the process's front end: windows, questions and services.
#include "desktop/QtFrontend.h"

#include "desktop/Gui.h"
#include "desktop/WindowView.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCursor>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTranslator>
#include <QTimer>

#include "desktop/report/PageRenderer.h"

#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <chrono>
#include <future>

namespace desktop {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// An answer the GUI gives once to a waiting procedure thread, whichever way the question
// ends (answered, dismissed, destroyed).
template <class T>
struct Answer {
    // The first answer wins and later ones are ignored. If the last owner of an Answer lets go
    // without calling set, the promise breaks and the waiting thread wakes with std::future_error,
    // which await handles.
    std::promise<T> promise;
    std::atomic<bool> done{false};
    void set(T v)
    {
        // set_value throws when called twice, and a closed question usually calls set twice: once
        // for its result, once more when the widget is destroyed. The exchange lets only the first
        // call through, from whichever thread it comes.
        if (!done.exchange(true)) promise.set_value(std::move(v));
    }
};

// Waits for the GUI's answer; a question the GUI dropped unanswered (it was shutting
// down) counts as dismissed.
template <class T>
T await(std::future<T>& f, T dismissed)
{
    try {
        // get blocks until set is called or the promise is destroyed unset. The second case
        // happens when a queued call is discarded together with its receiver.
        return f.get();
    } catch (const std::future_error&) {
        return dismissed;
    }
}

// Read in both directions: toQt and fromQt search it, and messageBox walks it to turn a mask of rt
// buttons into Qt's.
const std::pair<rt::Button, QMessageBox::StandardButton> kButtons[] = {
    {rt::Ok, QMessageBox::Ok},         {rt::Yes, QMessageBox::Yes},
    {rt::No, QMessageBox::No},         {rt::Abort, QMessageBox::Abort},
    {rt::Ignore, QMessageBox::Ignore}, {rt::Cancel, QMessageBox::Cancel},
};

QMessageBox::StandardButton toQt(rt::Button b)
{
    for (auto& [r, q] : kButtons)
        if (r == b) return q;
    // NoButton has no bits set, so the "& buttons" tests in messageBox fail for it and no default
    // or escape button is set.
    return QMessageBox::NoButton;
}

rt::Button fromQt(QMessageBox::StandardButton b)
{
    for (auto& [r, q] : kButtons)
        if (q == b) return r;
    // messageBox replaces this with the dismiss answer, so it does not reach the procedure from
    // there.
    return rt::NoButton;
}

// Recurses into submenus, so nesting can be of any depth. Separators and submenu titles carry no
// number.
void addItems(QMenu* m, const std::vector<rt::PopupItem>& items)
{
    for (const rt::PopupItem& it : items) {
        if (it.separator) {
            m->addSeparator();
        } else if (it.submenu()) {
            addItems(m->addMenu(qs(it.text)), it.children);
        } else {
            QAction* a = m->addAction(qs(it.text));
            // The number travels in the action's data; popup reads it back from there when the
            // action is triggered.
            a->setData(it.number);
            a->setEnabled(!it.disabled);
            if (it.checked) {
                a->setCheckable(true);
                a->setChecked(true);
            }
        }
    }
}

// "Excel|*.xls|All files|*.*" as Qt's name filters.
QStringList nameFilters(const std::string& filters)
{
    QStringList parts = qs(filters).split('|');
    QStringList out;
    // Takes the parts in pairs of description and patterns: "Excel|*.xls;*.xlt|All files|*.*"
    // becomes "Excel (*.xls *.xlt)" and "All files (*.*)". Qt separates patterns by spaces, hence
    // the replace. A last part without a partner is dropped, so text without a bar gives an empty
    // list. Passing both arguments in one arg call keeps a "%2" inside a description from being
    // filled in.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << QString("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(';', ' '));
    return out;
}

// Lists folders and the files the user may run; the name filter still applies.
class ProgramsOnly : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        auto* fs = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!fs) return true;
        QFileInfo fi = fs->fileInfo(fs->index(row, 0, parent));
        // Folders pass whatever their permissions, or the user could not walk down to a program
        // inside them.
        return fi.isDir() || (fi.isFile() && fi.isExecutable());
    }
};

}  // namespace

QtFrontend::QtFrontend() { previous_ = rt::setFrontend(this); }

QtFrontend::~QtFrontend()
{
    // Set before the old front end is put back, so that a procedure thread still calling in gets
    // the dismiss answer instead of queueing a new question.
    dismissing_ = true;
    rt::setFrontend(previous_);
    // Views of windows still open are ours to remove (MDI children go with their area).
    for (auto& [id, v] : views_) {
        if (!v) continue;
        v->closeForGood();
        // A top-level view is its own outer widget and has no parent to delete it. For an MDI
        // child, outer() is the subwindow, so it is left alone here.
        if (v->outer() == v.data()) delete v.data();
    }
}

void QtFrontend::setMdiArea(QMdiArea* area)
{
    mdi_ = area;
    if (area)
        connect(area, &QMdiArea::subWindowActivated, this, &QtFrontend::subWindowActivated,
                Qt::UniqueConnection);
}

WindowView* QtFrontend::view(int windowId) const
{
    auto it = views_.find(windowId);
    // Null means either an unknown id or a view that was deleted elsewhere, since the map holds
    // QPointers. Callers have to test the result in both cases.
    return it == views_.end() ? nullptr : it->second.data();
}

WindowView* QtFrontend::view(const QString& title) const
{
    WindowView* found = nullptr;
    // The map is ordered by id and the loop does not stop at a match, so the highest id with this
    // title is returned.
    for (auto& [id, v] : views_)
        if (v && v->outer()->windowTitle() == title) found = v;
    return found;
}

std::vector<WindowView*> QtFrontend::views() const
{
    std::vector<WindowView*> out;
    for (auto& [id, v] : views_)
        if (v) out.push_back(v);
    return out;
}

void QtFrontend::ask(const rt::WindowRef& owner, QWidget* question)
{
    // Only adds to the set. The code that creates the question must erase it again in its own
    // destroyed handler, or asking() would stay true and dismissAll would touch a dead widget.
    questions_.insert(question);
    if (!owner) return;
    int id = owner->id();
    if (WindowView* v = view(id)) v->setAsking(true);
    // Captures the id, not the view: the window may be dropped while its question is still up, and
    // the lookup then finds nothing.
    connect(question, &QObject::destroyed, this, [this, id] {
        if (WindowView* v = view(id)) v->setAsking(false);
    });
}

QWidget* QtFrontend::parentFor(const rt::WindowRef& owner) const
{
    // window() gives the top-level widget, which for an MDI child is the host frame and not the
    // subwindow. Without a view the frame of the MDI area serves, and without an area the question
    // has no parent.
    if (owner)
        if (WindowView* v = view(owner->id())) return v->window();
    if (mdi_) return mdi_->window();
    return nullptr;
}

// ---- Windows ----

void QtFrontend::show(const rt::WindowRef& w)
{
    // This may run from the queue some time after the procedure opened the window. One that has
    // closed since then gets no view, and an id already in the map is not shown twice.
    if (views_.count(w->id()) || !w->isOpen()) return;
    auto* v = new WindowView(w);
    views_[w->id()] = v;
    if (mdi_) {
        QMdiSubWindow* sub = mdi_->addSubWindow(v);
        // Closing must not delete the subwindow by itself; drop removes and deletes it once the
        // model has closed the window.
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        // Routes the subwindow's close button through eventFilter.
        sub->installEventFilter(this);
        v->refresh();
        // Read after refresh, which brings the model's state into the view, so that the hint fits
        // the real contents.
        QSize want = v->sizeHint();
        sub->show();
        QMargins frame = sub->contentsMargins();  // the title bar and borders
        // The hint covers the contents only, so the frame is added: contents of 400 by 300 with
        // margins of 4, 24, 4 and 4 (left, top, right, bottom) make a subwindow of 408 by 328.
        sub->resize(want + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
        // A window that would run past the area's right or bottom edge, placed by the area
        // or at a position of its own (a caller's point), is moved back into view, as far
        // as it fits.
        rt::WindowState st = w->snapshot();
        if (rt::centred(st)) {
            QRect area = mdi_->viewport()->rect();
            // In an area 1000 wide a window of 400 goes to x = 300. A window larger than the area
            // gives a negative offset, which max turns into 0 so that its top left corner stays
            // visible.
            sub->move(std::max(0, (area.width() - sub->width()) / 2), std::max(0, (area.height() - sub->height()) / 2));
        } else {
            QRect area = mdi_->viewport()->rect();
            QPoint p = sub->pos();
            // With an area 800 wide and a window of 300 at x = 600, the limit is 500 and the
            // window moves there. If the window is wider than the area the limit is negative and x
            // becomes 0.
            p.setX(std::max(0, std::min(p.x(), area.width() - sub->width())));
            p.setY(std::max(0, std::min(p.y(), area.height() - sub->height())));
            if (p != sub->pos()) sub->move(p);
        }
    } else {
        v->refresh();
        rt::WindowState st = w->snapshot();
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect g = screen->availableGeometry();
            QSize size = v->sizeHint();
            if (rt::centred(st)) {
                v->move(g.x() + (g.width() - size.width()) / 2, g.y() + (g.height() - size.height()) / 2);
            } else if (st.at.x || st.at.y) {
                // A position of its own stays on the screen, as far as the window fits.
                QPoint p = v->pos();
                // QRect::right() is the last pixel inside, one less than left plus width, hence
                // the + 1. On a screen from 0 to 1919 a window of 400 may start at 1520 at most.
                // The outer max comes last, so an oversized window keeps its left edge on the
                // screen.
                p.setX(std::max(g.left(), std::min(p.x(), g.right() + 1 - size.width())));
                p.setY(std::max(g.top(), std::min(p.y(), g.bottom() + 1 - size.height())));
                if (p != v->pos()) v->move(p);
            }
        }
        v->show();
        v->raise();
        v->activateWindow();
    }
    emit windowShown(v);
}

void QtFrontend::refresh(int id)
{
    {
        std::lock_guard lock(pendingMutex_);
        // The mark is cleared before the view reads the model, so a change made during the refresh
        // queues another one and is not lost. The lock ends with this block because windowChanged
        // takes the same mutex, which is not recursive, and may be called while refreshing.
        pending_.erase(id);
    }
    if (WindowView* v = view(id)) v->refresh();
}

void QtFrontend::drop(int id)
{
    auto it = views_.find(id);
    if (it == views_.end()) return;
    WindowView* v = it->second.data();
    // Must come before the view is closed: eventFilter turns a close into a request to the
    // procedure only while the id is in the map.
    views_.erase(it);
    if (!v) return;
    v->closeForGood();
    QWidget* o = v->outer();
    o->hide();
    // An outer widget other than the view is an MDI subwindow. removeSubWindow takes it out of the
    // area without deleting it, so it is still deleted below, together with the view inside it.
    if (mdi_ && o != v) mdi_->removeSubWindow(o);
    o->deleteLater();
}

void QtFrontend::windowOpened(const rt::WindowRef& w)
{
    // A queued call would only run after this function returned to the event loop, so waiting for
    // it on the GUI thread could not succeed.
    if (onGuiThread()) {
        show(w);
        return;
    }
    // The procedure waits until its window is laid out, so that a list's page size is the
    // one the screen shows when it reads its first page. The GUI never waits here.
    auto done = std::make_shared<Answer<bool>>();
    auto f = done->promise.get_future();
    QMetaObject::invokeMethod(this, [this, w, done] {
        show(w);
        done->set(true);
    }, Qt::QueuedConnection);
    // After five seconds the procedure goes on without the layout. The queued call keeps its own
    // share of the answer, so it can still show the window and set the value later.
    if (!dismissing_) f.wait_for(std::chrono::seconds(5));
}

void QtFrontend::windowChanged(const rt::WindowRef& w)
{
    int id = w->id();
    {
        std::lock_guard lock(pendingMutex_);
        // Many changes in a row cost one refresh: the first inserts the id and queues the call,
        // the others find it there and return until refresh removes it.
        if (!pending_.insert(id).second) return;  // a refresh is already on its way
    }
    // Always queued, also from the GUI thread: the model calls this from inside user input.
    QMetaObject::invokeMethod(this, [this, id] { refresh(id); }, Qt::QueuedConnection);
}

void QtFrontend::windowClosed(const rt::WindowRef& w)
{
    int id = w->id();
    // Calls queued from one thread to this object run in order, so a window opened and closed by
    // the same procedure is shown before it is dropped. If show came too late and made no view,
    // drop finds no entry and returns.
    QMetaObject::invokeMethod(this, [this, id] { drop(id); }, Qt::QueuedConnection);
}

void QtFrontend::windowActivated(const rt::WindowRef& w)
{
    int id = w->id();
    QMetaObject::invokeMethod(this, [this, id] {
        WindowView* v = view(id);
        // The window may have been dropped between the call and its turn in the queue.
        if (!v) return;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(v->outer()); sub && mdi_) {
            mdi_->setActiveSubWindow(sub);
        } else {
            v->raise();
            v->activateWindow();
        }
    }, Qt::QueuedConnection);
}

void QtFrontend::subWindowActivated(QMdiSubWindow* sub)
{
    // Qt sends a null subwindow when the area no longer has an active one.
    if (!sub) return;
    if (auto* v = qobject_cast<WindowView*>(sub->widget())) v->activatedByUser();
}

bool QtFrontend::eventFilter(QObject* watched, QEvent* event)
{
    // An MDI child's close button asks the procedure, which closes the window itself.
    if (event->type() == QEvent::Close) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(watched)) {
            auto* v = qobject_cast<WindowView*>(sub->widget());
            // Only views still in the map are asked about. After drop has erased the entry, the
            // close event goes through as usual.
            if (v && views_.count(v->model()->id())) {
                event->ignore();
                v->model()->userClose();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- Questions ----

rt::Button QtFrontend::messageBox(const rt::MessageSpec& box)
{
    // On the GUI thread, waiting would block the event loop that has to deliver the click, so the
    // dismiss answer is given at once. The other questions start with the same test.
    if (dismissing_ || onGuiThread()) return rt::dismissAnswer(box);
    auto answer = std::make_shared<Answer<rt::Button>>();
    auto f = answer->promise.get_future();
    QMetaObject::invokeMethod(this, [this, answer, box] {
        // Tested again because dismissAll may have run while this call was in the queue; a box
        // created now would be missed by it.
        if (dismissing_) return answer->set(rt::dismissAnswer(box));
        auto* mb = new QMessageBox(parentFor(box.owner));
        mb->setAttribute(Qt::WA_DeleteOnClose);
        mb->setWindowTitle(qs(box.caption));
        mb->setText(qs(box.text));
        switch (box.icon) {
        case rt::Icon::Exclamation: mb->setIcon(QMessageBox::Warning); break;
        case rt::Icon::Question: mb->setIcon(QMessageBox::Question); break;
        case rt::Icon::Hand: mb->setIcon(QMessageBox::Critical); break;
        case rt::Icon::Information: mb->setIcon(QMessageBox::Information); break;
        case rt::Icon::None: break;
        }
        QMessageBox::StandardButtons buttons;
        for (auto& [r, q] : kButtons)
            if (box.buttons & r) buttons |= q;
        // A mask with no known button still gets an Ok.
        if (!buttons) buttons = QMessageBox::Ok;
        mb->setStandardButtons(buttons);
        // The default counts only if the box really shows that button; the same holds for the
        // escape button below.
        if (toQt(box.defaultButton) & buttons) mb->setDefaultButton(toQt(box.defaultButton));
        rt::Button esc = rt::dismissAnswer(box);
        if (toQt(esc) & buttons) mb->setEscapeButton(toQt(esc));
        connect(mb, &QMessageBox::finished, mb, [mb, answer, esc] {
            rt::Button b = fromQt(mb->standardButton(mb->clickedButton()));
            // A box closed without a click has no clicked button, which maps to rt::NoButton and
            // is answered as a dismissal.
            answer->set(b == rt::NoButton ? esc : b);
        });
        // Covers a box destroyed without finishing, for example along with its parent. After a
        // normal finish the second set does nothing. Here mb serves only as a key, as the
        // QMessageBox part of it is already gone.
        connect(mb, &QObject::destroyed, this, [this, mb, answer, esc] {
            questions_.erase(mb);
            answer->set(esc);
        });
        // Registered before it is shown, so that asking() and dismissAll know of it from the
        // start.
        ask(box.owner, mb);
        mb->setWindowModality(Qt::NonModal);  // other windows stay usable meanwhile
        mb->show();
        mb->raise();
        mb->activateWindow();
        emit questionShown(mb);
    }, Qt::QueuedConnection);
    return await(f, rt::dismissAnswer(box));
}

int QtFrontend::popup(const rt::PopupMenu& menu, std::string_view, const rt::WindowRef& owner,
                      int x, int y)
{
    if (dismissing_ || onGuiThread()) return 0;
    auto answer = std::make_shared<Answer<int>>();
    auto f = answer->promise.get_future();
    QMetaObject::invokeMethod(this, [this, answer, menu, owner, x, y] {
        if (dismissing_) return answer->set(0);
        auto* m = new QMenu(parentFor(owner));
        m->setAttribute(Qt::WA_DeleteOnClose);
        addItems(m, menu.items);
        // Runs for the chosen item, which holds its number as data. The lambda holds a share of
        // the answer, since the call that created the menu has long returned.
        auto chosen = [answer](QAction* a) { answer->set(a->data().toInt()); };
        connect(m, &QMenu::triggered, m, chosen);
        // findChildren searches all levels, so nested submenus are connected too. If one choice
        // arrives through more than one menu, the repeated number is ignored by the Answer.
        for (QMenu* sub : m->findChildren<QMenu*>()) connect(sub, &QMenu::triggered, m, chosen);
        // A menu closed without a choice answers 0, after any triggered() of the same close.
        // A hidden menu is not closed, so it is removed here.
        connect(m, &QMenu::aboutToHide, m, [answer, m] {
            QTimer::singleShot(0, m, [answer, m] {
                answer->set(0);
                m->deleteLater();
            });
        });
        connect(m, &QObject::destroyed, this, [this, m, answer] {
            questions_.erase(m);
            answer->set(0);
        });
        ask(owner, m);
        QPoint at = QCursor::pos();
        // A negative x or y, a missing owner or an owner without a view leaves the menu at the
        // mouse pointer. Otherwise x and y are dialog units of the owner's view, converted to
        // pixels and then to screen coordinates.
        if (x >= 0 && y >= 0 && owner)
            if (WindowView* v = view(owner->id())) at = v->mapToGlobal(QPoint(v->dlu().x(x), v->dlu().y(y)));
        m->popup(at);
        emit questionShown(m);
    }, Qt::QueuedConnection);
    return await(f, 0);
}

std::optional<std::string> QtFrontend::fileDialog(const rt::FileDialogSpec& request)
{
    using Result = std::optional<std::string>;
    if (dismissing_ || onGuiThread()) return std::nullopt;
    auto answer = std::make_shared<Answer<Result>>();
    auto f = answer->promise.get_future();
    QMetaObject::invokeMethod(this, [this, answer, request] {
        if (dismissing_) return answer->set(std::nullopt);
        auto* d = new QFileDialog(parentFor(request.owner), qs(request.title));
        d->setAttribute(Qt::WA_DeleteOnClose);
        // The proxy model set below has an effect only in Qt's own dialog, not in a native one.
        d->setOption(QFileDialog::DontUseNativeDialog);
        switch (request.kind) {
        case rt::FileDialogSpec::Open: d->setFileMode(QFileDialog::ExistingFile); break;
        case rt::FileDialogSpec::Save:
            d->setFileMode(QFileDialog::AnyFile);
            d->setAcceptMode(QFileDialog::AcceptSave);
            break;
        case rt::FileDialogSpec::Folder:
            d->setFileMode(QFileDialog::Directory);
            d->setOption(QFileDialog::ShowDirsOnly);
            break;
        }
        if (QStringList nf = nameFilters(request.filters); !nf.isEmpty()) d->setNameFilters(nf);
        // The dialog is the proxy's parent and deletes it.
        if (request.programs) d->setProxyModel(new ProgramsOnly(d));
        if (!request.path.empty()) {
            QFileInfo fi(qs(request.path));
            // An existing folder is simply opened. Any other path is split: "/data/out/list.xls"
            // opens "/data/out" with "list.xls" filled in, and the file need not exist, which
            // suits saving.
            if (fi.isDir()) d->setDirectory(fi.absoluteFilePath());
            else {
                d->setDirectory(fi.absolutePath());
                d->selectFile(fi.fileName());
            }
        }
        connect(d, &QFileDialog::fileSelected, d, [answer](const QString& file) {
            answer->set(file.toStdString());
        });
        connect(d, &QFileDialog::rejected, d, [answer] { answer->set(std::nullopt); });
        connect(d, &QObject::destroyed, this, [this, d, answer] {
            questions_.erase(d);
            answer->set(std::nullopt);
        });
        ask(request.owner, d);
        d->show();
        emit questionShown(d);
    }, Qt::QueuedConnection);
    return await(f, Result{});
}

std::optional<std::int32_t> QtFrontend::colourDialog(const rt::ColourDialogSpec& request)
{
    using Result = std::optional<std::int32_t>;
    if (dismissing_ || onGuiThread()) return std::nullopt;
    auto answer = std::make_shared<Answer<Result>>();
    auto f = answer->promise.get_future();
    QMetaObject::invokeMethod(this, [this, answer, request] {
        if (dismissing_) return answer->set(std::nullopt);
        auto* d = new QColorDialog(parentFor(request.owner));
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->setOption(QColorDialog::DontUseNativeDialog);
        d->setWindowTitle(qs(request.title));
        // A negative colour means no starting colour. fromRgb ignores the top byte, so a plain
        // 0xRRGGBB value comes out opaque.
        if (request.colour >= 0) d->setCurrentColor(QColor::fromRgb(static_cast<QRgb>(request.colour)));
        connect(d, &QColorDialog::colorSelected, d, [answer](const QColor& c) {
            // rgb() has the alpha in its top byte: 0xFFFF8000 is cut to 0xFF8000. Without the mask
            // an opaque colour would be a negative number.
            answer->set(static_cast<std::int32_t>(c.rgb() & 0xFFFFFF));
        });
        connect(d, &QDialog::rejected, d, [answer] { answer->set(std::nullopt); });
        connect(d, &QObject::destroyed, this, [this, d, answer] {
            questions_.erase(d);
            answer->set(std::nullopt);
        });
        ask(request.owner, d);
        d->show();
        emit questionShown(d);
    }, Qt::QueuedConnection);
    return await(f, Result{});
}

void QtFrontend::dismissAll()
{
    // Set before anything is closed, so questions still in the queue are answered on arrival and
    // not shown.
    dismissing_ = true;
    // Works on a copy, because a question destroyed meanwhile erases itself from questions_ and
    // would invalidate the loop's iterator.
    auto open = questions_;
    for (QWidget* q : open) {
        if (auto* mb = qobject_cast<QMessageBox*>(q)) mb->close();
        else if (auto* d = qobject_cast<QFileDialog*>(q)) d->reject();
        else if (auto* c = qobject_cast<QColorDialog*>(q)) c->reject();
        else q->close();
    }
}

// ---- Services ----

void QtFrontend::beep()
{
    // Counted on the calling thread, so beeps() is up to date even before the GUI has sounded it.
    ++beeps_;
    QMetaObject::invokeMethod(this, [] { QApplication::beep(); }, Qt::QueuedConnection);
}

void QtFrontend::setCursor(rt::Cursor c)
{
    QMetaObject::invokeMethod(this, [this, c] {
        bool wait = c == rt::Cursor::Wait;
        // Qt stacks override cursors, so a second Wait would need a second restore. The flag keeps
        // at most one on the stack; it needs no lock because it is touched only in this queued
        // call on the GUI thread.
        if (wait == waitCursor_) return;
        waitCursor_ = wait;
        if (wait) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    }, Qt::QueuedConnection);
}

void QtFrontend::setClipboard(const std::string& text)
{
    // Copied before queueing, as the caller's string may be gone when the call runs.
    QString t = QString::fromStdString(text);
    QMetaObject::invokeMethod(this, [t] { QGuiApplication::clipboard()->setText(t); }, Qt::QueuedConnection);
}

std::string QtFrontend::clipboard()
{
    if (onGuiThread()) return QGuiApplication::clipboard()->text().toStdString();
    if (dismissing_) return {};
    auto answer = std::make_shared<Answer<std::string>>();
    auto f = answer->promise.get_future();
    // Queued behind an earlier setClipboard from the same thread, so a procedure reads back the
    // text it has just set unless something replaced it in between.
    QMetaObject::invokeMethod(this, [answer] {
        answer->set(QGuiApplication::clipboard()->text().toStdString());
    }, Qt::QueuedConnection);
    return await(f, std::string());
}

void QtFrontend::help(std::string_view keyword)
{
    // The view's characters belong to the caller, so the queued call takes a copy of its own.
    QString k = qs(keyword);
    QMetaObject::invokeMethod(this, [this, k] { emit helpRequested(k); }, Qt::QueuedConnection);
}

void QtFrontend::toolbarChanged()
{
    QMetaObject::invokeMethod(this, [this] { emit toolbarStateChanged(); }, Qt::QueuedConnection);
}

void QtFrontend::endApplication()
{
    // The signal is emitted from the queued call, so directly connected slots run on the GUI
    // thread and not in the procedure's.
    QMetaObject::invokeMethod(this, [this] { emit endRequested(); }, Qt::QueuedConnection);
}

bool useRussianTexts()
{
    // installTranslator keeps only the pointer, so the translator has to live on after this
    // function returns.
    static QTranslator qtTexts;
    if (!qtTexts.load(QLocale(QLocale::Russian), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&qtTexts);
}

// ---- Printing ----

bool QtFrontend::print(const rpt::Pages& pages)
{
    // The empty test also protects the front() call below, and a null set of pages is refused
    // before it is dereferenced.
    if (!pages || pages->empty() || dismissing_ || onGuiThread()) return false;
    auto answer = std::make_shared<Answer<bool>>();
    auto f = answer->promise.get_future();
    QMetaObject::invokeMethod(this, [this, answer, pages] {
        if (dismissing_) return answer->set(false);
        // The dialog holds a bare pointer to the printer. The share captured by the accepted
        // handler keeps the printer alive after this lambda has returned.
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        const rpt::Page& first = pages->pages.front();
        // The first page decides for the whole job; a square page counts as portrait.
        printer->setPageOrientation(first.width > first.height ? QPageLayout::Landscape : QPageLayout::Portrait);
        printer->setFromTo(1, static_cast<int>(pages->size()));
        auto* d = new QPrintDialog(printer.get(), parentFor(rt::activeWindow()));
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->setMinMax(1, static_cast<int>(pages->size()));
        connect(d, &QDialog::accepted, d, [answer, printer, pages] {
            // From and to are passed on only when the user picked a range, such as 2 and 4;
            // otherwise both are 0. The numbers preset by setFromTo are thus not mistaken for a
            // choice.
            const bool range = printer->printRange() == QPrinter::PageRange;
            // Printing happens here on the GUI thread, and the procedure waits until it is done
            // because the answer is its result.
            answer->set(printPages(*printer, *pages, range ? printer->fromPage() : 0, range ? printer->toPage() : 0));
        });
        connect(d, &QDialog::rejected, d, [answer] { answer->set(false); });
        connect(d, &QObject::destroyed, this, [this, d, answer] {
            questions_.erase(d);
            answer->set(false);
        });
        ask(rt::activeWindow(), d);
        d->show();
        emit questionShown(d);
    }, Qt::QueuedConnection);
    return await(f, false);
}

}  // namespace desktop

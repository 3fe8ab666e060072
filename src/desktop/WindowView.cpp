// One model window drawn with Qt Widgets.
#include "desktop/WindowView.h"

#include "desktop/Canvas.h"
#include "desktop/Icons.h"
#include "desktop/ImageView.h"
#include "desktop/KeyMap.h"
#include "desktop/ListView.h"
#include "desktop/SpinBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

#include <set>

namespace desktop {

using rt::ControlType;

namespace {

// The dynamic property that ties a widget to its control: create() writes it and useOf() reads it
// back, so both go through this one name.
const char* const kUse = "mirta_use";

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The widget that takes the focus for a control.
QWidget* focusTarget(QWidget* w)
{
    // A list's keys and rows belong to the tree inside it, so focus given to the outer widget
    // would miss them.
    if (auto* lv = qobject_cast<ListView*>(w)) return lv->tree();
    return w;
}

}  // namespace

WindowView::WindowView(rt::WindowRef model, QWidget* parent)
    : QWidget(parent), model_(std::move(model)), dlu_(font())
{
    // Closing hides the widget and leaves the object alive, so its lifetime stays with its owner
    // and not with Qt's close handling.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The window itself can hold the focus, so keys still reach keyPressEvent() when no control
    // has it.
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QString("window%1").arg(model_->id()));
    canvas_ = new Canvas(dlu_, this);
    canvas_->lower();
}

WindowView::~WindowView() = default;

QWidget* WindowView::outer()
{
    // An MDI child sits inside a QMdiSubWindow, and title, icon, position and window flags have to
    // go to that frame. A top-level window is its own frame.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
    return this;
}

// Gives null for a use that has no widget, so callers test the result.
QWidget* WindowView::widgetFor(const std::string& use) const
{
    auto it = items_.find(use);
    return it == items_.end() ? nullptr : it->second.widget;
}

void WindowView::refused() { QApplication::beep(); }

void WindowView::scheduleRefresh()
{
    // Many input events can ask for a redraw before the event loop turns; the flag folds them into
    // one. It is cleared before refresh() runs, so a request made during the refresh queues
    // another one.
    if (refreshQueued_) return;
    refreshQueued_ = true;
    // A delay of 0 runs the refresh after the current event has been dealt with, when the model
    // has taken the input. With this as context, the call is dropped if the window is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        refreshQueued_ = false;
        refresh();
    });
}

std::string WindowView::useOf(QObject* o) const
{
    // Events often arrive at an inner widget, such as a viewport or the edit of a spin box.
    // Climbing the parents finds the nearest one that carries a use. The window itself ends the
    // climb, so its own events give an empty string.
    for (; o && o != this; o = o->parent()) {
        QVariant v = o->property(kUse);
        if (v.isValid()) return v.toString().toStdString();
    }
    return {};
}

// ---- creating a control's widget: one step per kind ----

QWidget* WindowView::create(const rt::Control& c)
{
    QWidget* w = createWidget(c);
    const QString use = qs(c.use);
    w->setObjectName(use);
    // Set before connectInput(), because the event filter installed there finds the control
    // through this property.
    w->setProperty(kUse, use);
    connectInput(w, c);
    // Frames lie under the controls drawn on them.
    if (c.type == ControlType::Sheet || c.type == ControlType::Panel || c.type == ControlType::Option)
        w->lower();
    // A child added to a window that is already shown stays hidden until it is shown itself.
    // placeSheets() then hides it again if its sheet or tab is not the current one.
    w->show();
    return w;
}

QWidget* WindowView::createWidget(const rt::Control& c)
{
    const QString use = qs(c.use);
    switch (c.type) {
    case ControlType::Prompt: return new QLabel(this);
    case ControlType::Entry: return createEntry(use);
    case ControlType::Spin: return createSpin(use);
    case ControlType::Text: return createText(use);
    case ControlType::Button: return createButton(use);
    case ControlType::Check: return createCheck(use);
    case ControlType::Option:
    case ControlType::Panel: return new QGroupBox(this);
    case ControlType::Radio: return createRadio(use);
    case ControlType::List:
    case ControlType::Tree: return new ListView(this, c);
    case ControlType::DropList: return createDropList(use);
    case ControlType::Sheet: return createSheet(use);
    case ControlType::Image: return createImage();
    case ControlType::Progress: return createProgress();
    case ControlType::Region: return createRegion();
    }
    return new QWidget(this);
}

QWidget* WindowView::createEntry(const QString& use)
{
    auto* e = new QLineEdit(this);
    // The model checks each character against the picture: the text typed is replayed
    // into it, and what it refused (with a beep) is taken back out.
    connect(e, &QLineEdit::textEdited, this, [this, e, use](const QString& text) {
        std::string u = use.toStdString();
        // Read before the text is set again below, since setText() moves the cursor to the end.
        int cursor = e->cursorPosition();
        // The whole text is typed anew on each edit: cleared first, then sent in full, so pasting,
        // deleting and undoing need no handling of their own.
        model_->userClear(u);
        int refused = model_->userType(u, utf8(text));
        scheduleRefresh();
        auto now = model_->control(u);
        if (refused > 0 && now) {
            QSignalBlocker b(e);
            e->setText(qs(now->value));
            // The cursor goes back by the number of refused characters. With the cursor at 3 after
            // typing and one character refused, it lands at 2; max() keeps it from going below 0.
            e->setCursorPosition(std::max(0, cursor - refused));
        }
    });
    return e;
}

QWidget* WindowView::createSpin(const QString& use)
{
    auto* s = new SpinBox(this);
    s->edit()->setProperty(kUse, use);
    connect(s->edit(), &QLineEdit::textEdited, this, [this, use](const QString& text) {
        std::string u = use.toStdString();
        model_->userClear(u);
        model_->userType(u, utf8(text));
        scheduleRefresh();
    });
    // The box does not change its own value here. A step becomes an Up or Down key for the model,
    // and the new value comes back with the refresh. Only the sign of the step counts. The focus
    // is asked for first, and if the model refuses it the key is not sent.
    s->onStep = [this, use](int step) {
        std::string u = use.toStdString();
        if (!(model_->userFocus(u) && model_->userKey(step > 0 ? rt::keys::Up : rt::keys::Down)))
            refused();
        scheduleRefresh();
    };
    return s;
}

QWidget* WindowView::createText(const QString& use)
{
    auto* t = new QPlainTextEdit(this);
    connect(t, &QPlainTextEdit::textChanged, this, [this, t, use] {
        // textChanged also fires for changes made by code, unlike textEdited on a line edit.
        // updateText() therefore blocks the signals while it writes, or the model's own text would
        // be typed back into it.
        if (t->isReadOnly()) return;
        std::string u = use.toStdString();
        model_->userClear(u);
        model_->userType(u, utf8(t->toPlainText()));
        // Sent after the typing, because the position refers to the new text. The model counts
        // carets from 1 and Qt from 0: a cursor before the first character is 0 here and 1 there.
        model_->userMoveCaret(u, t->textCursor().position() + 1);
        scheduleRefresh();
    });
    connect(t, &QPlainTextEdit::cursorPositionChanged, this, [this, t, use] {
        model_->userMoveCaret(use.toStdString(), t->textCursor().position() + 1);
    });
    return t;
}

QWidget* WindowView::createButton(const QString& use)
{
    auto* b = new QPushButton(this);
    // In a dialog Qt lets Enter press an auto-default button, but Enter is a key that handleKey()
    // gives to the model.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, use] {
        if (!model_->userPress(use.toStdString())) refused();
        scheduleRefresh();
    });
    return b;
}

QWidget* WindowView::createCheck(const QString& use)
{
    auto* b = new QCheckBox(this);
    connect(b, &QCheckBox::clicked, this, [this, b, use] {
        // Qt has already flipped the box when clicked arrives, so after the press the box is set
        // from the model's value, whether the press was accepted or refused. A control that is
        // gone by then reads as unchecked.
        if (!model_->userPress(use.toStdString())) refused();
        // The model has the state; the box shows it until the next refresh.
        auto now = model_->control(use.toStdString());
        QSignalBlocker block(b);
        b->setChecked(now && now->value == "1");
    });
    return b;
}

QWidget* WindowView::createRadio(const QString& use)
{
    auto* r = new QRadioButton(this);
    // Qt makes all auto-exclusive buttons with the same parent one group, and here every radio is
    // a child of the window. Two options would then clear each other's choice, so placeSheets()
    // sets the checked state per option instead.
    r->setAutoExclusive(false);
    connect(r, &QRadioButton::clicked, this, [this, use] {
        if (!model_->userPress(use.toStdString())) refused();
        refresh();
    });
    return r;
}

QWidget* WindowView::createDropList(const QString& use)
{
    auto* cb = new QComboBox(this);
    // activated comes only from the user's choice, not from setCurrentIndex(), so a refresh does
    // not choose again. The model numbers rows from 1: index 0 is sent as 1.
    connect(cb, QOverload<int>::of(&QComboBox::activated), this, [this, use](int i) {
        if (!model_->userChoose(use.toStdString(), i + 1)) refused();
        scheduleRefresh();
    });
    return cb;
}

QWidget* WindowView::createSheet(const QString& use)
{
    auto* tw = new QTabWidget(this);
    connect(tw, &QTabWidget::tabBarClicked, this, [this, use](int i) {
        // Qt reports -1 for a click on the bar beside the tabs, which is no choice and is not sent
        // on. The model numbers tabs from 1.
        if (i >= 0 && !model_->userTab(use.toStdString(), i + 1)) refused();
        refresh();
    });
    return tw;
}

QWidget* WindowView::createImage() { return new ImageView(this); }

QWidget* WindowView::createProgress()
{
    auto* p = new QProgressBar(this);
    p->setRange(0, 100);
    return p;
}

QWidget* WindowView::createRegion()
{
    auto* w = new QWidget(this);
    w->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    return w;
}

void WindowView::connectInput(QWidget* w, const rt::Control& c)
{
    w->installEventFilter(this);
    if (auto* cb = qobject_cast<QComboBox*>(w)) {
        if (cb->lineEdit()) cb->lineEdit()->installEventFilter(this);
    }
    // A scrolling text box gets its mouse events on its viewport, so a filter on the box alone
    // would see keys and focus but no clicks.
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) t->viewport()->installEventFilter(this);
    if (auto* s = qobject_cast<SpinBox*>(w)) s->edit()->installEventFilter(this);
    // Keeps Qt's Tab order and clicks from giving the focus to a control that the model does not
    // let have it.
    if (!rt::takesFocus(c.type)) w->setFocusPolicy(Qt::NoFocus);
}

// ---- drawing a control's state: what every kind shares, then one step per kind ----

void WindowView::update(Item& item, const rt::Control& c)
{
    // Null on the first drawing, which makes every comparison in the steps below count as changed.
    // The state is stored only after both steps have run, since they compare against the old one.
    const rt::Control* before = item.fresh ? nullptr : &item.last;
    updateCommon(item.widget, c, before);
    updateKind(item.widget, c, before);
    item.last = c;
    item.fresh = false;
}

namespace {

// Whether a member differs from the state drawn before (always on the first drawing).
template <class M>
bool changedIn(const rt::Control* before, const rt::Control& c, M member)
{
    return !before || before->*member != c.*member;
}

}  // namespace

void WindowView::updateCommon(QWidget* w, const rt::Control& c, const rt::Control* before)
{
    // A Qt setter can repaint, lay out again or lose what the user is doing, so shared properties
    // are written only when the model's member differs.
    auto changed = [&](auto member) { return changedIn(before, c, member); };
    if (changed(&rt::Control::at)) {
        w->setGeometry(dlu_.rect(c.at.x, c.at.y, c.at.w, c.at.h));
        // The number of rows that fit follows from the height, so the list tells it again after
        // each change of place.
        if (auto* lv = qobject_cast<ListView*>(w)) lv->reportCapacity();
    }
    if (changed(&rt::Control::enabled)) w->setEnabled(c.enabled);
    if (changed(&rt::Control::tip)) w->setToolTip(qs(c.tip));
    if (changed(&rt::Control::bold)) {
        // Starts from the widget's present font, so only the weight changes. applyLook() must come
        // later: it builds a whole new font and works this flag into it.
        QFont f = w->font();
        f.setBold(c.bold);
        w->setFont(f);
    }
    applyLook(w, c, before);
}

void WindowView::updateKind(QWidget* w, const rt::Control& c, const rt::Control* before)
{
    switch (c.type) {
    case ControlType::Prompt:
        static_cast<QLabel*>(w)->setText(qs(c.caption));
        break;
    case ControlType::Entry: updateEntry(static_cast<QLineEdit*>(w), c); break;
    case ControlType::Spin: static_cast<SpinBox*>(w)->apply(c); break;
    case ControlType::Text: updateText(static_cast<QPlainTextEdit*>(w), c, before); break;
    case ControlType::Button: updateButton(static_cast<QPushButton*>(w), c, before); break;
    case ControlType::Check: {
        auto* b = static_cast<QCheckBox*>(w);
        b->setText(qs(c.caption));
        QSignalBlocker block(b);
        b->setChecked(c.value == "1");
        break;
    }
    case ControlType::Option:
    case ControlType::Panel: {
        auto* g = static_cast<QGroupBox*>(w);
        g->setTitle(qs(c.caption));
        g->setFlat(c.caption.empty() && c.type == ControlType::Option);
        break;
    }
    case ControlType::Radio:
        static_cast<QRadioButton*>(w)->setText(qs(c.caption));
        break;  // checked: from its option, in refresh()
    case ControlType::List:
    case ControlType::Tree:
        static_cast<ListView*>(w)->apply(c, before);
        break;
    case ControlType::DropList: updateDropList(static_cast<QComboBox*>(w), c, before); break;
    case ControlType::Sheet: updateSheet(static_cast<QTabWidget*>(w), c, before); break;
    case ControlType::Image: static_cast<ImageView*>(w)->show(c, dlu_); break;
    case ControlType::Progress:
        // The value is text. "130" is drawn as 100, and an empty or non-numeric value as 0, so the
        // bar stays within the range set in createProgress().
        static_cast<QProgressBar*>(w)->setValue(std::clamp(atoi(c.value.c_str()), 0, 100));
        break;
    case ControlType::Region:
        break;
    }
}

void WindowView::updateEntry(QLineEdit* e, const rt::Control& c)
{
    e->setReadOnly(c.readOnly);
    // setText() moves the cursor to the end and clears the undo history, so text that already
    // matches is left alone. Otherwise each refresh while typing would throw the cursor out of the
    // middle of a word.
    if (e->text() != qs(c.value)) {
        QSignalBlocker b(e);
        e->setText(qs(c.value));
    }
}

void WindowView::updateText(QPlainTextEdit* t, const rt::Control& c, const rt::Control* before)
{
    t->setReadOnly(c.readOnly);
    if (changedIn(before, c, &rt::Control::at)) {
        // A text one line high shows its line, not a scroll bar that looks like a spin box.
        bool oneLine = dlu_.y(c.at.h) < 2 * t->fontMetrics().height();
        t->setVerticalScrollBarPolicy(oneLine ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        t->document()->setDocumentMargin(oneLine ? 1 : 4);
    }
    if (t->toPlainText() != qs(c.value)) {
        QSignalBlocker b(t);
        t->setPlainText(qs(c.value));
    }
    // The caret the procedure set (0: behind the end).
    const int length = static_cast<int>(t->toPlainText().size());
    // The model's caret counts from 1 and is capped at the end. In a text of length 3, caret 1
    // gives position 0, caret 5 gives 3, and caret 0 gives 3 as well.
    const int want = c.caret <= 0 ? length : std::min(c.caret - 1, length);
    // Moved only when the model's caret itself changed or on the first drawing, so a redraw for
    // some other reason does not pull the cursor away from where the user put it.
    if (t->textCursor().position() != want && (!before || before->caret != c.caret)) {
        QSignalBlocker b(t);
        QTextCursor cursor = t->textCursor();
        cursor.setPosition(want);
        t->setTextCursor(cursor);
    }
}

void WindowView::updateButton(QPushButton* b, const rt::Control& c, const rt::Control* before)
{
    // Each update starts again from the full caption, because fitSmallPictureButton() may have
    // removed it last time and the width or the icon may have changed since.
    b->setText(qs(c.caption));
    b->setCheckable(c.toggle);
    if (c.toggle) {
        QSignalBlocker block(b);
        b->setChecked(c.value == "1");
    }
    if (changedIn(before, c, &rt::Control::icon)) {
        QIcon ic = icon(qs(c.icon));
        b->setIcon(ic);
    }
    // An icon-only button whose picture is missing still says what it does.
    if (b->icon().isNull() && c.caption.empty()) b->setText(qs(c.tip.empty() ? c.icon : c.tip));
    fitSmallPictureButton(b, c);
}

// A picture button far too small for its caption beside the picture shows the picture alone: the
// caption moves to the tooltip (when it has none of its own) and its & key still presses it.
void WindowView::fitSmallPictureButton(QPushButton* b, const rt::Control& c)
{
    if (c.caption.empty() || b->icon().isNull()) return;
    QString text = qs(c.caption);
    // Removes each & that no other & follows: "&Save" becomes "Save" and "A && B" becomes "A & B",
    // which is the text as drawn and so the right one to measure.
    QString plain = QString(text).remove(QRegularExpression("&(?!&)"));
    // Beside the picture there must be room for at least half of the caption.
    int room = dlu_.x(c.at.w) - b->iconSize().width() - 12;
    // A button 60 pixels wide with a 16-pixel picture leaves 60 - 16 - 12 = 32. A caption of 60
    // pixels stays, as 64 >= 60; one of 80 pixels is dropped, as 64 < 80.
    if (2 * room >= b->fontMetrics().horizontalAdvance(plain)) return;
    b->setText(QString());
    // Must follow setText(), which replaces the shortcut with the one found in the new text, here
    // none.
    b->setShortcut(QKeySequence::mnemonic(text));
    if (c.tip.empty()) b->setToolTip(plain);
}

void WindowView::updateDropList(QComboBox* cb, const rt::Control& c, const rt::Control* before)
{
    QSignalBlocker block(cb);
    cb->setEditable(c.editable);
    // Qt creates the line edit when the box becomes editable and deletes it when it stops being
    // so. Hooking it up only on that change gives each line edit one connection; doing it on every
    // update would send the typing several times.
    if (cb->lineEdit() && changedIn(before, c, &rt::Control::editable)) {
        cb->lineEdit()->installEventFilter(this);
        cb->lineEdit()->setProperty(kUse, qs(c.use));
        QString use = qs(c.use);
        connect(cb->lineEdit(), &QLineEdit::textEdited, this, [this, use](const QString& text) {
            model_->userClear(use.toStdString());
            model_->userType(use.toStdString(), utf8(text));
            scheduleRefresh();
        });
    }
    if (changedIn(before, c, &rt::Control::rows)) {
        cb->clear();
        for (auto& r : c.rows) cb->addItem(r.cells.empty() ? QString() : qs(r.cells[0]));
    }
    // The model's 0 for no choice becomes Qt's -1, which selects nothing. This comes after the
    // rows are filled, because clear() drops the selection.
    cb->setCurrentIndex(c.selected - 1);
    // Set after the index, which puts the chosen row's text into the edit. The model's value may
    // be a text that is in no row, so it has the last word.
    if (c.editable && cb->currentText() != qs(c.value)) cb->setEditText(qs(c.value));
}

void WindowView::updateSheet(QTabWidget* tw, const rt::Control& c, const rt::Control* before)
{
    QSignalBlocker block(tw);
    if (changedIn(before, c, &rt::Control::tabs)) {
        // removeTab() only takes the page off the bar and does not delete it. The pages are empty:
        // the controls are children of the window, and placeSheets() shows them by tab.
        while (tw->count()) {
            QWidget* page = tw->widget(0);
            tw->removeTab(0);
            delete page;
        }
        for (auto& t : c.tabs) tw->addTab(new QWidget, qs(t));
    }
    // New tabs start out visible, so the hidden ones have to be hidden again after a rebuild even
    // if the list of them is the same.
    if (changedIn(before, c, &rt::Control::tabs) || changedIn(before, c, &rt::Control::hiddenTabs))
        for (int i = 0; i < tw->count(); ++i)
            tw->setTabVisible(i, std::find(c.hiddenTabs.begin(), c.hiddenTabs.end(), i + 1) == c.hiddenTabs.end());
    if (c.selected >= 1 && c.selected <= tw->count()) tw->setCurrentIndex(c.selected - 1);
}

void WindowView::placeSheets(const rt::WindowState& s)
{
    std::map<std::string, const rt::Control*> byUse;
    for (auto& c : s.controls) byUse[c.use] = &c;
    // A control is shown when it and every sheet or option it lies on are shown.
    for (auto& c : s.controls) {
        bool shown = !c.hidden;
        const rt::Control* cur = &c;
        // Climbs from the control through its parents until one hides it or the chain ends. A
        // control on tab 2 of a sheet whose selected tab is 1 is hidden, and so is what lies on an
        // option there. Tab 0 belongs to every tab. The limit of 16 steps ends the climb if
        // parents form a ring.
        for (int depth = 0; shown && !cur->parent.empty() && depth < 16; ++depth) {
            auto it = byUse.find(cur->parent);
            if (it == byUse.end()) break;
            const rt::Control* p = it->second;
            if (p->hidden) shown = false;
            if (p->type == ControlType::Sheet && cur->tab != 0 && p->selected != cur->tab) shown = false;
            cur = p;
        }
        // isVisibleTo() tells whether the widget would be visible if the window were, so the
        // comparison also holds before the window is first shown.
        if (QWidget* w = widgetFor(c.use); w && w->isVisibleTo(this) != shown) w->setVisible(shown);
    }
    // Radios show their option's choice.
    std::map<std::string, int> seen;
    for (auto& c : s.controls) {
        if (c.type != ControlType::Radio) continue;
        // Radios are numbered from 1 within their parent, in the order of the controls. When an
        // option's selected is 2, its second radio is checked and the others are not, so that
        // order decides what a choice means.
        int n = ++seen[c.parent];
        auto it = byUse.find(c.parent);
        bool on = it != byUse.end() && it->second->selected == n;
        if (auto* r = qobject_cast<QRadioButton*>(widgetFor(c.use)); r && r->isChecked() != on) {
            QSignalBlocker b(r);
            r->setChecked(on);
        }
    }
}

void WindowView::applyGeometry(const rt::WindowState& s)
{
    bool first = firstRefresh_;
    QWidget* o = outer();
    if (first || s.title != last_.title) o->setWindowTitle(qs(s.title));
    if (first || s.icon != last_.icon) {
        QIcon ic = icon(qs(s.icon));
        if (!ic.isNull()) o->setWindowIcon(ic);
    }
    if (first || s.minWidth != last_.minWidth || s.minHeight != last_.minHeight)
        setMinimumSize(dlu_.x(s.minWidth), dlu_.y(s.minHeight));
    if (first || !(s.at == last_.at) || s.resizable != last_.resizable) {
        // While this is set, resizeEvent() and moveEvent() do not report back, so a size or place
        // set by the model does not return to it as the user's.
        applying_ = true;
        QSize want(dlu_.x(s.at.w), dlu_.y(s.at.h));
        // A window without a usable size gets 200 by 120 units.
        if (want.width() <= 0 || want.height() <= 0) want = QSize(dlu_.x(200), dlu_.y(120));
        appliedSize_ = want;
        // An MDI child's frame is sized around the window once it is shown (QtFrontend).
        QSize extra = o->size() - size();
        resize(want);
        if (o != this && !first && extra.width() >= 0 && extra.height() >= 0) o->resize(want + extra);
        if (!s.resizable) setFixedSize(want);
        // A place of 0, 0 counts as none given, and the window stays where the system puts it.
        if (s.at.x || s.at.y) {
            appliedPos_ = QPoint(dlu_.x(s.at.x), dlu_.y(s.at.y));
            o->move(appliedPos_);
        }
        applying_ = false;
    }
    if (first || s.maximized != last_.maximized || s.minimized != last_.minimized) {
        applying_ = true;
        if (s.maximized) o->showMaximized();
        else if (s.minimized) o->showMinimized();
        else if (!first) o->showNormal();
        applying_ = false;
    }
}

void WindowView::applyFocus(const rt::WindowState& s)
{
    if (!s.active || s.focus.empty()) return;
    QWidget* w = widgetFor(s.focus);
    if (!w) return;
    QWidget* f = focusTarget(w);
    // A control on a hidden tab cannot take the focus, which is why refresh() runs placeSheets()
    // first.
    if (f->hasFocus() || !f->isVisibleTo(this)) return;
    // Only within the window the user is in: the model must not steal the system's focus.
    if (!isActiveWindow()) {
        f->setFocus(Qt::OtherFocusReason);  // remembered for when the window is activated
        return;
    }
    // The FocusIn that follows is the model's own doing, and eventFilter() must not send it back
    // as the user's.
    applying_ = true;
    f->setFocus(Qt::OtherFocusReason);
    applying_ = false;
}

void WindowView::refresh()
{
    rt::WindowState s = model_->snapshot();
    // The version stands for the whole state: the same number as last time means there is nothing
    // to draw. The first refresh always draws.
    if (!firstRefresh_ && s.version == last_.version) return;
    applyGeometry(s);
    // The order matters. The widgets must exist before prompts are linked and sheets placed, and
    // visibility must be settled before the focus is given. last_ is replaced at the end, because
    // the steps compare the new state with it.
    syncControls(s);
    linkPrompts(s);
    placeSheets(s);
    applyFocus(s);
    if (firstRefresh_ || s.drawing != last_.drawing) canvas_->setItems(s.drawing);
    applyOnTop(s);
    last_ = std::move(s);
    firstRefresh_ = false;
}

void WindowView::syncControls(const rt::WindowState& s)
{
    std::set<std::string> present;
    for (const rt::Control& c : s.controls) {
        present.insert(c.use);
        auto it = items_.find(c.use);
        if (it == items_.end()) {
            Item item;
            item.widget = create(c);
            it = items_.emplace(c.use, std::move(item)).first;
            update(it->second, c);
        } else if (!(it->second.last == c)) {
            update(it->second, c);
        }
    }
    // Widgets whose control has left the model are deleted here. erase() returns the next entry,
    // so the iterator moves on by itself only for the ones that stay.
    for (auto it = items_.begin(); it != items_.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        delete it->second.widget;
        it = items_.erase(it);
    }
}

void WindowView::linkPrompts(const rt::WindowState& s)
{
    // A prompt's access key goes to the control after it, as the layout orders them.
    for (size_t i = 0; i < s.controls.size(); ++i) {
        if (s.controls[i].type != ControlType::Prompt) continue;
        auto* label = qobject_cast<QLabel*>(widgetFor(s.controls[i].use));
        // The search stops once a buddy is set, and a prompt that has one keeps it. Controls
        // without focus are passed over, so two prompts in a row both lead to the same entry.
        for (size_t j = i + 1; label && !label->buddy() && j < s.controls.size(); ++j) {
            if (!rt::takesFocus(s.controls[j].type)) continue;
            if (QWidget* w = widgetFor(s.controls[j].use)) {
                if (auto* lv = qobject_cast<ListView*>(w)) w = lv->tree();
                label->setBuddy(w);
            }
        }
    }
}

QSize WindowView::sizeHint() const
{
    return appliedSize_.isValid() ? appliedSize_ : QWidget::sizeHint();
}

// Returns true when the model took the key, and also when it refused it, so Qt does nothing more
// with it. False leaves the key to the widget. The control is judged by its state as last drawn.
bool WindowView::handleKey(QObject* watched, QKeyEvent* e)
{
    rt::KeyStroke k = keyStroke(*e);
    if (!k) return false;
    std::string use = useOf(watched);
    auto it = items_.find(use);
    const rt::Control* c = it == items_.end() ? nullptr : &it->second.last;
    if (k.key == rt::Key::Tab) {
        return false;  // Qt moves the focus; the model hears of it from FocusIn
    }
    bool alerted = false;
    if (c)
        for (auto& a : c->alerts) alerted = alerted || a == k;
    for (auto& a : last_.alerts) alerted = alerted || a == k;

    bool toModel = alerted || k.key == rt::Key::Esc || k.key == rt::Key::Enter ||
                   (k.key >= rt::Key::F1 && k.key <= rt::Key::F12) ||
                   (k.key == rt::Key::Char && (k.mods & (rt::Ctrl | rt::Alt)));
    if (c && (c->type == ControlType::List || c->type == ControlType::Tree))
        toModel = true;  // the list moves only through the model
    // Editing shortcuts (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+Z) stay with the edit box unless alerted;
    // what they change comes back to the model as typed text.
    bool typedInto = c && (c->type == ControlType::Entry || c->type == ControlType::Spin ||
                           c->type == ControlType::Text ||
                           (c->type == ControlType::DropList && c->editable));
    // Takes back what the rule above decided. Ctrl+A in an entry first counts as the model's,
    // being a character with Ctrl, and is then left to Qt. With Alt held as well, or when the key
    // is alerted, it stays with the model.
    if (typedInto && !alerted && k.key == rt::Key::Char && (k.mods & rt::Ctrl) && !(k.mods & rt::Alt))
        toModel = false;
    if (c && c->type == ControlType::DropList && !c->editable &&
        (k.key == rt::Key::Up || k.key == rt::Key::Down || k.key == rt::Key::Home || k.key == rt::Key::End))
        toModel = true;
    if (!toModel) return false;

    // Enter in an entry is the model's too: it checks the text against the picture.
    if (!use.empty()) model_->userFocus(use);
    if (!model_->userKey(k)) refused();
    return true;
}

namespace {

bool isInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool WindowView::eventFilter(QObject* watched, QEvent* event)
{
    if (asking_ && isInput(event->type())) {
        // Only the press beeps; its release is swallowed in silence, so one click or key gives one
        // sound.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) refused();
        return true;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // Asked for before the event is handled, but run only afterwards, so it covers each return
        // path below.
        scheduleRefresh();
        break;
    default:
        break;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        return handleKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::ShortcutOverride: {
        // Keys the model handles are not taken by shortcuts elsewhere.
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Insert || k->key() == Qt::Key_Delete) {
            // Accepting the override makes Qt deliver the key as an ordinary press, which then
            // reaches handleKey() or the edit box.
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::FocusIn: {
        if (applying_) return false;
        std::string use = useOf(watched);
        if (!use.empty() && last_.focus != use && !model_->userFocus(use)) {
            // The model kept the focus where it was (an entry its picture refuses).
            QTimer::singleShot(0, this, [this] {
                last_.version = 0;
                applyFocus(model_->snapshot());
                scheduleRefresh();  // drawn again, so the drawn version is the model's once more
            });
        }
        return false;
    }
    case QEvent::MouseButtonPress:
        return handleMousePress(useOf(watched), static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return handleMouseRelease(useOf(watched), static_cast<QMouseEvent*>(event));
    default:
        return false;
    }
}

void WindowView::keyPressEvent(QKeyEvent* e)
{
    if (asking_) return;
    // Keys reach this point when the window has the focus or a child did not use them. No control
    // goes with them, so only window alerts, Esc, Enter, function keys and characters with Ctrl or
    // Alt go to the model.
    if (!handleKey(this, e)) QWidget::keyPressEvent(e);
}

void WindowView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    canvas_->setGeometry(rect());  // the drawing keeps its place in units
    // Tells the user's resizing from the program's: a size being applied, one before the first
    // drawing, or one equal to the last applied is not reported.
    if (applying_ || firstRefresh_ || size() == appliedSize_) return;
    appliedSize_ = size();
    model_->userResize(dlu_.unitsX(width()), dlu_.unitsY(height()));
    scheduleRefresh();
}

void WindowView::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    // An MDI child's position is relative to its own frame and says nothing about where the user
    // moved it, so only a top-level window reports from here.
    if (outer() != this || applying_ || firstRefresh_ || pos() == appliedPos_) return;
    appliedPos_ = pos();
    model_->userMove(dlu_.unitsX(pos().x()), dlu_.unitsY(pos().y()));
    scheduleRefresh();
}

void WindowView::activatedByUser()
{
    // The model already knows when it moved the focus here itself.
    if (rt::activeWindow() == model_) return;
    model_->userActivate();
    scheduleRefresh();
}

void WindowView::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && outer() == this) activatedByUser();
}

void WindowView::closeEvent(QCloseEvent* e)
{
    // With closing_ set, the close is carried out; otherwise the request only goes to the model,
    // and not even that while a question is open.
    if (closing_) {
        e->accept();
        return;
    }
    // The frame's close button asks the procedure; it closes the window itself.
    e->ignore();
    if (!asking_) model_->userClose();
}

// ---- look, the drawing layer's window, mouse places, drag and drop ----

void WindowView::applyLook(QWidget* w, const rt::Control& c, const rt::Control* before)
{
    // A default font on the first drawing is left alone, so the widget keeps what it inherits.
    // Later a change back to the default must be drawn, to undo the earlier font.
    if (changedIn(before, c, &rt::Control::font) && (before || !(c.font == rt::Font{}))) {
        // Built from the window's font, not the widget's, so a face or size the model has dropped
        // does not linger. The control's own bold flag is joined in because this replaces the font
        // set in updateCommon().
        QFont f = font();
        if (!c.font.face.empty()) f.setFamily(qs(c.font.face));
        if (c.font.size > 0) f.setPointSize(c.font.size);
        f.setBold(c.bold || c.font.bold);
        f.setItalic(c.font.italic);
        w->setFont(f);
    }
    // A negative colour means none: the palette is then the window's again. Otherwise the value is
    // read as RGB, so 0xFF0000 gives red text.
    if (changedIn(before, c, &rt::Control::colour) && (before || c.colour >= 0)) {
        QPalette p = palette();
        if (c.colour >= 0)
            for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                p.setColor(role, QColor::fromRgb(static_cast<QRgb>(c.colour)));
        w->setPalette(p);
    }
}

void WindowView::applyOnTop(const rt::WindowState& s)
{
    if (!firstRefresh_ && s.onTop == last_.onTop) return;
    QWidget* o = outer();
    if (o->testAttribute(Qt::WA_WState_Hidden) && !s.onTop) return;  // not shown yet, nothing to undo
    // Read before the flag changes, since the change hides the window and the answer would be
    // lost.
    bool visible = o->isVisible();
    if (o->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == s.onTop) return;
    o->setWindowFlag(Qt::WindowStaysOnTopHint, s.onTop);
    if (visible) o->show();  // a change of flags hides a shown window
}

rt::Place WindowView::placeAt(QPoint global) const
{
    QPoint p = mapFromGlobal(global);
    rt::Place at;
    at.x = dlu_.unitX(p.x());
    at.y = dlu_.unitY(p.y());
    at.screenX = global.x();
    at.screenY = global.y();
    return at;
}

void WindowView::beginDrag(const std::string& use, int row, QPoint global)
{
    drag_ = DragTrack{use, row, global, placeAt(global)};
}

bool WindowView::endDrag(QPoint global)
{
    if (!drag_) return false;
    DragTrack t = std::move(*drag_);
    // The drag is over whatever happens next: too short a move, a refusal and a success all leave
    // drag_ empty.
    drag_.reset();
    // Qt's drag distance separates a click from a drag. With a distance of 10, a move of 3 across
    // and 4 down counts as 7 and returns false; handleMouseRelease() may then treat it as a click.
    if ((global - t.pressGlobal).manhattanLength() < QApplication::startDragDistance()) return false;
    rt::DragPoint from{t.use, t.row, t.place};
    rt::DragPoint to;
    to.place = placeAt(global);
    // childAt() finds the innermost widget, such as a list's viewport, and useOf() climbs from
    // there to the control. Over bare window the target keeps an empty use and only its place.
    QWidget* under = childAt(mapFromGlobal(global));
    if (under) {
        std::string use = useOf(under);
        if (auto it = items_.find(use); it != items_.end()) {
            to.use = use;
            if (auto* lv = qobject_cast<ListView*>(it->second.widget))
                to.row = lv->rowAt(lv->tree()->viewport()->mapFromGlobal(global));
        }
    }
    if (!model_->userDrag(from, to)) refused();
    scheduleRefresh();
    return true;
}

bool WindowView::handleMousePress(const std::string& use, QMouseEvent* e)
{
    // True means the press is used up and the widget does not get it. Other buttons, and controls
    // that are neither region, picture, prompt nor frame, are left to Qt.
    auto it = items_.find(use);
    if (it == items_.end() || e->button() != Qt::LeftButton) return false;
    const rt::Control& c = it->second.last;
    QPoint global = e->globalPosition().toPoint();
    rt::Place at = placeAt(global);
    std::string region;
    if (c.type == ControlType::Region) {
        region = use;
    } else if (c.type == ControlType::Image || c.type == ControlType::Prompt) {
        // A picture or text lying over a region passes the press to it.
        std::string under = model_->controlAt(at.x, at.y);
        if (auto r = items_.find(under); r != items_.end() && r->second.last.type == ControlType::Region)
            region = under;
    } else if (c.type == ControlType::Panel || c.type == ControlType::Option || c.type == ControlType::Sheet) {
        if (!model_->userClickAt(at)) refused();  // a frame is no control to click
        return true;
    }
    if (region.empty()) return false;
    // The region is in items_ here: it is either the control looked up at the start or the one
    // found just above.
    auto r = items_.find(region);
    if (!r->second.last.dragId.empty()) {
        beginDrag(region, 0, global);  // a press without a move is told on the release
        return true;
    }
    if (!model_->userPressAt(region, at)) refused();
    return true;
}

bool WindowView::handleMouseRelease(const std::string& use, QMouseEvent* e)
{
    // A left click into a multi-line text: the caret Qt placed, told as the click.
    if (!drag_ && e->button() == Qt::LeftButton && !asking_) {
        if (auto it = items_.find(use); it != items_.end() && it->second.last.type == ControlType::Text) {
            if (auto* t = qobject_cast<QPlainTextEdit*>(it->second.widget)) {
                model_->userClickText(use, t->textCursor().position() + 1);
                scheduleRefresh();
            }
            return false;
        }
    }
    if (!drag_) return false;
    // Copied first, because endDrag() empties drag_ and the press is still needed if the move was
    // too short.
    DragTrack t = *drag_;
    // beginDrag() gives a region row 0, so a short move from there becomes the click held back at
    // the press. It is told with the place of the press, not of the release.
    if (!endDrag(e->globalPosition().toPoint()) && t.row == 0 && !asking_)
        if (auto it = items_.find(t.use); it != items_.end() && it->second.last.type == ControlType::Region)
            if (!model_->userPressAt(t.use, t.place)) refused();
    return true;
}

void WindowView::mousePressEvent(QMouseEvent* e)
{
    if (asking_ || e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    // A press a control let through (a prompt, a progress bar) is on that control.
    if (QWidget* under = childAt(e->position().toPoint()); under && !useOf(under).empty()) return;
    scheduleRefresh();
    if (!model_->userClickAt(placeAt(e->globalPosition().toPoint()))) refused();
}

void WindowView::mouseReleaseEvent(QMouseEvent* e)
{
    // A drag can also end with a release that comes to the window itself, where there is no
    // control to name.
    if (!handleMouseRelease({}, e)) QWidget::mouseReleaseEvent(e);
}

}  // namespace desktop

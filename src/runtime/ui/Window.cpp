// The procedure's side of the window model: building controls, setting their state, and
// the accept loop over the owning thread's event queue (open, close protocol, timer).
#include "runtime/core/UnknownName.h"
#include "runtime/core/Utf8.h"
#include "runtime/ui/Frontend.h"
#include "runtime/ui/WindowModel_p.h"

#include <algorithm>

namespace rt {

namespace {

Control make(ControlType t, std::string use, Rect at, std::string caption = {})
{
    Control c;
    c.type = t;
    c.use = std::move(use);
    c.at = at;
    c.caption = std::move(caption);
    return c;
}

}  // namespace

// The model is held by shared_ptr because others refer to it too: open() puts a weak_ptr on the
// thread's stack and hands the model to the front end.
Window::Window(std::string title, Rect at, std::string help)
    : m_(std::make_shared<WindowModel>(std::move(title), at, std::move(help)))
{
}

// Closing here takes an open window off its thread's stack before the Window goes. For a window
// that was not opened or is already closed, close() returns at once.
Window::~Window() { close(); }

// ---- controls ----

void Window::add(Control c)
{
    auto& d = m_->impl();
    std::lock_guard lock(d.m);
    // An unset check box gets an explicit "0", so its value reads as off and not as empty text.
    if (c.type == ControlType::Check && c.value.empty()) c.value = "0";
    // Tabs are numbered from 1 and 0 means none, so a sheet that has tabs starts on its first one.
    // A sheet without tabs stays at 0.
    if (c.type == ControlType::Sheet && c.selected == 0 && !c.tabs.empty()) c.selected = 1;
    // These three types keep a committed value beside the current one, and it starts as the
    // initial value. This must come before the push_back, which moves c away.
    if (c.type == ControlType::Entry || c.type == ControlType::DropList || c.type == ControlType::Spin)
        d.committed[c.use] = c.value;
    d.s.controls.push_back(std::move(c));
    d.touch();
}

void Window::addPrompt(std::string use, Rect at, std::string caption)
{
    add(make(ControlType::Prompt, std::move(use), at, std::move(caption)));
}
void Window::addEntry(std::string use, Rect at, std::string picture)
{
    auto c = make(ControlType::Entry, std::move(use), at);
    c.picture = std::move(picture);
    add(std::move(c));
}
void Window::addText(std::string use, Rect at, bool readOnly)
{
    auto c = make(ControlType::Text, std::move(use), at);
    c.readOnly = readOnly;
    add(std::move(c));
}
void Window::addButton(std::string use, Rect at, std::string caption, std::string icon)
{
    auto c = make(ControlType::Button, std::move(use), at, std::move(caption));
    c.icon = std::move(icon);
    add(std::move(c));
}
void Window::addCheck(std::string use, Rect at, std::string caption)
{
    add(make(ControlType::Check, std::move(use), at, std::move(caption)));
}
void Window::addOption(std::string use, Rect at, std::string caption)
{
    add(make(ControlType::Option, std::move(use), at, std::move(caption)));
}
void Window::addRadio(std::string use, Rect at, std::string caption, std::string option)
{
    auto c = make(ControlType::Radio, std::move(use), at, std::move(caption));
    // The radio button is tied to its option control by name; the name is not looked up here, so
    // the option may be added later.
    c.parent = std::move(option);
    add(std::move(c));
}
void Window::addList(std::string use, Rect at, std::vector<Column> columns)
{
    auto c = make(ControlType::List, std::move(use), at);
    c.columns = std::move(columns);
    add(std::move(c));
}
void Window::addDropList(std::string use, Rect at, std::string picture, bool editable)
{
    auto c = make(ControlType::DropList, std::move(use), at);
    c.picture = std::move(picture);
    c.editable = editable;
    add(std::move(c));
}
void Window::addSpin(std::string use, Rect at, double low, double high, double step,
                     std::string picture)
{
    auto c = make(ControlType::Spin, std::move(use), at);
    c.low = low;
    c.high = high;
    c.step = step;
    c.picture = std::move(picture);
    add(std::move(c));
}
void Window::addTree(std::string use, Rect at, std::vector<Column> columns)
{
    auto c = make(ControlType::Tree, std::move(use), at);
    c.columns = std::move(columns);
    add(std::move(c));
}
void Window::addSheet(std::string use, Rect at, std::vector<std::string> tabs)
{
    auto c = make(ControlType::Sheet, std::move(use), at);
    c.tabs = std::move(tabs);
    add(std::move(c));
}
void Window::addPanel(std::string use, Rect at) { add(make(ControlType::Panel, std::move(use), at)); }
void Window::addImage(std::string use, Rect at, std::string path)
{
    auto c = make(ControlType::Image, std::move(use), at);
    // An image has no field of its own for the file: its path travels as the control's value, so
    // setValue() changes the picture's path.
    c.value = std::move(path);
    add(std::move(c));
}
void Window::addProgress(std::string use, Rect at)
{
    auto c = make(ControlType::Progress, std::move(use), at);
    c.value = "0";
    add(std::move(c));
}
void Window::addRegion(std::string use, Rect at) { add(make(ControlType::Region, std::move(use), at)); }

namespace {

// A control the procedure names that the window does not have: a fault in the procedure
// (runtime/core/UnknownName.h). Called under the model's lock, which a throw releases.
void unknownControl(const WindowModel::Impl& d, std::string_view use)
{
    // Throws under strict names; otherwise it returns, so callers still have to cope with the
    // control being absent.
    unknownName("window \"" + d.s.title + "\" has no control " + std::string(use));
}

// The named control under the model's lock; a missing one is reported.
Control* named(WindowModel::Impl& d, std::string_view use)
{
    // Returns null for a missing name when names are not strict, which is why the callers test the
    // result.
    Control* c = d.find(use);
    if (!c) unknownControl(d, use);
    return c;
}

// A property of one control read under the model's lock, without copying the control (a
// list's rows can be thousands of cells, and the page lists ask for their size per row).
template <class F>
auto readControl(const WindowModel& m, std::string_view use, F&& f)
{
    // f may be called with null when names are not strict, so the callbacks here all choose an
    // answer for a missing control. The result is returned by value, copied out before the lock is
    // released.
    auto& d = m.impl();
    std::lock_guard lock(d.m);
    const Control* c = d.find(use);
    if (!c) unknownControl(d, use);
    return f(c);
}

}  // namespace

bool Window::has(std::string_view use) const { return m_->has(use); }

bool Window::remove(std::string_view use)
{
    // Unlike update(), a missing name is an ordinary answer here: it gives false and is not
    // reported.
    auto& d = m_->impl();
    std::lock_guard lock(d.m);
    auto& cs = d.s.controls;
    auto it = std::find_if(cs.begin(), cs.end(), [&](const Control& c) { return c.use == use; });
    if (it == cs.end()) return false;
    // The focus must not go on naming a control that is gone. It is left empty, not moved to a
    // neighbour; open() fills an empty focus.
    if (d.s.focus == use) d.s.focus.clear();
    // The committed value and dirty mark are kept by name outside the control, so they are dropped
    // with it; otherwise a later control of the same name would inherit them.
    if (auto k = d.committed.find(use); k != d.committed.end()) d.committed.erase(k);
    if (auto k = d.dirty.find(use); k != d.dirty.end()) d.dirty.erase(k);
    cs.erase(it);
    d.touch();
    return true;
}

bool Window::update(std::string_view use, const std::function<void(Control&)>& change)
{
    // Most setters go through here. The callback runs with the model's lock held and touch()
    // follows under the same lock, so a reader that takes the lock sees the change whole. True
    // means that the control was found, not that anything changed.
    auto& d = m_->impl();
    std::lock_guard lock(d.m);
    Control* c = named(d, use);
    if (!c) return false;
    change(*c);
    // Keeps the selection inside the rows after the callback shortened them: with row 8 selected
    // and 5 rows left it becomes 5, with none left 0. A sheet counts tabs and an option holds the
    // number of its choice, so neither is measured against rows.
    if (c->selected > static_cast<int>(c->rows.size()) && c->type != ControlType::Sheet &&
        c->type != ControlType::Option)
        c->selected = static_cast<int>(c->rows.size());
    d.touch();
    return true;
}

std::optional<Control> Window::control(std::string_view use) const { return m_->control(use); }

std::string Window::value(std::string_view use) const
{
    return readControl(*m_, use, [](const Control* c) { return c ? c->value : std::string(); });
}

void Window::setValue(std::string_view use, std::string value)
{
    auto& d = m_->impl();
    std::lock_guard lock(d.m);
    if (Control* c = named(d, use)) {
        c->value = std::move(value);
        // A value set by the procedure counts as committed at once, so the dirty mark of an
        // earlier edit is removed with it.
        if (c->type == ControlType::Entry || c->type == ControlType::DropList ||
            c->type == ControlType::Spin) {
            d.committed[c->use] = c->value;
            d.dirty.erase(c->use);
        }
        if (c->type == ControlType::DropList) {
            // The list stands on the item of that text, if there is one.
            c->selected = 0;
            for (std::size_t i = 0; i < c->rows.size(); ++i)
                if (!c->rows[i].cells.empty() && c->rows[i].cells[0] == c->value) {
                    c->selected = static_cast<int>(i) + 1;
                    break;
                }
        }
        d.touch();
    }
}

void Window::setCaption(std::string_view use, std::string caption)
{
    update(use, [&](Control& c) { c.caption = std::move(caption); });
}
void Window::enable(std::string_view use, bool on)
{
    update(use, [&](Control& c) { c.enabled = on; });
}
bool Window::enabled(std::string_view use) const
{
    return readControl(*m_, use, [](const Control* c) { return c && c->enabled; });
}
void Window::hide(std::string_view use, bool on)
{
    update(use, [&](Control& c) { c.hidden = on; });
}
bool Window::hidden(std::string_view use) const
{
    return readControl(*m_, use, [](const Control* c) { return c && c->hidden; });
}
void Window::setTip(std::string_view use, std::string tip)
{
    update(use, [&](Control& c) { c.tip = std::move(tip); });
}
void Window::setBold(std::string_view use, bool on)
{
    update(use, [&](Control& c) { c.bold = on; });
}
void Window::alert(std::string_view use, const KeyStroke& k)
{
    update(use, [&](Control& c) {
        // Setting the same key twice keeps one entry.
        if (std::find(c.alerts.begin(), c.alerts.end(), k) == c.alerts.end()) c.alerts.push_back(k);
    });
}
void Window::alert(const KeyStroke& k)
{
    auto& d = m_->impl();
    std::lock_guard lock(d.m);
    if (std::find(d.s.alerts.begin(), d.s.alerts.end(), k) == d.s.alerts.end()) d.s.alerts.push_back(k);
    d.touch();
}

// ---- rows ----

void Window::setRows(std::string_view use, std::vector<ListRow> rows)
{
    update(use, [&](Control& c) { c.rows = std::move(rows); });
}
void Window::addRow(std::string_view use, ListRow row, int before)
{
    // Rows count from 1. With 3 rows, before = 2 puts the new row between the first and second; 0
    // or 4 falls outside and appends.
    update(use, [&](Control& c) {
        int n = static_cast<int>(c.rows.size());
        if (before < 1 || before > n) {
            c.rows.push_back(std::move(row));
        } else {
            c.rows.insert(c.rows.begin() + (before - 1), std::move(row));
            // Rows from the insertion point on move down by one, so the selection moves too and
            // stays on the same row's content.
            if (c.selected >= before) ++c.selected;
        }
    });
}
void Window::setRow(std::string_view use, int row, ListRow value)
{
    update(use, [&](Control& c) {
        // A row number out of range changes nothing and is not reported.
        if (row >= 1 && row <= static_cast<int>(c.rows.size())) c.rows[row - 1] = std::move(value);
    });
}
void Window::removeRow(std::string_view use, int row)
{
    update(use, [&](Control& c) {
        if (row < 1 || row > static_cast<int>(c.rows.size())) return;
        c.rows.erase(c.rows.begin() + (row - 1));
        // A selection below the removed row moves up with its content. If the selected row itself
        // goes, the number stays and so falls on the row that followed; when it was the last,
        // update() pulls it back, for example from 3 to 2.
        if (c.selected > row) --c.selected;
    });
}
void Window::clearRows(std::string_view use)
{
    update(use, [&](Control& c) {
        c.rows.clear();
        c.selected = 0;
    });
}
int Window::rowCount(std::string_view use) const
{
    // The count is taken under the lock without copying the rows, which matters when it is asked
    // for repeatedly on a long list.
    return readControl(*m_, use, [](const Control* c) { return c ? static_cast<int>(c->rows.size()) : 0; });
}
std::optional<ListRow> Window::row(std::string_view use, int row) const
{
    return readControl(*m_, use, [row](const Control* c) -> std::optional<ListRow> {
        if (!c || row < 1 || row > static_cast<int>(c->rows.size())) return std::nullopt;
        return c->rows[row - 1];
    });
}
int Window::selected(std::string_view use) const
{
    return readControl(*m_, use, [](const Control* c) { return c ? c->selected : 0; });
}
void Window::setSelected(std::string_view use, int row)
{
    auto& d = m_->impl();
    std::lock_guard lock(d.m);
    Control* c = named(d, use);
    if (!c) return;
    // The upper bound depends on the type: tabs for a sheet, rows for lists. For an option it is
    // the given number itself, so choice 3 stays 3 although the control has no rows.
    int n = c->type == ControlType::Sheet ? static_cast<int>(c->tabs.size())
            : c->type == ControlType::Option ? row
                                             : static_cast<int>(c->rows.size());
    c->selected = std::clamp(row, 0, n);
    // Choosing an item of a drop list also sets its text, the reverse of what setValue() does, and
    // commits it. The clamp above keeps the index within the rows; selecting 0 leaves the text as
    // it was.
    if (c->type == ControlType::DropList && c->selected > 0) {
        auto& cells = c->rows[c->selected - 1].cells;
        c->value = cells.empty() ? std::string() : cells[0];
        d.committed[c->use] = c->value;
        d.dirty.erase(c->use);
    }
    d.touch();
}
int Window::visibleRows(std::string_view use) const
{
    return readControl(*m_, use, [](const Control* c) {
        return c ? detail::visibleRowsOf(*c) : 0;
    });
}
void Window::setThumb(std::string_view use, int position)
{
    update(use, [&](Control& c) { c.thumb = std::clamp(position, 0, 100); });
}
int Window::thumb(std::string_view use) const
{
    // A missing control answers -1, since 0 is a real thumb position.
    return readControl(*m_, use, [](const Control* c) { return c ? c->thumb : -1; });
}
int Window::caret(std::string_view use) const
{
    return readControl(*m_, use, [](const Control* c) {
        if (!c) return 0;
        // Places count from 1 in characters, not bytes, and the last place lies after the text: 4
        // for "abc". A stored 0 means the end, and a place left beyond a text that has since
        // become shorter is cut to the end.
        const int end = static_cast<int>(utf8::length(c->value)) + 1;
        return c->caret <= 0 ? end : std::min(c->caret, end);
    });
}
void Window::setCaret(std::string_view use, int place)
{
    update(use, [&](Control& c) {
        const int end = static_cast<int>(utf8::length(c.value)) + 1;
        // The end is stored as 0 so that the caret stays there when the text grows: place 4 in
        // "abc" is kept as 0 and reads as 6 once the value is "abcde". Places below 1 become 1.
        c.caret = place >= end ? 0 : std::max(place, 1);
    });
}
void Window::addToggle(std::string use, Rect at, std::string caption, std::string icon)
{
    // The name is copied here, not moved, because update() needs it to find the new button.
    addButton(use, at, std::move(caption), std::move(icon));
    update(use, [](Control& c) {
        c.toggle = true;
        c.value = "0";
    });
}
void Window::setPaged(std::string_view use, bool on)
{
    update(use, [&](Control& c) { c.paged = on; });
}
void Window::setIcons(std::string_view use, std::vector<std::string> icons)
{
    update(use, [&](Control& c) { c.icons = std::move(icons); });
}

// ---- window ----

#define WITH_STATE(body)                       \
    auto& d = m_->impl();                      \
    std::lock_guard lock(d.m);                 \
    body

// The macro declares d and the lock in the function's own scope, so the lock is held until the
// function returns; the getters below copy their result while still holding it.
void Window::setTitle(std::string title) { WITH_STATE(d.s.title = std::move(title); d.touch();) }
std::string Window::title() const { return m_->title(); }
std::string Window::help() const { WITH_STATE(return d.s.help;) }
void Window::setHelpFile(std::string file) { WITH_STATE(d.s.helpFile = std::move(file); d.touch();) }
std::string Window::helpFile() const { WITH_STATE(return d.s.helpFile;) }
void Window::setIcon(std::string icon) { WITH_STATE(d.s.icon = std::move(icon); d.touch();) }
Rect Window::position() const { WITH_STATE(return d.s.at;) }
void Window::setPosition(Rect at) { WITH_STATE(d.s.at = at; d.touch();) }
bool Window::maximized() const { WITH_STATE(return d.s.maximized;) }
bool Window::minimized() const { WITH_STATE(return d.s.minimized;) }
void Window::setMaximized(bool on) { WITH_STATE(d.s.maximized = on; d.touch();) }
void Window::setMinimized(bool on) { WITH_STATE(d.s.minimized = on; d.touch();) }
void Window::setMinSize(int w, int h)
{
    // Raising the minimum also widens a window that is now too small: a width of 200 with a
    // minimum of 300 becomes 300. Negative minimums count as 0.
    WITH_STATE(d.s.minWidth = std::max(0, w); d.s.minHeight = std::max(0, h);
               d.s.at.w = std::max(d.s.at.w, d.s.minWidth);
               d.s.at.h = std::max(d.s.at.h, d.s.minHeight); d.touch();)
}
void Window::setResizable(bool on) { WITH_STATE(d.s.resizable = on; d.touch();) }
void Window::setTimer(int hundredths)
{
    // The period is in hundredths of a second, so 150 gives 1500 ms, and the first tick is due one
    // full period from now. Zero or less stores 0, which accept() takes as no timer.
    WITH_STATE(d.timer = std::max(0, hundredths);
               d.nextTimer = std::chrono::steady_clock::now() + std::chrono::milliseconds(d.timer * 10);)
    d.ctx->cv.notify_all();  // an accept() already waiting takes the new period
}
std::string Window::focus() const { WITH_STATE(return d.s.focus;) }
void Window::select(std::string_view use)
{
    // The control must exist, but whether it can take the focus is not checked, unlike in
    // selectFirst().
    WITH_STATE(if (named(d, use)) { d.s.focus = std::string(use); d.touch(); })
}
bool Window::selectFirst()
{
    // With no control able to take the focus, the present focus is left alone and the answer is
    // false.
    WITH_STATE(const Control* c = d.firstFocusable(); if (!c) return false;
               d.s.focus = c->use; d.touch(); return true;)
}
int Window::thread() const { return m_->thread(); }
bool Window::isOpen() const { return m_->isOpen(); }

// ---- the accept loop ----

void Window::open()
{
    auto& d = m_->impl();
    {
        // The model's lock and the queue's are taken one after the other, never nested. accept()
        // takes the model's lock while holding the queue's, so nesting them the other way round
        // could deadlock.
        std::lock_guard lock(d.m);
        if (d.s.open) return;
        d.s.open = true;
        d.s.active = true;
        d.everOpened = true;
        // Left over from an earlier opening, a pending close would make the first accept() shut
        // the window again.
        d.closePending = d.keepOpen = false;
        d.drop.reset();  // a drag of an earlier opening is over
        // A focus chosen before opening with select() is respected; an empty one goes to the first
        // control that can take it.
        if (d.s.focus.empty()) {
            if (const Control* c = d.firstFocusable()) d.s.focus = c->use;
        }
        d.touch();
        d.published = d.s.version;
    }
    // The window beneath is looked up before this one is pushed, or the search would find this
    // window itself. The strong reference keeps it alive after the queue's lock is released;
    // entries whose model is gone are skipped.
    WindowRef below;
    {
        std::lock_guard lock(d.ctx->m);
        for (auto it = d.ctx->stack.rbegin(); it != d.ctx->stack.rend() && !below; ++it)
            below = it->lock();
        d.ctx->stack.push_back(m_);
    }
    if (below) {
        auto& b = below->impl();
        std::lock_guard lock(b.m);
        b.s.active = false;
        b.touch();
    }
    detail::registerOpen(m_);
    Event open;
    open.kind = EventKind::OpenWindow;
    Event focus;
    focus.kind = EventKind::GainFocus;
    // Opening comes first, also before events posted to the thread while it had no window.
    d.ctx->pushFront({open, focus}, m_->id());
    // No lock is held by this point, so the front end can read the models while it handles these
    // calls.
    frontend().windowOpened(m_);
    if (below) frontend().windowChanged(below);
    detail::bumpActivity();
}

void Window::close()
{
    auto& d = m_->impl();
    {
        std::lock_guard lock(d.m);
        // The destructor, accept() and the procedure may each call close(); after the first call
        // the others do nothing.
        if (!d.s.open) return;
        d.s.open = false;
        d.s.active = false;
        d.timer = 0;
        d.touch();
    }
    WindowRef top;
    {
        std::lock_guard lock(d.ctx->m);
        auto& st = d.ctx->stack;
        // The window is removed wherever it stands in the stack, since it need not be the top one,
        // and entries of vanished models are cleared along with it.
        st.erase(std::remove_if(st.begin(), st.end(),
                                [&](const std::weak_ptr<WindowModel>& w) {
                                    auto p = w.lock();
                                    return !p || p == m_;
                                }),
                 st.end());
        // Input queued for this window is void now.
        auto& q = d.ctx->queue;
        // Events queued for the thread, with window 0, stay: they go to whichever window is on top
        // when one next accepts.
        q.erase(std::remove_if(q.begin(), q.end(), [&](const ThreadContext::Queued& e) {
                    return e.window == m_->id();
                }),
                q.end());
        // Searched after the removal, so this is the window now on top of the thread, or null if
        // it was the last.
        for (auto it = st.rbegin(); it != st.rend() && !top; ++it) top = it->lock();
    }
    WindowRef next = detail::unregisterOpen(m_.get());
    frontend().windowClosed(m_);
    if (top) {
        {
            auto& t = top->impl();
            std::lock_guard lock(t.m);
            t.s.active = true;
            t.touch();
        }
        frontend().windowChanged(top);
    }
    // When the closed window had the system's focus, the window beneath it on this thread
    // takes it back (else the one focused before).
    if (next && top) next = top;
    // With next null, the system's focus stays where it is and no GainFocus is queued, although
    // the window beneath has already become its thread's active one above.
    if (next) {
        detail::setActive(next);
        Event e;
        e.kind = EventKind::GainFocus;
        next->impl().ctx->push(e, next->id());
        frontend().windowActivated(next);
    }
    detail::bumpActivity();
}

void Window::display() { detail::publish(m_); }

void Window::keepOpen()
{
    // Cancels a close in progress. It has to be called after accept() has returned CloseWindow and
    // before the next accept(); a call made earlier is wiped when the CloseWindow is handed out.
    std::lock_guard lock(m_->impl().m);
    m_->impl().keepOpen = true;
}

void Window::post(EventKind kind, std::string control)
{
    Event e;
    e.kind = kind;
    e.control = std::move(control);
    // The event is bound to this window's id, so it waits here even if another window of the
    // thread is on top, and close() discards it.
    m_->impl().ctx->push(std::move(e), m_->id());
}

void Window::post(int number)
{
    Event e;
    e.kind = EventKind::Posted;
    e.number = number;
    m_->impl().ctx->push(std::move(e), m_->id());
}

Event Window::accept()
{
    // Closes the window if a close is due, publishes changes, then returns a due drop, the first
    // fitting queued event or a timer tick, sleeping while there is none. An empty Event means
    // that the window is not open or has just been closed.
    auto& d = m_->impl();
    {
        std::unique_lock lock(d.m);
        if (!d.s.open) return {};
        // Closing takes two calls: one returns CloseWindow and sets closePending, giving the
        // procedure a chance to save or to call keepOpen(); the next one closes here, or carries
        // on if keepOpen() was called.
        if (d.closePending) {
            d.closePending = false;
            bool keep = d.keepOpen;
            d.keepOpen = false;
            if (!keep) {
                // close() takes this same lock, so it must be released first.
                lock.unlock();
                close();
                return {};
            }
        }
    }
    // What the procedure changed since its last accept() is published before it can wait, so the
    // user does not look at old state.
    display();
    // A drop follows directly on its Drag, ahead of anything already queued.
    if (auto drop = dropAfterDrag()) return *drop;
    auto& ctx = *d.ctx;
    std::unique_lock lock(ctx.m);
    bool watched = false;
    for (;;) {
        // Asked again on each pass, because the lock is given up while waiting and the stack may
        // have changed meanwhile.
        int top = ctx.topId();
        for (auto it = ctx.queue.begin(); it != ctx.queue.end(); ++it) {
            // Takes the oldest event meant for this window. Those addressed to other windows of
            // the thread stay queued in their order, and unaddressed ones are taken only by the
            // top window.
            if (it->window == m_->id() || (it->window == 0 && top == m_->id())) {
                Event e = std::move(it->event);
                ctx.queue.erase(it);
                // The procedure is about to work on the event, so the thread must no longer look
                // as if it were waiting for input.
                ctx.accepting = 0;
                lock.unlock();
                handOut(e);
                if (e.kind == EventKind::CloseWindow) {
                    std::lock_guard l(d.m);
                    d.closePending = true;
                    d.keepOpen = false;
                }
                detail::bumpActivity();
                return e;
            }
        }
        int timer;
        std::chrono::steady_clock::time_point due;
        {
            std::lock_guard l(d.m);
            timer = d.timer;
            due = d.nextTimer;
        }
        // Announced once when waiting begins, not on each wake-up, so those watching the activity
        // count are not stirred for nothing.
        if (ctx.accepting != m_->id()) {
            ctx.accepting = m_->id();
            detail::bumpActivity();
        }
        // The queue was searched first, so pending input goes before a tick. When timersDriven()
        // is true, the clock raises no ticks here.
        if (timer > 0 && !detail::timersDriven()) {
            if (ctx.cv.wait_until(lock, due) == std::cv_status::timeout) {
                bool fire = false;
                {
                    std::lock_guard l(d.m);
                    // setTimer() may have stopped or restarted the timer during the wait, so the
                    // due time is checked afresh; if it has moved, the loop waits again.
                    if (d.timer > 0 && std::chrono::steady_clock::now() >= d.nextTimer) {
                        // The next tick counts from now, not from the missed due time, so late
                        // ticks do not pile up: with a 1000 ms period, one handled at 1030 puts
                        // the next at 2030.
                        d.nextTimer = std::chrono::steady_clock::now() +
                                      std::chrono::milliseconds(d.timer * 10);
                        fire = true;
                    }
                }
                if (fire) {
                    ctx.accepting = 0;
                    lock.unlock();
                    Event e;
                    e.kind = EventKind::Timer;
                    detail::bumpActivity();
                    return e;
                }
            }
        } else if (!watched) {
            // The next input mostly comes at once (a key held, a script): it is watched for
            // a moment before the thread sleeps, then the queue and the timer looked at again.
            watched = true;
            // Read while the queue's lock is still held, so a push right after the unlock shows as
            // a change. Relaxed order is enough, since the counter moves under that lock.
            const std::uint64_t seen = ctx.queued.load(std::memory_order_relaxed);
            lock.unlock();
            detail::watch(ctx.queued, seen, std::chrono::steady_clock::now() + detail::kWatch);
            lock.lock();
        } else {
            // No condition is needed: after any wake-up, even a spurious one, the loop searches
            // the queue again.
            ctx.cv.wait(lock);
        }
    }
}

}  // namespace rt

// ---- look, drag and drop, drawing, places ----

namespace rt {

namespace {

// One place per thread, so procedures running side by side do not see each other's mouse.
thread_local Place lastMouse;

}  // namespace

Place mouse() { return lastMouse; }

void Window::setFont(std::string_view use, Font font)
{
    update(use, [&](Control& c) { c.font = std::move(font); });
}

void Window::setColour(std::string_view use, std::int32_t rgb)
{
    // Any negative number is stored as -1; otherwise the low 24 bits are kept, so 0x1FF0000
    // becomes 0xFF0000.
    update(use, [&](Control& c) { c.colour = rgb < 0 ? -1 : (rgb & 0xFFFFFF); });
}

void Window::hideTab(std::string_view sheet, int tab, bool hidden)
{
    update(sheet, [&](Control& c) {
        if (c.type != ControlType::Sheet || tab < 1 || tab > static_cast<int>(c.tabs.size())) return;
        auto& h = c.hiddenTabs;
        auto it = std::find(h.begin(), h.end(), tab);
        if (hidden && it == h.end()) h.push_back(tab);
        if (!hidden && it != h.end()) h.erase(it);
        std::sort(h.begin(), h.end());
        // Hiding the selected tab moves the selection to the first visible one: hiding tab 1 of 3
        // selects 2, and with all hidden it is 0. Showing a tab again leaves the selection alone.
        if (!hidden || c.selected != tab) return;
        c.selected = 0;
        for (int t = 1; t <= static_cast<int>(c.tabs.size()) && !c.selected; ++t)
            if (std::find(h.begin(), h.end(), t) == h.end()) c.selected = t;
    });
}

void Window::setDragId(std::string_view use, std::string id)
{
    update(use, [&](Control& c) { c.dragId = std::move(id); });
}

void Window::setDropIds(std::string_view use, std::vector<std::string> ids)
{
    update(use, [&](Control& c) { c.dropIds = std::move(ids); });
}

void Window::setDragText(std::string text)
{
    // Takes effect only between the Drag being handed out and the next accept(), which consumes
    // the drop; at other times the text is ignored.
    WITH_STATE(if (d.drop && d.drop->handed) d.drop->text = std::move(text);)
}

void Window::refuseDrag()
{
    WITH_STATE(if (d.drop && d.drop->handed) d.drop->refused = true;)
}

void Window::draw(const Drawing& drawing)
{
    // Drawing the same items again does not touch the model, so a procedure may redraw freely
    // without causing a change.
    WITH_STATE(if (d.s.drawing != drawing.items()) { d.s.drawing = drawing.items(); d.touch(); })
}

std::vector<DrawItem> Window::drawing() const { WITH_STATE(return d.s.drawing;) }

void Window::setOnTop(bool on) { WITH_STATE(d.s.onTop = on; d.touch();) }

// Every event handed to the procedure passes here: the mouse place is kept for rt::mouse(),
// and a Drag marks its drop as due.
void Window::handOut(const Event& e)
{
    // An event without a place leaves the last known one standing.
    if (e.place) lastMouse = *e.place;
    if (e.kind != EventKind::Drag) return;
    WITH_STATE(if (d.drop && d.drop->source == e.control) { d.drop->handed = true; d.drop->refused = false; })
}

std::optional<Event> Window::dropAfterDrag()
{
    std::optional<WindowModel::Impl::PendingDrop> p;
    {
        // The reset is needed because moving from an optional leaves it holding a moved-from
        // value; without it the same drop would be found again at the next accept().
        WITH_STATE(if (d.drop && d.drop->handed) { p = std::move(d.drop); d.drop.reset(); })
    }
    // A refused drop has already been taken out above, so it simply vanishes and accept() goes on
    // to the queue.
    if (!p || p->refused) return std::nullopt;
    Event e;
    e.kind = EventKind::Drop;
    // The event belongs to the target. Dragging row 3 of list A onto row 5 of list B gives control
    // B, row 5, number 3 and source A.
    e.control = p->target;
    e.row = p->targetRow;
    e.number = p->sourceRow;
    e.source = p->source;
    e.text = p->text;
    e.place = p->place;
    if (e.place) lastMouse = *e.place;
    detail::bumpActivity();
    return e;
}

}  // namespace rt

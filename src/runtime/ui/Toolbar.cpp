// The record toolbar's state, kept by each window that sets it (and by the frame for windows
// that set none), and its presses, which reach the active window of the system as Accepted
// events with the button's number (2012 as F1).
#include "runtime/ui/Toolbar.h"

#include "runtime/ui/Frontend.h"
#include "runtime/ui/Threads_p.h"
#include "runtime/ui/WindowModel_p.h"

#include <mutex>

namespace rt {

namespace {

std::mutex mtx;  // the frame's own state

ToolbarState blank()
{
    ToolbarState t;
    for (int i = 0; i < vcr::kCount; ++i) t.buttons[i].number = vcr::kFirst + i;
    return t;
}

ToolbarState& frameState()
{
    static ToolbarState* s = new ToolbarState(blank());
    return *s;
}

void set(ToolbarState& s, int number, bool on, std::string tip)
{
    auto& b = s.buttons[number - vcr::kFirst];
    b.enabled = on;
    b.tip = std::move(tip);
}

// The calling thread's top open window, null when it has none.
WindowRef ownWindow()
{
    auto ctx = detail::currentContext();
    std::lock_guard lock(ctx->m);
    for (auto it = ctx->stack.rbegin(); it != ctx->stack.rend(); ++it)
        if (auto w = it->lock()) return w;
    return nullptr;
}

// Reads a window's toolbar, or the frame's when it has set none, under its lock.
template <class F>
auto readOf(const WindowRef& w, F&& f)
{
    if (w) {
        auto& d = w->impl();
        std::lock_guard lock(d.m);
        if (d.toolbar) return f(*d.toolbar);
    }
    std::lock_guard lock(mtx);
    return f(frameState());
}

// Changes the toolbar the calling thread owns (its top window's, else the frame's) and
// tells the front end.
template <class F>
void change(F&& f)
{
    if (WindowRef w = ownWindow()) {
        auto& d = w->impl();
        std::lock_guard lock(d.m);
        if (!d.toolbar) d.toolbar = blank();
        f(*d.toolbar);
    } else {
        std::lock_guard lock(mtx);
        f(frameState());
    }
    frontend().toolbarChanged();
}

ToolbarState copy(const ToolbarState& t) { return t; }

}  // namespace

ToolbarState toolbar()
{
    if (WindowRef w = ownWindow()) return toolbarOf(*w);
    return shownToolbar();
}

ToolbarState shownToolbar() { return readOf(activeWindow(), copy); }

ToolbarState toolbarOf(const WindowModel& w)
{
    auto& d = w.impl();
    std::lock_guard lock(d.m);
    return d.toolbar ? *d.toolbar : blank();
}

void toolbarListMode(bool insert, bool change, bool del, bool select)
{
    rt::change([&](ToolbarState& s) {
        s.mode = ToolbarState::Mode::List;
        set(s, vcr::Insert, insert, "Insert a new Record");
        set(s, vcr::Change, change, "");
        set(s, vcr::Delete, del, "");
        set(s, vcr::Select, select, "");
        set(s, vcr::Last, true, "Go to the Last Page");
        set(s, vcr::First, true, "Go to the First Page");
        set(s, vcr::PageDown, true, "Go to the Next Page");
        set(s, vcr::PageUp, true, "Go to the Prior Page");
        set(s, vcr::Next, true, "Go to the Next Record");
        set(s, vcr::Prior, true, "Go to the Prior Record");
        set(s, vcr::Locate, true, "");
        set(s, vcr::Ditto, false, "");
        set(s, vcr::Help, true, "");
    });
}

void toolbarFormMode(int request)
{
    change([&](ToolbarState& s) {
        s.mode = ToolbarState::Mode::Form;
        for (int n = vcr::Insert; n <= vcr::Help; ++n) set(s, n, false, "");
        set(s, vcr::Ditto, true, "");
        set(s, vcr::Help, true, "");
        if (request == 1) {
            set(s, vcr::Insert, true, "Save record and add another");
            set(s, vcr::Next, true, "Save record and add another");
        } else if (request == 2) {
            set(s, vcr::Insert, true, "Save this record and add a new one");
            set(s, vcr::Last, true, "Save changes and go to last record");
            set(s, vcr::First, true, "Save changes and go to first record");
            set(s, vcr::PageDown, true, "Save changes and page down to record");
            set(s, vcr::PageUp, true, "Save changes and page up to record");
            set(s, vcr::Next, true, "Save changes and go to next record");
            set(s, vcr::Prior, true, "Save changes and go to previous record");
        }
    });
}

void toolbarTreeMode()
{
    change([&](ToolbarState& s) {
        s.mode = ToolbarState::Mode::List;
        for (int n = vcr::Insert; n <= vcr::Help; ++n) set(s, n, false, "");
        set(s, vcr::Last, true, "Go to next parent record");
        set(s, vcr::First, true, "Go to parent record");
        set(s, vcr::PageDown, true, "Go to next similar record");
        set(s, vcr::PageUp, true, "Go to previous similar record");
        set(s, vcr::Next, true, "Go to next record");
        set(s, vcr::Prior, true, "Go to previous record");
        set(s, vcr::Help, true, "");
    });
}

void toolbarEnable(int number, bool on)
{
    if (number < vcr::kFirst || number >= vcr::kFirst + vcr::kCount) return;
    change([&](ToolbarState& s) { s.buttons[number - vcr::kFirst].enabled = on; });
}

bool toolbarPress(int number)
{
    if (number < vcr::kFirst || number >= vcr::kFirst + vcr::kCount) return false;
    WindowRef w = activeWindow();
    // The window the press goes to is the one whose buttons are shown.
    bool on = readOf(w, [&](const ToolbarState& t) { return t.button(number).enabled; });
    if (!on || !w || !w->isOpen()) return false;
    if (number == vcr::Help) return w->userKey(keys::F1);
    Event e;
    e.kind = EventKind::Accepted;
    e.number = number;
    w->impl().ctx->push(std::move(e), w->id());
    return true;
}

}  // namespace rt

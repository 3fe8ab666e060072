// The record toolbar's state (one per process) and its presses, which reach the active
// window of the system as Accepted events with the button's number (2012 as F1).
#include "runtime/ui/Toolbar.h"

#include "runtime/ui/Frontend.h"
#include "runtime/ui/Threads_p.h"
#include "runtime/ui/WindowModel_p.h"

#include <mutex>

namespace rt {

namespace {

std::mutex mtx;

ToolbarState& state()
{
    static ToolbarState* s = [] {
        auto* t = new ToolbarState;
        for (int i = 0; i < vcr::kCount; ++i) t->buttons[i].number = vcr::kFirst + i;
        return t;
    }();
    return *s;
}

void set(ToolbarState& s, int number, bool on, std::string tip)
{
    auto& b = s.buttons[number - vcr::kFirst];
    b.enabled = on;
    b.tip = std::move(tip);
}

}  // namespace

ToolbarState toolbar()
{
    std::lock_guard lock(mtx);
    return state();
}

void toolbarListMode(bool insert, bool change, bool del, bool select)
{
    {
        std::lock_guard lock(mtx);
        auto& s = state();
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
    }
    frontend().toolbarChanged();
}

void toolbarFormMode(int request)
{
    {
        std::lock_guard lock(mtx);
        auto& s = state();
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
    }
    frontend().toolbarChanged();
}

void toolbarEnable(int number, bool on)
{
    if (number < vcr::kFirst || number >= vcr::kFirst + vcr::kCount) return;
    {
        std::lock_guard lock(mtx);
        state().buttons[number - vcr::kFirst].enabled = on;
    }
    frontend().toolbarChanged();
}

bool toolbarPress(int number)
{
    if (number < vcr::kFirst || number >= vcr::kFirst + vcr::kCount) return false;
    {
        std::lock_guard lock(mtx);
        if (!state().buttons[number - vcr::kFirst].enabled) return false;
    }
    WindowRef w = activeWindow();
    if (!w || !w->isOpen()) return false;
    if (number == vcr::Help) return w->userKey(keys::F1);
    Event e;
    e.kind = EventKind::Accepted;
    e.number = number;
    w->impl().ctx->push(std::move(e), w->id());
    return true;
}

}  // namespace rt

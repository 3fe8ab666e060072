// The window model's reading side, its process-wide registries (open windows, the system's
// focus) and the delivery of events that user input caused.
#include "runtime/ui/Frontend.h"
#include "runtime/ui/WindowModel_p.h"

#include <algorithm>
#include <atomic>

namespace rt {

namespace {

// Weak references keep the registries from holding a window alive, so readers must expect expired
// entries.
struct Desk {
    std::mutex m;
    std::vector<std::weak_ptr<WindowModel>> open;   // in opening order
    std::vector<std::weak_ptr<WindowModel>> focus;  // least to most recently focused
};

Desk& desk()
{
    // Allocated and not deleted, so the registries stay usable while static objects are destroyed
    // at exit.
    static Desk* d = new Desk;
    return *d;
}

// Removes expired entries and, if given, the window drop. With the default null only expired ones
// go.
void prune(std::vector<std::weak_ptr<WindowModel>>& v, const WindowModel* drop = nullptr)
{
    v.erase(std::remove_if(v.begin(), v.end(),
                           [&](const std::weak_ptr<WindowModel>& w) {
                               auto p = w.lock();
                               return !p || p.get() == drop;
                           }),
            v.end());
}

}  // namespace

// The pointer leads into the state's own list: use it only under the lock and while the list is
// unchanged.
Control* WindowModel::Impl::find(std::string_view use)
{
    for (auto& c : s.controls)
        if (c.use == use) return &c;
    return nullptr;
}

const Control* WindowModel::Impl::find(std::string_view use) const
{
    for (auto& c : s.controls)
        if (c.use == use) return &c;
    return nullptr;
}

// Looks one level up only. Tab 0 means the control belongs to no single tab; with tab 2 it is
// usable only while its sheet shows tab 2.
bool WindowModel::Impl::usable(const Control& c) const
{
    if (!c.enabled || c.hidden) return false;
    if (!c.parent.empty()) {
        const Control* p = find(c.parent);
        if (p && (!p->enabled || p->hidden)) return false;
        if (p && p->type == ControlType::Sheet && c.tab != 0 && c.tab != p->selected) return false;
    }
    return true;
}

const Control* WindowModel::Impl::firstFocusable() const
{
    for (const Control& c : s.controls)
        if (takesFocus(c.type) && usable(c)) return &c;
    return nullptr;
}

WindowModel::WindowModel(std::string title, Rect at, std::string help) : d(std::make_unique<Impl>())
{
    d->s.id = detail::newWindowId();
    d->s.title = std::move(title);
    d->s.at = at;
    d->s.help = std::move(help);
    // Ties the window to the current context; deliver() queues its events there, whichever thread
    // calls.
    d->ctx = detail::currentContext();
    d->s.thread = d->ctx->number;
}

WindowModel::~WindowModel() = default;

WindowState WindowModel::snapshot() const
{
    std::lock_guard lock(d->m);
    WindowState s = d->s;
    // Fills in the effective row counts in the copy only, leaving the model's stored ones
    // untouched.
    for (auto& c : s.controls)
        c.visibleRows = detail::visibleRowsOf(c);
    return s;
}

std::optional<Control> WindowModel::control(std::string_view use) const
{
    std::lock_guard lock(d->m);
    if (auto* c = d->find(use)) {
        Control copy = *c;
        copy.visibleRows = detail::visibleRowsOf(copy);
        return copy;
    }
    return std::nullopt;
}

bool WindowModel::has(std::string_view use) const
{
    std::lock_guard lock(d->m);
    return d->find(use) != nullptr;
}

// Read without the lock, so idle() and deliver() need not take the model's lock for it.
int WindowModel::id() const { return d->s.id; }
int WindowModel::thread() const { return d->s.thread; }

std::string WindowModel::title() const
{
    std::lock_guard lock(d->m);
    return d->s.title;
}

std::uint64_t WindowModel::version() const
{
    std::lock_guard lock(d->m);
    return d->s.version;
}

bool WindowModel::isOpen() const
{
    std::lock_guard lock(d->m);
    return d->s.open;
}

bool WindowModel::isActive() const
{
    std::lock_guard lock(d->m);
    return d->s.open && d->s.active;
}

bool WindowModel::idle() const
{
    std::lock_guard lock(d->ctx->m);
    // An ended thread counts as idle, or a waiter would never see it settle.
    if (d->ctx->ended) return true;
    return d->ctx->accepting == id() && !d->ctx->deliverable(id());
}

namespace detail {

int newWindowId()
{
    // Counts up before use, so the first id is 1.
    static std::atomic<int> next{0};
    return ++next;
}

bool timersDriven() { return frontend().drivesTimers(); }

int defaultVisibleRows(const Control& c)
{
    if (c.type != ControlType::List && c.type != ControlType::Tree &&
        c.type != ControlType::DropList)
        return 0;
    if (c.type == ControlType::DropList) return 8;
    // A height of 100 gives (100 - 10) / 10 = 9 rows; small heights still give 1.
    return std::max(1, (c.at.h - 10) / 10);
}

bool alerted(const WindowState& s, const Control* c, const KeyStroke& k)
{
    auto has = [&](const std::vector<KeyStroke>& v) {
        return std::find(v.begin(), v.end(), k) != v.end();
    };
    return (c && has(c->alerts)) || has(s.alerts);
}

// The new window goes to the end of both lists, and so becomes the focused one. The frontend is
// told after the lock is released, here and below.
void registerOpen(const WindowRef& w)
{
    {
        auto& dk = desk();
        std::lock_guard lock(dk.m);
        prune(dk.open);
        prune(dk.focus, w.get());
        dk.open.push_back(w);
        dk.focus.push_back(w);
    }
    frontend().toolbarChanged();
}

WindowRef unregisterOpen(const WindowModel* w)
{
    bool wasActive;
    WindowRef next;
    {
        auto& dk = desk();
        std::lock_guard lock(dk.m);
        // Must be read before pruning, which removes the window from the end of the list.
        wasActive = !dk.focus.empty() && dk.focus.back().lock().get() == w;
        prune(dk.open, w);
        prune(dk.focus, w);
        // The next window is offered only if the closed one had the focus; otherwise the result is
        // null.
        if (wasActive && !dk.focus.empty()) next = dk.focus.back().lock();
    }
    if (wasActive) frontend().toolbarChanged();
    return next;
}

bool setActive(const WindowRef& w)
{
    {
        auto& dk = desk();
        std::lock_guard lock(dk.m);
        // Expired entries go first, so the last one is the window that really has the focus.
        prune(dk.focus);
        if (!dk.focus.empty() && dk.focus.back().lock() == w) return false;
        prune(dk.focus, w.get());
        dk.focus.push_back(w);
    }
    frontend().toolbarChanged();
    return true;
}

// Beeps and help go out at once, while events are moved into the owning thread's queue in the
// order they were caused. Callers must have released the model's lock.
void deliver(WindowModel& w, Effects&& fx)
{
    for (int i = 0; i < fx.beeps; ++i) frontend().beep();
    if (fx.helpAsked) frontend().help(fx.help);
    for (auto& e : fx.events) w.impl().ctx->push(std::move(e), w.id());
    bumpActivity();
}

void publish(const WindowRef& w)
{
    auto& d = w->impl();
    bool changed;
    {
        std::lock_guard lock(d.m);
        // Compared and recorded under one lock, so two callers can't announce the same version
        // twice.
        changed = d.s.open && d.published != d.s.version;
        d.published = d.s.version;
    }
    if (changed) frontend().windowChanged(w);
}

}  // namespace detail

WindowRef activeWindow()
{
    auto& dk = desk();
    std::lock_guard lock(dk.m);
    prune(dk.focus);
    return dk.focus.empty() ? nullptr : dk.focus.back().lock();
}

std::vector<WindowRef> openWindows()
{
    auto& dk = desk();
    std::lock_guard lock(dk.m);
    prune(dk.open);
    std::vector<WindowRef> out;
    for (auto& w : dk.open)
        if (auto p = w.lock()) out.push_back(p);
    return out;
}

}  // namespace rt

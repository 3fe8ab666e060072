// Inside the window model: its state under one lock, the bookkeeping of entries, the close
// protocol and the timer, and the process-wide lists of open windows and of the focus.
#pragma once

#include "runtime/ui/Threads_p.h"
#include "runtime/ui/Toolbar.h"
#include "runtime/ui/Window.h"

#include <chrono>
#include <set>
#include <map>

namespace rt {

struct WindowModel::Impl {
    mutable std::mutex m;
    WindowState s;
    std::shared_ptr<ThreadContext> ctx;
    std::map<std::string, std::string, std::less<>> committed;  // entry text last accepted
    std::set<std::string, std::less<>> dirty;                   // typed since then
    bool closePending = false;   // a CloseWindow was handed out by accept()
    bool keepOpen = false;
    bool everOpened = false;
    int timer = 0;               // hundredths of a second, 0 none
    std::chrono::steady_clock::time_point nextTimer;
    std::uint64_t published = 0;
    std::optional<ToolbarState> toolbar;  // the record toolbar it set; none: the frame's own

    // A drag whose Drag event the procedure is handling: its Drop follows at the next
    // accept() unless refused.
    struct PendingDrop {
        bool handed = false;   // the Drag event has been handed out
        bool refused = false;
        std::string source, target, text;
        int sourceRow = 0, targetRow = 0;
        std::optional<Place> place;
    };
    std::optional<PendingDrop> drop;

    Control* find(std::string_view use);
    const Control* find(std::string_view use) const;
    void touch() { ++s.version; }
    // Whether a control takes user input now: present, enabled, shown, on the shown tab.
    bool usable(const Control& c) const;
    // The first control that takes the focus now (nullptr: none).
    const Control* firstFocusable() const;
};

// Events and effects collected under the model's lock, delivered after it is released.
struct Effects {
    std::vector<Event> events;
    int beeps = 0;
    bool helpAsked = false;
    std::string help;  // the help keyword to show
    bool any() const { return !events.empty() || beeps || helpAsked; }
};

namespace detail {

// These three tell the front end when the active window, and so the toolbar shown, changes.
void registerOpen(const WindowRef& w);        // at open(): open list, system focus
WindowRef unregisterOpen(const WindowModel* w);  // at close(): the window that gets the focus
// Makes w the active window of the system; true when it was not already.
bool setActive(const WindowRef& w);
void deliver(WindowModel& w, Effects&& fx);
// Tells the front end of the window's changes since it was last told (nothing when none).
void publish(const WindowRef& w);
int newWindowId();
bool alerted(const WindowState& s, const Control* c, const KeyStroke& k);
int defaultVisibleRows(const Control& c);
// Whether the front end fires timers itself (the driver's ticks), not the clock.
bool timersDriven();
// The rows a list shows: the front end's count, or the default while it has reported none.
inline int visibleRowsOf(const Control& c) { return c.visibleRows > 0 ? c.visibleRows : defaultVisibleRows(c); }

}  // namespace detail
}  // namespace rt

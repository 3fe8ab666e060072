// Window events: what the accept loop hands a procedure. An event names its kind, the
// control it concerns (its use name, "" for the window), the key that caused it, the row
// and column of a list, and the number of a posted or toolbar event.
#pragma once

#include "runtime/ui/Keys.h"

#include <optional>
#include <string>
#include <string_view>

namespace rt {

enum class EventKind {
    None,
    Accepted,      // a button pressed, an entry left with a changed value, a check toggled,
                   // a radio chosen, a drop-list item chosen, Enter on a list; also a record
                   // toolbar button (control "", number 2000..2012)
    NewSelection,  // a list's highlighted row or a sheet's tab changed (row = the new one)
    AlertKey,      // an alerted key stroke (key), on the focused control (control)
    GainFocus,     // the window became the active window of the system
    OpenWindow,    // the first event after open()
    CloseWindow,   // the user, a post or the procedure asks the window to close
    Resize,        // the user resized the window (its size is already in the model)
    Timer,         // the window's timer elapsed
    Posted,        // a numbered event posted to the thread (number; 0x400 and above)
    // Scrolling of a paged list: the procedure reads the rows itself.
    ScrollUp, ScrollDown,  // one row past the top or bottom of the page
    PageUp, PageDown,      // PgUp, PgDn
    ScrollTop, ScrollBottom,  // Ctrl+Home/Ctrl+End (Home/End on a list)
    ScrollDrag,            // the thumb dragged to `number` (0..100)
    Expanded, Contracted,  // a tree row opened or closed (row)
    Drop,                  // a drag released over this control (row: its row; place; source,
                           // number = the source's row; text = what the drag carries)
    HeaderClick,           // a click on a list's column header (column)
    DragStart,             // a drag begins on this control (row, or place for a region)
    Drag,                  // the drag is released over a target that takes it (target): the
                           // procedure sets the text it carries or refuses (Window::setDragText)
    Click,                 // a press on no control (place)
};

// Where the mouse was: window units (x, y, from the window's top left) and screen pixels.
struct Place {
    int x = 0, y = 0;
    int screenX = 0, screenY = 0;
    bool operator==(const Place&) const = default;
};

struct Event {
    EventKind kind = EventKind::None;
    std::string control;  // use name, e.g. "?LIST1"; "" for window events
    KeyStroke key;        // the stroke behind AlertKey (and the mouse key behind list events)
    int row = 0;          // 1-based list row or tab number; 0 for none
    int column = 0;       // 1-based list column of a click; 0 for none
    int number = 0;       // posted event number, toolbar button number, thumb, drag source row
    // Mouse and drag details: the place of a region press, a click on no control, a drag's
    // start or release; the other end of a drag (target in Drag, source in Drop) and the
    // text a drop carries.
    std::optional<Place> place{};
    std::string source{}, target{};
    std::string text{};

    // False only for the empty event that accept() returns once the window is closed.
    explicit operator bool() const { return kind != EventKind::None; }
    bool is(EventKind k, std::string_view use = {}) const
    {
        return kind == k && (use.empty() || control == use);
    }
};

// The user events of this system.
inline constexpr int kUserEvent = 0x400;      // the notification: hand-overs between windows
inline constexpr int kRetargetEvent = 0xFFF;  // the access-rights editor's new object

std::string eventName(EventKind k);

// The place of the last event with one that this thread's accept loop handed out.
Place mouse();

}  // namespace rt

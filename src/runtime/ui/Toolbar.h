// The host frame's record toolbar: buttons 2000..2012 with their tips and enabled states.
// A browse sets list mode when its window opens, a form sets form mode; a press sends
// Accepted (control "", number = the button) to the active window of the system.
// The state belongs to the window that set it: the frame shows the active window's, so a
// book working in the background never changes the buttons of the one in front, and a
// window that gains the focus brings its own buttons back.
#pragma once

#include <array>
#include <string>

namespace rt {

namespace vcr {
enum : int {
    Insert = 2000, Change = 2001, Delete = 2002, Select = 2003,
    Last = 2004, First = 2005, PageDown = 2006, PageUp = 2007,
    Next = 2008, Prior = 2009, Locate = 2010, Ditto = 2011, Help = 2012,
};
inline constexpr int kFirst = 2000;
inline constexpr int kCount = 13;
}  // namespace vcr

struct ToolbarButton {
    int number = 0;
    bool enabled = false;
    std::string tip;
};

struct ToolbarState {
    enum class Mode { None, List, Form } mode = Mode::None;
    std::array<ToolbarButton, vcr::kCount> buttons{};  // buttons[i].number == 2000 + i
    const ToolbarButton& button(int number) const { return buttons.at(number - vcr::kFirst); }
};

class WindowModel;

// These are safe from any thread. The setters change the toolbar of the calling thread's
// top open window (the browse or form it is running); on a thread without a window they
// change the frame's own, which shows while the active window has set none. Each change,
// and each change of the active window, is told to the front end (Frontend::toolbarChanged).
//
// The toolbar as the caller sees it: on a thread with an open window, its top window's;
// elsewhere (the front end, a test playing the user) the one shown.
ToolbarState toolbar();
// The one the frame shows: the active window's, or the frame's own when it has set none.
ToolbarState shownToolbar();
// A window's own (mode None, all disabled, until it sets one).
ToolbarState toolbarOf(const WindowModel& w);
// List mode: 2004..2010 enabled, 2011 disabled, 2000..2003 as the browse's own insert,
// change, delete and select buttons, 2012 (help) enabled.
void toolbarListMode(bool insert, bool change, bool del, bool select);
// Form mode for request 1 insert, 2 change, 3 delete: everything disabled but 2011 (ditto),
// then for an insert 2000 and 2008, for a change 2000 and 2004..2009; help stays enabled.
void toolbarFormMode(int request);
// Tree mode (a window showing a tree): 2004..2009 walk the tree with their tips, 2012 is
// help, the rest disabled. Shown as list mode.
void toolbarTreeMode();
// Enables or disables one button without changing the mode.
void toolbarEnable(int number, bool on);
// The user pressed a button: Accepted to the active window when the button is enabled in
// the toolbar shown. False when it is disabled or no window is active.
bool toolbarPress(int number);

}  // namespace rt

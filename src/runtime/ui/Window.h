// The window model. A procedure thread owns its windows (rt::Window); the model
// (rt::WindowModel) keeps ALL their state: title, position, controls, values, rows,
// selection, focus, thumb. Front ends only draw a snapshot of it and feed user input back
// through the user*() methods, which do the bookkeeping and queue events for the owning
// thread. Every method is safe from any thread; accept() belongs to the owning thread.
//
// @code
//   rt::Window win("Справочник ресурсов", {0, 0, 260, 180}, "~RESURSES");
//   win.addList("?LIST1", {4, 4, 200, 150}, {{"Наименование", 111, true, true}});
//   win.addButton("?Insert", {210, 4, 40, 14}, "", "insert");
//   win.alert("?LIST1", rt::keys::Insert);
//   win.open();                        // queues OpenWindow, then GainFocus
//   while (auto e = win.accept()) {    // blocks on the thread's queue
//       if (e.is(rt::EventKind::Accepted, "?Insert")) ...
//   }                                  // empty event: the window has closed
// @endcode
#pragma once

#include "runtime/ui/Control.h"
#include "runtime/ui/Drawing.h"
#include "runtime/ui/Event.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class ThreadContext;

// Everything a front end draws, copied under the model's lock.
struct WindowState {
    int id = 0;          // process-wide window number
    int thread = 0;      // the owning thread's number
    std::string title;
    std::string help;    // help keyword, "~RESURSES"
    // The help file the keyword is looked up in ("TIPDSE.HLP"); "" the application's. F1
    // then asks the front end for help on the file, a blank and the keyword.
    std::string helpFile;
    std::string icon;
    Rect at;             // dialog units; x, y relative to the desktop
    int minWidth = 0, minHeight = 0;  // 0: no minimum
    bool resizable = true;
    bool maximized = false, minimized = false;
    std::vector<Control> controls;  // in the order they were added (the tab order)
    std::vector<KeyStroke> alerts;  // strokes alerted for the whole window
    std::string focus;              // use of the focused control, "" none
    bool open = false;
    bool active = false;   // the top window of its thread: the only one that takes input
    std::uint64_t version = 0;  // grows with every change
    // The drawing layer under the controls (Drawing.h), replaced whole by Window::draw;
    // the window stays above the others of the application.
    std::vector<DrawItem> drawing;
    bool onTop = false;
};

// A window that gives no position of its own and no title (a wait window) is shown
// centred on the screen, or in the frame's area.
inline bool centred(const WindowState& s) { return s.at.x == 0 && s.at.y == 0 && s.title.empty(); }

// One end of a drag: a control's row (lists, trees), a place in the window (units; a
// region's place, or with no control the control under it), or nowhere (all empty).
struct DragPoint {
    std::string use;
    int row = 0;
    std::optional<Place> place{};
};

class WindowModel : public std::enable_shared_from_this<WindowModel> {
public:
    WindowModel(std::string title, Rect at, std::string help);
    ~WindowModel();
    WindowModel(const WindowModel&) = delete;
    WindowModel& operator=(const WindowModel&) = delete;

    // ---- Reading (any thread) ----
    WindowState snapshot() const;
    std::optional<Control> control(std::string_view use) const;
    bool has(std::string_view use) const;  // without copying the control
    int id() const;
    int thread() const;
    std::string title() const;
    std::uint64_t version() const;
    bool isOpen() const;
    bool isActive() const;
    // The owning thread waits in accept() and no event is queued for the window: all
    // input given so far has been handled.
    bool idle() const;

    // ---- User input from a front end (any thread) ----
    // Each returns false, changing nothing, when the window is closed or not active, or the
    // control is missing, disabled or hidden (a refusal a front end may beep for).
    // The window gets the system's focus (GainFocus when it did not have it); a window
    // covered by a later one of its thread passes it to that one.
    bool userActivate();
    bool userFocus(std::string_view use);      // the focus to a control
    // A key stroke to the focused control. A stroke alerted by that control or by the
    // window sends AlertKey (row = a list's highlighted row). Otherwise: Esc sends
    // CloseWindow; F1 shows the window's help; Tab/Shift+Tab move the focus (leaving an
    // entry as userCommit does); on a list Up/Down move the highlight (NewSelection),
    // PgUp/PgDn by visibleRows, Home/End to the ends, Enter sends Accepted; a paged list
    // sends ScrollUp/ScrollDown past its first/last row and PageUp/PageDown/ScrollTop/
    // ScrollBottom for the page and end keys, leaving the highlight to the procedure; a tree
    // opens and closes rows with Right/Left. On an entry characters are typed (as userType),
    // Backspace removes the last one, Enter leaves it (Accepted even when unchanged). A
    // button takes Enter and Space, a check Space; a drop list moves with Up/Down/Home/End.
    // A spin box is typed into as an entry; Up/Down step its number within its range
    // (a text that is no number starts from the range's low end) and send NewSelection.
    // A front end turns its scroll bar's arrows and pages into these keys on the list.
    bool userKey(const KeyStroke& k);
    // Types text into an entry (or editable drop list) at its end, one character at a
    // time: a character its picture refuses beeps and is left out. Returns the number of
    // characters refused, -1 when the control takes no input.
    int userType(std::string_view use, std::string_view text);
    bool userClear(std::string_view use);      // empties an entry's text
    // Replaces an entry's text at once (an edit box's new content): as userClear, then
    // userType of `text`, under one lock. Returns the characters refused, -1 as userType.
    int userSetText(std::string_view use, std::string_view text);
    // Leaves an entry (Tab, Enter, a click elsewhere): a text its picture does not take
    // beeps and keeps the focus (false); otherwise Accepted when the text changed.
    bool userCommit(std::string_view use);
    bool userPress(std::string_view use);      // button, region; check toggles; radio chosen
    // A click on a list row: MouseLeft selects it (NewSelection when it changed) and, when
    // alerted, sends AlertKey with the column clicked; MouseLeft2 selects it and sends
    // AlertKey (when alerted) or Accepted, MouseRight selects it and sends AlertKey when
    // alerted. A MouseLeft with Ctrl or Shift that the list alerts leaves the highlight and
    // sends AlertKey with the row clicked.
    bool userClickRow(std::string_view use, int row, KeyStroke mouse = keys::MouseLeft,
                      int column = 0);
    // A click on a list's column header (1-based): HeaderClick with the column.
    bool userClickHeader(std::string_view use, int column);
    bool userChoose(std::string_view use, int row);  // drop-list item: value, Accepted
    bool userTab(std::string_view sheet, int tab);   // NewSelection on the sheet
    bool userDragThumb(std::string_view use, int position);  // ScrollDrag, number = 0..100
    bool userExpand(std::string_view use, int row, bool open);
    // A drag from a source's row or place released at a target (DragPoint). The source must
    // be a usable list, tree or region with a drag id (an image or text over a region stands
    // for the region); a list's row becomes its highlighted row. DragStart goes to the
    // source; when the target takes the drag id (its drop ids), Drag goes to the source
    // and, once the procedure has handled it, Drop to the target with the text the source
    // set (the drag id unless it set another; nothing when it refused). Released anywhere
    // else: DragStart only.
    bool userDrag(const DragPoint& from, const DragPoint& to);
    // A press on a region at a place: Accepted with the place (rt::mouse()).
    bool userPressAt(std::string_view use, const Place& at);
    // A press on no control: Click with the place.
    bool userClickAt(const Place& at);
    // A left click into a multi-line text that puts the caret at `caret` (1-based, kept
    // within the text): the focus goes there, and AlertKey MouseLeft when the text alerts it.
    bool userClickText(std::string_view use, int caret);
    // The caret of a multi-line text moved by the keyboard or an edit (no event).
    bool userMoveCaret(std::string_view use, int caret);
    // The control under a place in window units: the last added that holds it and is shown,
    // frames (sheet, panel, option) only where nothing else is; an image, prompt or text
    // lying over a region gives the region. "" none.
    std::string controlAt(int x, int y) const;
    // The window's timer period (hundredths of a second, 0 none) and one firing of it, for a
    // front end that drives timers itself (Frontend::drivesTimers): Timer queued; false
    // when the window has no timer.
    int timer() const;
    bool userTick();
    bool userMove(int x, int y);
    bool userResize(int w, int h);  // kept at least the minimum size; Resize
    bool userClose();               // the frame's close button: CloseWindow
    // The layout's report of how many rows a list shows (no event).
    void reportVisibleRows(std::string_view use, int rows);

    // Inside the runtime only.
    struct Impl;
    Impl& impl() const { return *d; }

private:
    friend class Window;
    std::unique_ptr<Impl> d;
};

using WindowRef = std::shared_ptr<WindowModel>;

// The procedure's handle on its window. Not copyable; closing happens at the latest in the
// destructor. open(), accept() and close() run on the owning (creating) thread.
class Window {
public:
    explicit Window(std::string title, Rect at = {}, std::string help = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // ---- Controls: added before or after open(), looked up by use name ----
    void add(Control c);
    void addPrompt(std::string use, Rect at, std::string caption);
    void addEntry(std::string use, Rect at, std::string picture = {});
    void addText(std::string use, Rect at, bool readOnly = true);
    void addButton(std::string use, Rect at, std::string caption, std::string icon = {});
    void addCheck(std::string use, Rect at, std::string caption);
    void addOption(std::string use, Rect at, std::string caption = {});
    void addRadio(std::string use, Rect at, std::string caption, std::string option);
    void addList(std::string use, Rect at, std::vector<Column> columns);
    void addDropList(std::string use, Rect at, std::string picture = {}, bool editable = false);
    void addSpin(std::string use, Rect at, double low, double high, double step = 1,
                 std::string picture = {});
    void addTree(std::string use, Rect at, std::vector<Column> columns);
    void addSheet(std::string use, Rect at, std::vector<std::string> tabs);
    void addPanel(std::string use, Rect at);
    void addImage(std::string use, Rect at, std::string path = {});
    void addProgress(std::string use, Rect at);
    void addRegion(std::string use, Rect at);
    // has() and control() are the quiet questions for a control that may be missing; every
    // other call by use name reports a name the window does not have (runtime/core/
    // UnknownName.h): in the tests and debug builds rt::UnknownName names it and the window's
    // title, and stops the program when it reaches a procedure thread's edge; else it is
    // logged once, reads give empty or 0 and writes do nothing.
    bool has(std::string_view use) const;
    // Any change to one control under the model's lock (the change must not call back into
    // the window); false when there is no such control.
    bool update(std::string_view use, const std::function<void(Control&)>& change);
    std::optional<Control> control(std::string_view use) const;

    // Takes a control out of the window, open or not (a front end drops its widget); the
    // focus it had goes to no control. Quiet: false when there is no such control.
    bool remove(std::string_view use);

    // Common properties by use name.
    std::string value(std::string_view use) const;
    void setValue(std::string_view use, std::string value);
    void setCaption(std::string_view use, std::string caption);
    void enable(std::string_view use, bool on = true);
    void disable(std::string_view use) { enable(use, false); }
    bool enabled(std::string_view use) const;
    void hide(std::string_view use, bool on = true);
    void unhide(std::string_view use) { hide(use, false); }
    bool hidden(std::string_view use) const;
    void setTip(std::string_view use, std::string tip);
    void setBold(std::string_view use, bool on = true);
    void alert(std::string_view use, const KeyStroke& k);  // the control reports k as AlertKey
    void alert(const KeyStroke& k);                          // the whole window does

    // Lists, drop lists, trees. Rows are numbered from 1; selected 0 is none.
    void setRows(std::string_view use, std::vector<ListRow> rows);
    void addRow(std::string_view use, ListRow row, int before = 0);  // 0: at the end
    void setRow(std::string_view use, int row, ListRow value);
    void removeRow(std::string_view use, int row);
    void clearRows(std::string_view use);
    int rowCount(std::string_view use) const;
    std::optional<ListRow> row(std::string_view use, int row) const;
    int selected(std::string_view use) const;
    // No event. A drop list takes the item's text as its value; setValue on a drop list
    // stands it on the item of that text (0 when none).
    void setSelected(std::string_view use, int row);
    // Rows the list shows: the page size of a paged list. The front end reports it; until
    // then it follows from the list's height (a row and the header 10 dialog units each).
    int visibleRows(std::string_view use) const;
    void setThumb(std::string_view use, int position);  // 0..100, apart from the rows
    int thumb(std::string_view use) const;
    void setPaged(std::string_view use, bool on = true);
    void setIcons(std::string_view use, std::vector<std::string> icons);

    // Look of a control: its font, its text colour (0xRRGGBB, -1 the window's); a sheet's
    // tab shown or hidden (a hidden tab that was shown gives way to the first shown one).
    void setFont(std::string_view use, Font font);
    void setColour(std::string_view use, std::int32_t rgb);
    void hideTab(std::string_view sheet, int tab, bool hidden = true);

    // Drag and drop: the id a drag from the control carries and the ids it takes.
    void setDragId(std::string_view use, std::string id);
    void setDropIds(std::string_view use, std::vector<std::string> ids);
    // While a Drag event is handled: the text the drop carries, or no drop at all.
    void setDragText(std::string text);
    void refuseDrag();

    // The drawing layer: replaced whole by `d` (an empty Drawing erases it).
    void draw(const Drawing& d);
    std::vector<DrawItem> drawing() const;
    // The window stays above the application's other windows.
    void setOnTop(bool on = true);
    // ---- Image controls ----
    // A picture file (the page list, if any, is let go); "" shows nothing.
    void setPicture(std::string_view use, std::string file);
    // Page `page` (1-based, kept within the list) of a page list; scrolled to its top left.
    void setPage(std::string_view use, rpt::Pages pages, int page = 1);
    void setImageFit(std::string_view use, ImageFit fit);
    void setZoom(std::string_view use, double zoom);  // at least 0.1

    // ---- Multi-line texts ----
    // The caret's place, 1-based (length + 1 behind the end); setting it clamps it.
    int caret(std::string_view use) const;
    void setCaret(std::string_view use, int place);
    // A toggle button: a button that stays pressed ("1") or released ("0") until pressed again.
    void addToggle(std::string use, Rect at, std::string caption, std::string icon = {});

    // ---- Window ----
    void setTitle(std::string title);
    std::string title() const;
    std::string help() const;
    void setHelpFile(std::string file);
    std::string helpFile() const;
    void setIcon(std::string icon);
    Rect position() const;
    void setPosition(Rect at);
    bool maximized() const;
    bool minimized() const;
    void setMaximized(bool on);
    void setMinimized(bool on);
    void setMinSize(int w, int h);  // 0, 0: none
    void setResizable(bool on);
    void setTimer(int hundredths);  // 0 stops the timer
    std::string focus() const;      // use of the focused control
    void select(std::string_view use);  // gives a control the focus (no event)
    // Gives the focus to the first control that takes it now, as open() does (no event);
    // false when none does.
    bool selectFirst();

    // ---- The accept loop ----
    // Shows the window on top of its thread's windows (those below take no input until it
    // closes), makes it the active window of the system and queues OpenWindow, GainFocus.
    void open();
    // Publishes changes to the front end, then waits for this window's next event.
    // After a CloseWindow event has been returned, the next call closes the window unless
    // keepOpen() was called meanwhile. Returns the empty event once the window is closed.
    Event accept();
    void keepOpen();   // refuses the close asked by the CloseWindow being handled
    void post(EventKind kind, std::string control = {});  // to this window's own queue
    void post(int number);                                 // a numbered event to it
    void close();      // closes now: the front end forgets the window; accept() ends
    bool isOpen() const;
    void display();    // publishes changes now (accept() does it before waiting)
    int thread() const;
    WindowRef model() const { return m_; }

private:
    void handOut(const Event& e);
    std::optional<Event> dropAfterDrag();
    WindowRef m_;
};

// The most recently focused open procedure window (the record toolbar's target).
WindowRef activeWindow();
// Every open window, in the order they were opened.
std::vector<WindowRef> openWindows();

}  // namespace rt

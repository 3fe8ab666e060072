// The headless front end for tests: the test plays the user. It waits for a window by its
// title, reads and sets controls, presses keys, clicks list rows and places, drags rows and
// places, answers message boxes, popups, file and colour dialogs, fires window timers (the
// clock never does under the driver) and presses record-toolbar buttons. Every wait has a timeout; a
// window or question that does not come throws headless::Failure naming what is open, so
// the test fails and nothing hangs. Input actions wait until the procedure has handled
// them: its thread is back in accept() with nothing queued, asks a question, or has ended.
// Procedures run on their own threads (rt::start); a question asked on the test's own
// thread throws Failure, since nobody could answer it.
//
// @code
//   rt::headless::Driver ui;                         // installs itself as the front end
//   int t = rt::start([] { RESURSES(); });
//   auto w = ui.window("Справочник ресурсов");
//   w.key("?LIST1", rt::keys::Insert);
//   auto form = ui.window("Новая запись");
//   EXPECT_EQ(form.type("?SPR:S_NAME", "Сталь'"), 1);  // the quote refused, one beep
//   form.press("?OK");
//   EXPECT_EQ(ui.message().text, "Дублирование записи !");
//   ui.answer(rt::Ok);
// @endcode
#pragma once

#include "runtime/ui/Frontend.h"
#include "runtime/ui/Window.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rt::headless {

using std::chrono::milliseconds;

// A wait that timed out, an action the window refused, a control that does not exist.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Driver;

// A window as the test sees it. Cheap to copy; reads are live (the model's current state).
class Win {
public:
    Win(Driver& driver, WindowRef model) : drv_(&driver), m_(std::move(model)) {}

    WindowRef model() const { return m_; }
    WindowState state() const { return m_->snapshot(); }
    std::string title() const { return m_->title(); }
    bool isOpen() const { return m_->isOpen(); }

    // ---- Reading controls (Failure when there is no such control) ----
    Control control(std::string_view use) const;
    std::string value(std::string_view use) const;
    std::string caption(std::string_view use) const;
    bool enabled(std::string_view use) const;
    bool hidden(std::string_view use) const;
    std::string focus() const;
    int rowCount(std::string_view use) const;
    std::vector<std::string> row(std::string_view use, int row) const;  // 1-based
    std::string cell(std::string_view use, int row, int column) const;  // 1-based
    std::vector<std::string> column(std::string_view use, int column) const;
    int selected(std::string_view use) const;
    int thumb(std::string_view use) const;

    // ---- Input (each waits until the procedure has handled it; Failure when refused) ----
    Win& key(const KeyStroke& k);                         // to the focused control
    Win& key(std::string_view use, const KeyStroke& k);   // focus the control, then the key
    // Focuses an entry, clears it, types `text` and leaves it. Returns the number of
    // characters its picture refused (each beeped and was left out).
    int type(std::string_view use, std::string_view text);
    // Types without clearing or leaving (the entry keeps the focus); refused count back.
    int typeMore(std::string_view use, std::string_view text);
    // Leaves the focused entry; false when its picture refused the text (a beep).
    bool commit(std::string_view use);
    Win& press(std::string_view use);                    // button, check, radio, region
    Win& click(std::string_view use, int row, int column = 0);
    Win& doubleClick(std::string_view use, int row, int column = 0);
    Win& rightClick(std::string_view use, int row, int column = 0);
    // A click with modifiers (rt::Ctrl, rt::Shift) held, as a mark in a list.
    Win& clickWith(std::string_view use, int row, unsigned mods);
    Win& clickHeader(std::string_view use, int column);
    Win& choose(std::string_view use, int row);          // drop-list item by number
    Win& spin(std::string_view use, int steps);          // spin-box arrows: + up, - down
    Win& choose(std::string_view use, std::string_view text);  // ... by its text
    Win& tab(std::string_view sheet, int tab);
    Win& dragThumb(std::string_view use, int position);
    Win& expand(std::string_view use, int row, bool open = true);
    Win& focusControl(std::string_view use);
    Win& activate();                  // gives the window the system's focus (GainFocus)
    Win& resize(int w, int h);
    Win& move(int x, int y);
    Win& close();                     // the frame's close button
    Win& visibleRows(std::string_view use, int rows);  // as a front end's layout would

    // ---- Mouse places, drag and drop, timers, drawing ----
    // A press at a place of the window (units): on the region there (through an image or
    // text over it) Accepted with the place, on no control (or a frame) Click; Failure when
    // another control lies there.
    Win& clickAt(int x, int y);
    // A left click into a multi-line text that puts its caret at `caret` (1-based).
    Win& clickText(std::string_view use, int caret);
    int caret(std::string_view use) const;
    Win& pressAt(std::string_view region, int x, int y);  // that region, at the place
    // A drag from a row or place released at a row, a place or nowhere (WindowModel::userDrag);
    // Failure when the source does not drag.
    Win& drag(const DragPoint& from, const DragPoint& to);
    Win& drag(std::string_view source, int row, std::string_view target, int targetRow);
    // n firings of the window's timer, each handled before the next; Failure when the
    // window has no timer (then or after one of them).
    Win& tick(int n = 1);
    // The place of a window point: units, and the driver's screen pixels (the window's
    // position plus the point, at 6 by 13 pixels a character, the classic dialog font's).
    Place place(int x, int y) const;
    std::vector<DrawItem> drawing() const { return state().drawing; }
    int timer() const { return m_->timer(); }

    // Waits until the window has closed; false after the timeout.
    bool waitClosed(std::optional<milliseconds> timeout = {}) const;
    // Waits until the procedure has handled all input given so far.
    Win& settle();

private:
    void require(std::string_view use) const;  // fails the test when there is no such control
    Control need(std::string_view use) const;
    Win& did(bool ok, std::string_view what);
    Driver* drv_;
    WindowRef m_;
};

class Driver : public Frontend {
public:
    // Installs itself as the process's front end; the destructor closes what the test left
    // open (dismissing questions, posting close to every window), waits for it, and puts
    // the previous front end back.
    explicit Driver(milliseconds timeout = std::chrono::seconds(10));
    ~Driver() override;
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    milliseconds timeout() const { return timeout_; }
    void setTimeout(milliseconds t) { timeout_ = t; }

    // ---- Windows ----
    // The newest open window with exactly this title; waits for it.
    Win window(std::string_view title, std::optional<milliseconds> timeout = {});
    // Waits until no open window has this title; false after the timeout.
    bool waitNoWindow(std::string_view title, std::optional<milliseconds> timeout = {});
    std::vector<std::string> titles() const;  // of the open windows, oldest first
    std::optional<Win> active();              // the active window of the system

    // ---- Message boxes, oldest first ----
    MessageSpec message(std::optional<milliseconds> timeout = {});  // waits for one
    void answer(Button b);   // answers the oldest; Failure when b is not one of its buttons
    void answerDefault();    // Enter: the default button
    void dismiss();          // Esc / the frame: dismissAnswer()
    MessageSpec answerMessage(Button b) { auto m = message(); answer(b); return m; }
    bool messagePending() const;
    std::vector<MessageSpec> messagesShown() const;  // every box so far, answered or not

    // ---- Popups ----
    std::string popup(std::optional<milliseconds> timeout = {});  // waits; the menu's text
    void choose(int number);          // Failure when the item is missing or disabled
    void choose(std::string_view itemText);
    void dismissPopup();              // answers 0
    bool popupPending() const;

    // ---- File dialogs ----
    FileDialogSpec fileDialog(std::optional<milliseconds> timeout = {});
    void answerFile(std::optional<std::string> path);  // nullopt: cancelled

    // ---- Colour dialogs ----
    ColourDialogSpec colourDialog(std::optional<milliseconds> timeout = {});  // waits for one
    void answerColour(std::optional<std::int32_t> rgb);  // nullopt: cancelled

    // ---- Services ----
    int beeps() const;
    Cursor cursor() const;
    std::vector<std::string> helpShown() const;
    bool endRequested() const;
    bool pressToolbar(int number);  // false when disabled or nothing active; then settles

    // ---- Printing ----
    // The page lists handed to print(), oldest first: the driver's printer keeps them.
    std::vector<rpt::Pages> printed() const;
    // Whether print() answers that the pages went (true unless set otherwise).
    void setPrinterReady(bool ready);

    // ---- Ending one procedure thread ----
    // Dismisses the questions `thread` asks and closes its windows, top first, until the
    // thread has ended; false when it still runs after the timeout.
    bool endThread(int thread, std::optional<milliseconds> timeout = {});

    // Waits for `pred` (checked on every model or driver change); false after the timeout.
    bool waitUntil(const std::function<bool()>& pred, std::optional<milliseconds> timeout = {});
    // Waits until every procedure thread with a window is idle, asking, or ended.
    void settleAll();
    [[noreturn]] void fail(const std::string& what) const;  // throws Failure + open windows

    // ---- Frontend ----
    void windowOpened(const WindowRef& w) override;
    void windowChanged(const WindowRef& w) override;
    void windowClosed(const WindowRef& w) override;
    void windowActivated(const WindowRef& w) override;
    Button messageBox(const MessageSpec& box) override;
    int popup(const PopupMenu& menu, std::string_view text, const WindowRef& owner, int x,
              int y) override;
    std::optional<std::string> fileDialog(const FileDialogSpec& request) override;
    void beep() override;
    void setCursor(Cursor c) override;
    void setClipboard(const std::string& text) override;
    std::string clipboard() override;
    void help(std::string_view keyword) override;
    void toolbarChanged() override;
    void endApplication() override;
    std::optional<std::int32_t> colourDialog(const ColourDialogSpec& request) override;
    bool drivesTimers() const override { return true; }  // tick(), never the clock
    bool print(const rpt::Pages& pages) override;

    struct Impl;  // inside the driver only

private:
    friend class Win;
    std::unique_ptr<Impl> d;
    milliseconds timeout_;
    Frontend* previous_ = nullptr;
    void settleThread(int thread);
    void settleAnswered(int thread);
};

}  // namespace rt::headless

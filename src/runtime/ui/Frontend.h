// The interface through which windows are shown, one process-wide instance, settable: the
// Qt desktop, or the headless driver in tests. The model tells it when a window opened,
// changed or closed; it reads the model itself (WindowModel::snapshot) and feeds input
// back through WindowModel::user*(). Questions (message box, popup, file dialog) block the
// calling procedure thread until answered; they are never asked on the GUI thread.
#pragma once

#include "runtime/ui/Popup.h"
#include "runtime/ui/Window.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class Icon { None, Exclamation, Question, Hand, Information };

// Message-box buttons, combined as a mask.
enum Button : unsigned { NoButton = 0, Ok = 1, Yes = 2, No = 4, Abort = 8, Ignore = 16, Cancel = 32 };

struct MessageSpec {
    std::string text;
    std::string caption;
    Icon icon = Icon::None;
    unsigned buttons = Ok;          // mask of Button
    Button defaultButton = Ok;      // the one Enter presses; one of `buttons`
    WindowRef owner;                // the calling thread's top window, may be null
};

// The answer of a box closed without a button (Esc, the frame): Cancel when offered, else
// No, else the default.
Button dismissAnswer(const MessageSpec& box);

struct FileDialogSpec {
    enum Kind { Open, Save, Folder } kind = Open;
    std::string title;
    std::string path;      // the proposed file or folder
    std::string filters;   // "Excel|*.xls|All files|*.*"; "" any
    bool programs = false; // only the files one may run are listed (and the folders)
    WindowRef owner;
};

enum class Cursor { Arrow, Wait };

struct ColourDialogSpec {
    std::string title;
    std::int32_t colour = -1;  // the one proposed, 0xRRGGBB; -1 none
    WindowRef owner;
};

class Frontend {
public:
    virtual ~Frontend() = default;

    // Windows: notifications only; the front end must not call back into the procedure.
    virtual void windowOpened(const WindowRef& w) = 0;
    virtual void windowChanged(const WindowRef& w) = 0;
    virtual void windowClosed(const WindowRef& w) = 0;
    // The model moved the system's focus (a window closed, a procedure selected one).
    virtual void windowActivated(const WindowRef& w) {}

    // Questions: block the calling procedure thread until answered.
    virtual Button messageBox(const MessageSpec& box) = 0;
    // Answers the chosen item's number, 0 when dismissed. x, y: dialog units in the owner
    // window; -1, -1 at the mouse.
    virtual int popup(const PopupMenu& menu, std::string_view text, const WindowRef& owner,
                      int x, int y) = 0;
    virtual std::optional<std::string> fileDialog(const FileDialogSpec& request) = 0;

    // Services.
    virtual void beep() = 0;
    virtual void setCursor(Cursor c) = 0;
    virtual void setClipboard(const std::string& text) = 0;
    virtual std::string clipboard() = 0;
    virtual void help(std::string_view keyword) {}
    // The record toolbar's buttons changed (Toolbar.h).
    virtual void toolbarChanged() {}
    // The user chose to end the application in a stop message.
    virtual void endApplication() = 0;

    // A colour dialog: the colour chosen (0xRRGGBB), nullopt when cancelled.
    virtual std::optional<std::int32_t> colourDialog(const ColourDialogSpec& request) { return std::nullopt; }
    // True when the front end fires window timers itself (WindowModel::userTick) instead of
    // the clock: the driver's ticks under tests.
    virtual bool drivesTimers() const { return false; }
    // Reports: sends the pages of a report to a printer (the desktop asks with its print
    // dialog first). True when they went; blocks the calling procedure thread meanwhile.
    virtual bool print(const rpt::Pages& pages) { return false; }
};

// The process-wide front end. Until one is set, a quiet one answers every question with its
// default (message boxes: the default button; popups 0; file dialogs none).
Frontend& frontend();
// Sets the front end (nullptr: the quiet one again) and returns the previous one. The
// caller keeps ownership and keeps it alive while set.
Frontend* setFrontend(Frontend* f);

}  // namespace rt

// What procedures ask of the user and the screen, through the front end: message boxes,
// popup menus, file dialogs, the stop message, beep, the wait cursor, the clipboard, help.
// Each question blocks the calling thread until the user answers.
#pragma once

#include "runtime/ui/Frontend.h"

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Shows a message box owned by the calling thread's top window; answers the button pressed.
Button message(std::string_view text, std::string_view caption = {}, Icon icon = Icon::None,
               unsigned buttons = Ok, Button defaultButton = NoButton);

// Shows the popup menu of `text` (Popup.h) at x, y (dialog units; -1, -1 at the mouse);
// answers the chosen item's number, 0 when dismissed or when a disabled item came back.
int popup(std::string_view text, int x = -1, int y = -1);

std::optional<std::string> fileDialog(const FileDialogSpec& request);

// The colour dialog owned by the calling thread's top window: the colour chosen
// (0xRRGGBB), nullopt when cancelled.
std::optional<std::int32_t> colourDialog(std::string_view title, std::int32_t colour = -1);

// The runtime's stop message: `text` with the choice to go on (true) or to end the
// application (false, after the front end was told to end it).
bool stop(std::string_view text);

void beep();
void setCursor(Cursor c);
void setClipboard(std::string_view text);
std::string clipboard();
void showHelp(std::string_view keyword);

// The wait cursor for a scope.
class WaitCursor {
public:
    WaitCursor() { setCursor(Cursor::Wait); }
    ~WaitCursor() { setCursor(Cursor::Arrow); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace rt

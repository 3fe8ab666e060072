// The host menu's BUFER entry: the first choice opens the saved-documents list on the menu's
// own thread; a choice while it runs asks the open list for its selection (event 4095),
// waits until the window has handled it and tells the id it left in PRIZ.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace bufer {

// The text of the host's notice of the handed-over id.
std::string selectionText(std::int32_t id);

// Posts 4095 to the list's thread and waits until its window is back in its accept loop
// (the user may first answer "Выберите документ."); false when that did not happen within
// `timeout` or the window is gone.
bool askSelection(int thread, std::chrono::milliseconds timeout);

}  // namespace bufer

void BUFER_MENU();

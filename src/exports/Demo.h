// DEMO: a sample window, not a procedure of the system. It stands in the host's menu while
// no real procedure is registered, and it is the window the desktop tests run both under
// the headless driver and in Qt: a paged list, an entry, buttons, a popup, a question.
#pragma once

void DEMO();

namespace demo {
inline constexpr const char* kTitle = "Образец окна";
}

// OBESPEC(search, onTop): the stock and provision window of a part, "Справка по
// приходно-расходным операциям ДСЕ". The host starts it on a thread of its own and keeps
// the thread's number in TREAD_OBES; other threads post it 1024 (search again by STROK and
// IDKTS) and 1023 (refresh the lists). OBESPEC_MENU is the host menu's entry in front of it.
#pragma once

#include <string_view>

// `search` opens the part list filtered by it; `onTop` "1" keeps the window above the
// application's others. GLOBALRESPONSE: 1 after the close button (unless entered with
// request 4), else 2.
void OBESPEC(std::string_view search, std::string_view onTop);

namespace production {
// Asks for the search text and the on-top flag and runs OBESPEC on this thread; with a stock
// window open, asks for the text only, puts it into STROK and tells that window.
void OBESPEC_MENU();
}  // namespace production

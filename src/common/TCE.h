// TCE, window " Номенклатура ТсЕ на " and the load date: the look-up over the item master of
// the outside product-data system; called by the host and by the material form of the
// catalogue. Under GLOBALREQUEST 4 the chosen item comes back in this thread's TCE buffer.
#pragma once

#include <string>
#include <string_view>

// `search`: when not empty, its first 50 characters become the search text shared by every
// thread; empty keeps the text of the last opening. GLOBALRESPONSE 1 after a choice, else 2.
void TCE(std::string_view search);

// The search text as the last opening left it (every thread sees the same).
std::string tceSearchText();

// TERMINS_NEW, window "Термины": the user's phrase book. Started by the operation card on a
// thread of its own with the card's thread number as its argument, or by the host without
// one; copied phrases go to the caller through the global TR and the user event 400h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace terms {
inline constexpr const char* kTitle = "Термины";
// TR's text that tells the receiver the book has closed.
inline constexpr std::string_view kClosed = "Термины";

// The caller's thread number from the book's argument: digits only (blanks around them
// allowed), a positive number; nullopt for anything else.
std::optional<int> callerThread(std::string_view caller);
}  // namespace terms

// GLOBALRESPONSE: 1 after "Закрыть окно", 2 after any other way of closing.
void TERMINS_NEW(const std::string& caller);

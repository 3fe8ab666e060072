// The pieces of a browse that every list window wires the same way: the record toolbar's
// moves on a page list, the alerted keys of the list, and the characters its step locator
// answers.
#pragma once

#include "runtime/ui/Event.h"
#include "runtime/ui/Window.h"
#include "shared/list/PagedList.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace book {

// A record-toolbar move on the list (last, first, page down, page up, next, prior); false for
// any other number, which the list leaves alone.
bool toolbarMove(lst::PagedList& list, int vcr);

// Makes each of `keys` an alerted key of the list.
void alertKeys(rt::Window& w, std::string_view list, std::initializer_list<rt::KeyStroke> keys);

// What a typed character on a list may be: digits and letters, or any printable character;
// the Cyrillic letters count in both.
enum class Typed { LettersAndDigits, Printable };
std::vector<char32_t> typedCharacters(Typed which);
// Makes those characters alerted keys of the list.
void alertTyping(rt::Window& w, std::string_view list, Typed which);

}  // namespace book

// The record toolbar's moves on a page list and the key wiring of a list.
#include "shared/book/ListKeys.h"

#include "runtime/ui/Toolbar.h"

namespace book {

bool toolbarMove(lst::PagedList& list, int vcr)
{
    // The flag is the direction: true moves toward the end of the list, false toward its start.
    switch (vcr) {
    case rt::vcr::Last: list.scrollEnd(true); return true;
    case rt::vcr::First: list.scrollEnd(false); return true;
    case rt::vcr::PageDown: list.scrollPage(true); return true;
    case rt::vcr::PageUp: list.scrollPage(false); return true;
    case rt::vcr::Next: list.scrollOne(true); return true;
    case rt::vcr::Prior: list.scrollOne(false); return true;
    default: return false;
    }
}

void alertKeys(rt::Window& w, std::string_view list, std::initializer_list<rt::KeyStroke> keys)
{
    for (const rt::KeyStroke& k : keys) w.alert(list, k);
}

std::vector<char32_t> typedCharacters(Typed which)
{
    std::vector<char32_t> out;
    if (which == Typed::Printable) {
        // The run starts at '!', so the space is not among the alerted characters.
        for (char32_t c = U'!'; c <= U'~'; ++c) out.push_back(c);
    } else {
        for (char32_t c = U'0'; c <= U'9'; ++c) out.push_back(c);
        for (char32_t c = U'A'; c <= U'Z'; ++c) out.push_back(c);
        for (char32_t c = U'a'; c <= U'z'; ++c) out.push_back(c);
    }
    // 0x410 to 0x44F are the 64 letters from А to я in one run; Ё (0x401) and ё (0x451) lie
    // outside it and are added singly. With 10 digits and 52 Latin letters, LettersAndDigits gives
    // 128 characters.
    for (char32_t c = 0x410; c <= 0x44F; ++c) out.push_back(c);
    out.push_back(0x401);
    out.push_back(0x451);
    return out;
}

void alertTyping(rt::Window& w, std::string_view list, Typed which)
{
    for (char32_t c : typedCharacters(which)) w.alert(list, rt::KeyStroke::character(c));
}

}  // namespace book

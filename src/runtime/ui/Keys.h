// Key strokes as the window model sees them: a named key or a typed character, with the
// Ctrl/Shift/Alt modifiers. Windows and controls alert key strokes; mouse actions on lists
// are key strokes too (MouseLeft2, MouseRight) so that a procedure can alert them.
#pragma once

#include <cstdint>
#include <string>

namespace rt {

enum class Key : int {
    None,
    Char,  // a typed character: KeyStroke::ch
    Enter, Esc, Tab, Backspace, Insert, Delete,
    Up, Down, Left, Right, PgUp, PgDn, Home, End,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    MouseLeft, MouseLeft2, MouseRight, ContextMenu,
};

enum Mod : unsigned { NoMod = 0, Ctrl = 1, Shift = 2, Alt = 4 };

struct KeyStroke {
    Key key = Key::None;
    unsigned mods = NoMod;
    char32_t ch = 0;  // Key::Char only

    constexpr KeyStroke() = default;
    constexpr KeyStroke(Key k, unsigned m = NoMod) : key(k), mods(m) {}
    static constexpr KeyStroke character(char32_t c, unsigned m = NoMod)
    {
        KeyStroke s(Key::Char, m);
        s.ch = c;
        return s;
    }
    constexpr bool operator==(const KeyStroke&) const = default;
    explicit constexpr operator bool() const { return key != Key::None; }
};

// The strokes the procedures name.
namespace keys {
inline constexpr KeyStroke Enter{Key::Enter};
inline constexpr KeyStroke CtrlEnter{Key::Enter, Ctrl};
inline constexpr KeyStroke Esc{Key::Esc};
inline constexpr KeyStroke Insert{Key::Insert};
inline constexpr KeyStroke Delete{Key::Delete};
inline constexpr KeyStroke Up{Key::Up};
inline constexpr KeyStroke Down{Key::Down};
inline constexpr KeyStroke Left{Key::Left};
inline constexpr KeyStroke Right{Key::Right};
inline constexpr KeyStroke Tab{Key::Tab};
inline constexpr KeyStroke ShiftTab{Key::Tab, Shift};
inline constexpr KeyStroke Backspace{Key::Backspace};
inline constexpr KeyStroke PgUp{Key::PgUp};
inline constexpr KeyStroke PgDn{Key::PgDn};
inline constexpr KeyStroke Home{Key::Home};
inline constexpr KeyStroke End{Key::End};
inline constexpr KeyStroke CtrlHome{Key::Home, Ctrl};
inline constexpr KeyStroke CtrlEnd{Key::End, Ctrl};
inline constexpr KeyStroke F1{Key::F1};
inline constexpr KeyStroke CtrlQuote = KeyStroke::character(U'\'', Ctrl);  // the ditto key
inline constexpr KeyStroke MouseLeft{Key::MouseLeft};
inline constexpr KeyStroke MouseLeft2{Key::MouseLeft2};  // double click
inline constexpr KeyStroke MouseRight{Key::MouseRight};
inline constexpr KeyStroke ContextMenu{Key::ContextMenu};
}  // namespace keys

// "Ctrl+Enter", "Insert", "Ctrl+'": for messages and test failures.
std::string keyName(const KeyStroke& k);

}  // namespace rt

// Names of key strokes and event kinds, for messages and test failures.
#include "runtime/ui/Event.h"
#include "runtime/ui/Keys.h"

namespace rt {

std::string keyName(const KeyStroke& k)
{
    // Indexed by the value of Key, so a key added to the enum needs its name at the same position
    // here. "Char" merely holds its place, since typed characters take the branch below.
    static const char* names[] = {
        "None", "Char", "Enter", "Esc", "Tab", "Backspace", "Insert", "Delete", "Up", "Down",
        "Left", "Right", "PgUp", "PgDn", "Home", "End", "F1", "F2", "F3", "F4", "F5", "F6",
        "F7", "F8", "F9", "F10", "F11", "F12", "MouseLeft", "MouseLeft2", "MouseRight",
        "ContextMenu"};
    std::string out;
    // The order is fixed whatever the bits: Shift | Ctrl with Enter reads "Ctrl+Shift+Enter".
    if (k.mods & Ctrl) out += "Ctrl+";
    if (k.mods & Alt) out += "Alt+";
    if (k.mods & Shift) out += "Shift+";
    if (k.key == Key::Char) {
        char32_t c = k.ch;
        if (c < 0x80) out += static_cast<char>(c);
        else out += "U+" + std::to_string(static_cast<unsigned long>(c));
    } else {
        out += names[static_cast<int>(k.key)];
    }
    return out;
}

std::string eventName(EventKind k)
{
    // Indexed by the value of EventKind without a range check, so the names must keep the enum's
    // order and cover its last value.
    static const char* names[] = {
        "None", "Accepted", "NewSelection", "AlertKey", "GainFocus", "OpenWindow",
        "CloseWindow", "Resize", "Timer", "Posted", "ScrollUp", "ScrollDown", "PageUp",
        "PageDown", "ScrollTop", "ScrollBottom", "ScrollDrag", "Expanded", "Contracted", "Drop",
        "HeaderClick", "DragStart", "Drag", "Click"};
    return names[static_cast<int>(k)];
}

}  // namespace rt

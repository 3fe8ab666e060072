// Qt key presses as the window model's key strokes.
#include "desktop/KeyMap.h"

#include <QKeyEvent>

namespace desktop {

// Turns a Qt key event into a stroke of the model: named keys through the switch, printable
// characters through the default branch, and an empty stroke for the rest.
rt::KeyStroke keyStroke(const QKeyEvent& e)
{
    using rt::Key;
    unsigned mods = rt::NoMod;
    if (e.modifiers() & Qt::ControlModifier) mods |= rt::Ctrl;
    if (e.modifiers() & Qt::ShiftModifier) mods |= rt::Shift;
    if (e.modifiers() & Qt::AltModifier) mods |= rt::Alt;
    Key k = Key::None;
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: k = Key::Enter; break;
    case Qt::Key_Escape: k = Key::Esc; break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: k = Key::Tab; break;
    case Qt::Key_Backspace: k = Key::Backspace; break;
    case Qt::Key_Insert: k = Key::Insert; break;
    case Qt::Key_Delete: k = Key::Delete; break;
    case Qt::Key_Up: k = Key::Up; break;
    case Qt::Key_Down: k = Key::Down; break;
    case Qt::Key_Left: k = Key::Left; break;
    case Qt::Key_Right: k = Key::Right; break;
    case Qt::Key_PageUp: k = Key::PgUp; break;
    case Qt::Key_PageDown: k = Key::PgDn; break;
    case Qt::Key_Home: k = Key::Home; break;
    case Qt::Key_End: k = Key::End; break;
    case Qt::Key_Menu: k = Key::ContextMenu; break;
    default:
        if (e.key() >= Qt::Key_F1 && e.key() <= Qt::Key_F12) {
            // Needs F1 to F12 to be consecutive in Key, as they are in Qt: F5 is F1 + 4.
            k = static_cast<Key>(static_cast<int>(Key::F1) + (e.key() - Qt::Key_F1));
            break;
        }
        // Ctrl+' and the like carry no text on most platforms: take the key code.
        if ((mods & rt::Ctrl) && e.key() >= 0x20 && e.key() < 0x7f) {
            char32_t c = static_cast<char32_t>(e.key());
            // Qt gives letter keys as capitals whatever the case typed, so Ctrl+S becomes 's' with
            // Ctrl, while Ctrl+Shift+S stays 'S' with both modifiers.
            if (c >= 'A' && c <= 'Z' && !(mods & rt::Shift)) c = c - 'A' + 'a';
            return rt::KeyStroke::character(c, mods);
        }
        QString text = e.text();
        if (!text.isEmpty() && text.at(0).isPrint()) {
            auto ucs = text.toUcs4();
            // The text already shows the effect of Shift, so Shift+a is plain 'A' without the
            // modifier; Ctrl and Alt are kept.
            return rt::KeyStroke::character(ucs.isEmpty() ? 0 : ucs.front(), mods & ~rt::Shift);
        }
        return {};
    }
    // Qt reports Shift+Tab as a key of its own, so Shift is set here whether or not the event
    // carried it.
    if (k == Key::Tab && e.key() == Qt::Key_Backtab) mods |= rt::Shift;
    return rt::KeyStroke(k, mods);
}

std::string utf8(const QString& s)
{
    QByteArray b = s.toUtf8();
    // The length is passed on, so a null character inside the text does not cut it short.
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

}  // namespace desktop

// Restoring and saving a window's position in .\MIRTA.INI, one section per procedure.
#include "shared/window/WindowPosition.h"

#include "runtime/core/Settings.h"
#include "runtime/core/Utf8.h"

#include <algorithm>

namespace wnd {

namespace {

// Moves a window's place between the window and a settings file. Restoring first probes for a
// saved value, then reads each number with the window's present one as its default, and applies
// the rectangle before the maximized and minimized states. Saving writes the same six keys. The
// forms without a file name pass kPositionFile on to the others.
bool isOn(std::string_view v)
{
    std::string f = rt::utf8::fold(rt::utf8::trim(v));
    return f == "yes" || f == "1" || f == "true";
}

bool present(std::string_view file, std::string_view section, std::string_view key)
{
    // A key never written reads as the marker; any written value differs from it.
    constexpr std::string_view marker = "\x01missing";
    return rt::getIni(file, section, key, marker) != marker;
}

}  // namespace

bool restorePosition(rt::Window& win, std::string_view procedure)
{
    return restorePosition(win, kPositionFile, procedure);
}

bool savePosition(const rt::Window& win, std::string_view procedure)
{
    return savePosition(win, kPositionFile, procedure);
}

bool restorePosition(rt::Window& win, std::string_view file, std::string_view procedure)
{
    // One of the two keys is enough to count as saved; whatever else is missing keeps the window's
    // present value.
    if (!present(file, procedure, "XPos") && !present(file, procedure, "Width"))
        return false;
    rt::Rect at = win.position();
    auto st = win.model()->snapshot();
    at.x = static_cast<int>(rt::getIniInt(file, procedure, "XPos", at.x));
    at.y = static_cast<int>(rt::getIniInt(file, procedure, "YPos", at.y));
    int w = static_cast<int>(rt::getIniInt(file, procedure, "Width", at.w));
    int h = static_cast<int>(rt::getIniInt(file, procedure, "Height", at.h));
    // With a minimum width of 142, a saved 80 becomes 142 and a saved 200 stays; a saved 0 skips
    // the line.
    if (w > 0) at.w = std::max(w, st.minWidth);
    if (h > 0) at.h = std::max(h, st.minHeight);
    win.setPosition(at);
    win.setMaximized(isOn(rt::getIni(file, procedure, "Maximize", "No")));
    win.setMinimized(isOn(rt::getIni(file, procedure, "Minimize", "No")));
    return true;
}

bool savePosition(const rt::Window& win, std::string_view file,
                  std::string_view procedure)
{
    rt::Rect at = win.position();
    bool ok = rt::putIni(file, procedure, "Maximize", win.maximized() ? "Yes" : "No");
    // The write stands left of && so that it is done even after an earlier one failed, while ok
    // stays false from the first failure on.
    ok = rt::putIni(file, procedure, "Minimize", win.minimized() ? "Yes" : "No") && ok;
    ok = rt::putIni(file, procedure, "XPos", std::int64_t{at.x}) && ok;
    ok = rt::putIni(file, procedure, "YPos", std::int64_t{at.y}) && ok;
    ok = rt::putIni(file, procedure, "Width", std::int64_t{at.w}) && ok;
    ok = rt::putIni(file, procedure, "Height", std::int64_t{at.h}) && ok;
    return ok;
}

}  // namespace wnd

// The window position per procedure: restored from .\MIRTA.INI when a window opens and
// saved when it closes, one section per procedure name, keys Maximize, Minimize, XPos,
// YPos, Width, Height (dialog units). A missing section leaves the window as designed.
#pragma once

#include "runtime/ui/Window.h"

#include <string_view>

namespace wnd {

inline constexpr std::string_view kPositionFile = ".\\MIRTA.INI";

// Applies the saved position of `procedure` to the window; false when none was saved
// (the window keeps its designed place). A saved width or height of 0 or less keeps the
// designed one; one below the window's minimum size (the resizer's) is raised to it.
// Maximize and Minimize read "Yes", "1" or "True" (any case) as on.
bool restorePosition(rt::Window& win, std::string_view procedure);
// Writes the window's position, size and maximized/minimized state ("Yes"/"No"); false
// when the file cannot be written.
bool savePosition(const rt::Window& win, std::string_view procedure);

// The same in a settings file of the window's own ("osnova.INI": a bare name is taken in the
// working folder, as .\MIRTA.INI is).
bool restorePosition(rt::Window& win, std::string_view file, std::string_view procedure);
bool savePosition(const rt::Window& win, std::string_view file, std::string_view procedure);

}  // namespace wnd

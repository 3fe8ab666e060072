// The Windows Cyrillic code page (CP1251), in which the settings files shared with Windows
// programs are written, to and from the UTF-8 this system works in. Both ways are total:
// a character the other side has no code for becomes "?" (so does the one unassigned byte,
// 0x98, and every byte of invalid UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace rt::os {

std::string fromCp1251(std::string_view bytes);  // CP1251 -> UTF-8
std::string toCp1251(std::string_view utf8);     // UTF-8 -> CP1251

}  // namespace rt::os

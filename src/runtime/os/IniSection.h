// Settings sections read and written whole, in UTF-8 or in the Windows code page CP1251 of
// the files shared with Windows programs (the mail hand-off). Lines are read as
// runtime/core/Settings.h reads them: sections and keys without case, blanks around a value
// cut, one pair of quotes taken off; the first section of a name is the one used. Every
// write replaces the file at once (written beside it, renamed over it) and keeps the other
// sections, their comments and the file's line ends byte for byte.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt::os {

enum class Charset { Utf8, Cp1251 };

using IniEntries = std::vector<std::pair<std::string, std::string>>;  // key, value

// The section's entries in file order; empty when the file or the section is missing.
IniEntries readIniSection(std::string_view file, std::string_view section,
                          Charset charset = Charset::Utf8);

// Replaces SECTION by ENTRIES: its old lines (comments too) go, the new ones stand where it
// stood, or at the end when it was missing. A missing file is created.
// Answers "" when written; else the reason, with nothing changed: "FILE: error text", or a
// section or key the format cannot carry (empty, '[' ']', '=' in a key, a line break). A line
// break in a value is written as a blank. A file that exists but cannot be read is left alone.
std::string writeIniSection(std::string_view file, std::string_view section,
                            const IniEntries& entries, Charset charset = Charset::Utf8);

// Sets ENTRIES in SECTION in one write: a key's line is replaced in place, a new key goes
// after the section's last entry; the section's other keys and comments stay.
std::string putIniEntries(std::string_view file, std::string_view section,
                          const IniEntries& entries, Charset charset = Charset::Utf8);

}  // namespace rt::os

// Settings files with the profile semantics users know from .INI files: sections and keys
// compared without case, a missing file, section or key gives the caller's default, and a
// write creates the file and the section while keeping every other line as it was.
// Files live in the working folder: the Windows-style name ".\MIRTA.INI" means "./MIRTA.INI".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

// The file name as this system opens it: trailing blanks cut, '\' turned into '/'.
// ".\MIRTA.INI" -> "./MIRTA.INI"; "C:\X\A.INI" -> "C:/X/A.INI". The case is kept as given.
std::string localPath(std::string_view name);

// The value of KEY in SECTION of FILE, blanks around it removed and one pair of enclosing
// quotes ("..." or '...') taken off. A key present with an empty value reads as "", not as
// the default. The first section and the first key of a name win when a file repeats one.
std::string getIni(std::string_view file, std::string_view section, std::string_view key,
                   std::string_view defaultValue = {});

// The value read as a whole number: optional blanks and sign, then digits up to the first
// other character; a present value without digits reads as 0. Missing key: the default.
std::int64_t getIniInt(std::string_view file, std::string_view section, std::string_view key,
                       std::int64_t defaultValue = 0);

// Sets KEY in SECTION of FILE to VALUE. The file and the section are created when missing;
// the key's line is replaced in place, or added at the end of its section; comments, other
// sections and keys, and the file's line ends (LF or CR LF) are kept.
// A line break inside VALUE would split the entry, so each CR or LF is written as a blank.
// The new file replaces the old one at once (written beside it, then renamed), and writers
// of this process take turns, so two threads never lose each other's keys.
// Returns false, with the file left as it was, when the file cannot be written or when the
// section or key is empty or holds a character the format cannot carry ('[', ']', '=' in a
// key, a line break).
bool putIni(std::string_view file, std::string_view section, std::string_view key,
            std::string_view value);
bool putIni(std::string_view file, std::string_view section, std::string_view key,
            std::int64_t value);

}  // namespace rt

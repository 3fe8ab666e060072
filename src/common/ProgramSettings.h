// The workstation's programs for file types, kept in .\KARTINKA.INI, section FILES: FILES=n
// and one entry per key 1..n in fixed positions (types 1-100, name 101-120, command line
// 121-420, counted in characters). OPEN_ESKIZ reads them, OPEN_GRAF edits them.
#pragma once

#include <string>
#include <vector>

namespace files {

inline constexpr const char* kSettingsFile = "KARTINKA.INI";
inline constexpr std::size_t kTypesWidth = 100, kNameWidth = 20, kCommandWidth = 300;

struct Program {
    std::string name;     // as shown in the menus, trailing blanks cut
    std::string types;    // any notation and separators
    std::string command;  // the command line, trailing blanks cut
};

// The raw entries 1..n as stored (an entry that is missing reads as empty).
std::vector<std::string> readEntries(const std::string& file = kSettingsFile);

// An entry by the current layout; a short or garbled entry gives empty fields.
Program currentLayout(const std::string& entry);
// An entry by the earlier layout: one type in 1-5, the name in 6-25, the command from 26.
Program earlierLayout(const std::string& entry);
// The entries are taken for the earlier layout only when none could be a current one: a
// current entry has at least 120 characters (its types and name padded to their widths).
bool isEarlierLayout(const std::vector<std::string>& entries);

// The entry text of a program: types in upper case, each part padded to its width.
std::string entryText(const Program& p);

// Writes the programs sorted by command line as the whole file: written apart, then renamed
// over the old one, so a failure leaves the old file as it was. "" when written, else the
// reason.
std::string save(std::vector<Program> programs, const std::string& file = kSettingsFile);

// Upper case of Latin and Cyrillic letters.
std::string upper(const std::string& s);

// Splits a command line into words: blanks separate, a double-quoted part is one word (its
// quotes taken off); nothing else is special.
std::vector<std::string> splitCommand(const std::string& line);

}  // namespace files

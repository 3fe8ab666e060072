// The mail hand-off: this system never sends mail. A letter's keys go into one section of a
// settings file that the outside mail program reads (".\VESTNIK.INI"), and then that
// program is started, without waiting. Which program, and the code page of the hand-off
// file, are settings of the workstation: ".\MIRTA.INI", section [MAIL],
//   PROGRAM=the mail program (a path, or a name looked up on PATH); started with no argument
//           in the working folder, where it finds the hand-off file;
//   CHARSET=UTF-8 (the default) or CP1251, for a mail program that reads Windows files.
#pragma once

#include <string>
#include <string_view>

#include "runtime/os/IniSection.h"

namespace rt::os {

struct MailSettings {
    std::string program;  // "" when none is configured
    Charset charset = Charset::Utf8;
};
MailSettings mailSettings();

// The message when no mail program is configured.
inline constexpr const char* kNoMailProgram =
    "Почтовая программа не указана: задайте её в файле MIRTA.INI, раздел [MAIL], ключ PROGRAM.";

// Writes KEYS into SECTION of FILE in one write (the section's other keys keep their values,
// as a letter leaves the keys it does not set), then starts the mail program. Answers "" when
// both are done; else what went wrong: the file's error (then nothing is started), the
// message above, or the program's start error (the hand-off then stays written).
std::string handOffMail(std::string_view file, std::string_view section, const IniEntries& keys);

// The hand-off section as it stands, read in the configured code page.
IniEntries readHandOff(std::string_view file, std::string_view section);

}  // namespace rt::os

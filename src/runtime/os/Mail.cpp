// The mail hand-off over the section writer and the program start.
#include "runtime/os/Mail.h"

#include "runtime/core/Settings.h"
#include "runtime/core/Utf8.h"
#include "runtime/os/Program.h"

namespace rt::os {

MailSettings mailSettings() {
    MailSettings s;
    s.program = std::string(utf8::trim(getIni(".\\MIRTA.INI", "MAIL", "PROGRAM")));
    const std::string charset = utf8::fold(utf8::trim(getIni(".\\MIRTA.INI", "MAIL", "CHARSET")));
    // Any other value, a misspelt one included, leaves the default UTF-8.
    if (charset == "cp1251" || charset == "windows-1251") s.charset = Charset::Cp1251;
    return s;
}

std::string handOffMail(std::string_view file, std::string_view section, const IniEntries& keys) {
    // Read once, so that the code page and the program of one hand-off come from the same reading.
    const MailSettings settings = mailSettings();
    // The write comes first because the program started below reads this file; with no program
    // configured the keys are written all the same.
    if (std::string e = putIniEntries(file, section, keys, settings.charset); !e.empty()) return e;
    if (settings.program.empty()) return kNoMailProgram;
    return start({settings.program}).error;
}

IniEntries readHandOff(std::string_view file, std::string_view section) {
    return readIniSection(file, section, mailSettings().charset);
}

}  // namespace rt::os

// OPEN_ESKIZ: the last entry whose types hold the extension is the default; the menu offers
// it and every program by name. The chosen command line is split into words and the path
// appended as one argument, started without a shell; a failure is told with the command.
#include "common/OPEN_ESKIZ.h"

#include "common/ProgramSettings.h"
#include "runtime/core/Utf8.h"
#include "runtime/os/Program.h"
#include "runtime/ui/Dialogs.h"
#include "shared/services/Messages.h"

#include <vector>

namespace {

std::string cutRight(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// A name as a popup item: the menu's own marks are taken out.
std::string menuText(const std::string& name)
{
    std::string out;
    for (char c : name)
        if (c != '|' && c != '{' && c != '}') out += c;
    while (!out.empty() && (out.front() == '~' || out.front() == '+' || out.front() == '-'))
        out.erase(out.begin());
    return out.empty() ? std::string("?") : out;
}

void tell(const rt::os::Started& s, const std::string& command)
{
    // The launcher's text is "PROGRAM: reason"; the notice wants the reason itself.
    std::string reason = s.error;
    if (auto colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
    SOOB(reason + ":\r\n" + command);
}

}  // namespace

void OPEN_ESKIZ(std::string file, std::string ext)
{
    ext = cutRight(files::upper(ext));
    file = cutRight(file);
    std::vector<files::Program> programs;
    for (const std::string& e : files::readEntries()) programs.push_back(files::currentLayout(e));

    int chosenDefault = -1;
    std::vector<int> listed;  // entry index per submenu item
    for (std::size_t i = 0; i < programs.size(); ++i) {
        if (!ext.empty() && programs[i].types.find(ext) != std::string::npos)
            chosenDefault = static_cast<int>(i);
        if (i == 0 || programs[i].name != programs[i - 1].name) listed.push_back(static_cast<int>(i));
    }
    if (chosenDefault < 0) {
        const rt::os::Started s = rt::os::openFile(file);
        if (!s.ok()) tell(s, file);
        return;
    }
    std::string menu = "Открыть в " + menuText(programs[chosenDefault].name) + "|-|Открыть с помощью{";
    for (std::size_t k = 0; k < listed.size(); ++k)
        menu += (k ? "|" : "") + menuText(programs[listed[k]].name);
    menu += "}";
    const int answer = rt::popup(menu);
    if (answer <= 0) return;
    const int entry = answer == 1 ? chosenDefault : (answer - 2 < static_cast<int>(listed.size())
                                                        ? listed[answer - 2] : -1);
    if (entry < 0) return;
    const std::string command = programs[entry].command;
    rt::os::Args args = files::splitCommand(command);
    args.push_back(file);
    const rt::os::Started s = rt::os::start(args);
    if (!s.ok()) tell(s, command + " " + file);
}

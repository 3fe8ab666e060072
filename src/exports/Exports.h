// The export registry: every procedure the library offers its host, by the name the host
// calls it with. `mirta_call` is the C entry point for a program that loads the library:
// it runs the export on the calling thread, as the host's call did.
#pragma once

#include <string_view>
#include <vector>

namespace exports {

using Procedure = void (*)();

struct Export {
    std::string_view name;  // "RESURSES", "MIRTA:INIT"
    Procedure procedure;
};

// Every export, in menu order: the set-up pair, then the subsystems' procedures.
const std::vector<Export>& registry();
// The export of that name (exact, as the host spells it); nullptr when there is none.
const Export* find(std::string_view name);
// Runs the export on the calling thread: 0 when it ran, -1 for an unknown name.
int call(std::string_view name);

// MIRTA:INIT and MIRTA:KILL: the host hands over its error and settings objects; the
// library keeps nothing of them.
void init();
void kill();

}  // namespace exports

extern "C" int mirta_call(const char* name);

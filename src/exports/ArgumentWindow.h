// The small window in which the host asks for an export's arguments before it calls the
// export from the menu: a prompt and an entry per argument, OK and Cancel. A text that does
// not fit its argument's type is told and the entry keeps the focus.
#pragma once

#include "exports/Exports.h"

#include <optional>
#include <string>
#include <vector>

namespace exports {

// The arguments as typed, each read back by readArgument; nullopt when the user cancelled.
// Runs on the calling procedure thread.
std::optional<std::vector<std::string>> askArguments(const Export& e);

// The controls, for tests: "?ARG1", "?ARG2", ... with prompts "?ARG1:Prompt", ...
std::string argumentEntry(std::size_t index);  // 0-based index

}  // namespace exports

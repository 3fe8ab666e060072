// The process's log: one line per failure that the user was told of or that nobody could be
// told of, on standard error (where a desktop session or a test run keeps it), each stamped
// with the local time and the process id.
#pragma once

#include <string_view>

namespace rt {

void logLine(std::string_view text);

}  // namespace rt

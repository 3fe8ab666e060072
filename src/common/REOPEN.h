// REOPEN: the tables of a fixed list that the calling thread has open (use counter not 0)
// are open in shared read-write afterwards. Called by the tooling catalogue right after it
// started the access-rights editor, and by the host. No window, no message.
#pragma once

#include <string_view>
#include <vector>

namespace reopen {
// The tables in the order they are visited.
const std::vector<std::string_view>& tableNames();
}  // namespace reopen

void REOPEN();

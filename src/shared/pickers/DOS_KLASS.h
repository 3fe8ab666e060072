// DOS_KLASS of the reference-book library: may the current user change the positions of a
// catalogue class or template? Stand-in over the rights rows of SPRAV.
#pragma once

#include <cstdint>

// Non-zero when the user's group holds the write right (a kind-23 row, KLASS_SPR 2) on the
// class or on one of its ancestors by ID_SPAR; a cycle in the chain ends the walk. Silent:
// 0 ends the caller's operation without a message.
std::int32_t DOS_KLASS(std::int32_t klass, int unused = 0);

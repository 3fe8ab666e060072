// The user's rights, kept in the rights rows of SPRAV that the access-rights editor writes:
// a kind-23 row grants its user group (KOD_SPR, a kind-9 row) the level KLASS_SPR (1 read,
// 2 write) on the protected row ID_SPAR. A protected area N is the kind-24 row whose KOD_SPR
// is N. The current user is IDSOTR; the group is the employee's SOT:ID_ROLE.
#pragma once

#include <cstdint>

namespace svc {
// The kinds of SPRAV rows the rights store is made of.
inline constexpr int kRightKind = 23;
inline constexpr int kAreaKind = 24;
}  // namespace svc

// Non-zero when the current user's group holds a right of at least `level` on the area
// `area`. An unknown user, an unknown area, no right row or a database failure refuse.
// With `show` 1 a refusal is told to the user; with 0 the test is silent.
int DOSTUP(int area, int level, int show);

// Non-zero when the current user's group holds a right of at least `mode` (1 use/read,
// 2 change) on the SPRAV row `id` itself. Silent: the callers tell a refusal themselves.
std::int32_t DOSSPRAV(std::int32_t id, std::int32_t mode);

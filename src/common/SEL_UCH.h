// SEL_UCH, window "Перечень подразделений": the subdivision picker over PERSLUG, one class,
// optionally only the subdivisions whose parent belongs to one workshop; called by the host.
#pragma once

#include <cstdint>

// Answers the chosen subdivision's ID_SPR with GLOBALRESPONSE 1; 0 and 2 when cancelled.
// `cex` 0 lists every subdivision of `klass`; another value only those whose parent's
// workshop (GET_CEX) is `cex`.
std::int32_t SEL_UCH(std::uint8_t klass, std::int32_t cex);

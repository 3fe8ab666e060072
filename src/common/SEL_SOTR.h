// SEL_SOTR, window " Список" and the caller's text: the employee picker over the employees
// not dismissed, optionally of the subdivisions with a digit at a place of their long name;
// called by the host. Answers the chosen employee's ID_SOTR.
#pragma once

#include <cstdint>
#include <string_view>

// `id` is kept for the callers and narrows nothing. `place` 0 lists every employee; 1 or
// more only those whose subdivision's L_NAME has, at that character, the decimal `digit`.
// 0 and GLOBALRESPONSE 2 when the user cancels; GLOBALREQUEST 4 makes the closing button a
// cancel, otherwise it answers the highlighted employee.
std::int32_t SEL_SOTR(std::int32_t id, std::uint8_t place, std::uint8_t digit,
                      std::string_view title);

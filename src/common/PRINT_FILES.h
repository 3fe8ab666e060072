// PRINT_FILES: one sketch of the technology (its FILEESK elements of owner kind 2: pictures,
// texts, lines) laid out on a report page, previewed, and printed when the user asks.
#pragma once

#include <cstdint>
#include <string>

namespace sketch {
// An element's place on the page in thousandths of an inch from its sketch units, each part
// computed exactly and cut towards zero: left X×16.5+300, top Y×16.5, width W×16.5×0.932,
// height H×16.5.
struct Place {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Place&) const = default;
};
Place placeOf(int x, int y, int w, int h);
// The points of a text element's size code (its EXT's first character).
double pointsOf(char code);
}  // namespace sketch

void PRINT_FILES(std::int32_t node);

// Colours. The model keeps 0xRRGGBB (red in the high byte, as Qt and the web write it);
// the stored colours of the database and the layouts are Windows COLORREF values, 0x00BBGGRR
// (red in the LOW byte). These two functions are the only place where one becomes the other.
#pragma once

#include <cstdint>

namespace rt {

// A stored COLORREF as the model's colour; negative values (none, the default) stay -1.
std::int32_t fromColorRef(std::int64_t colorRef);
// The model's colour as a stored COLORREF; -1 stays -1.
std::int64_t toColorRef(std::int32_t rgb);
// The model's colour from its three parts, 0..255 each.
constexpr std::int32_t rgb(int r, int g, int b) { return (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF); }

}  // namespace rt

// The one conversion between stored COLORREF values and the model's 0xRRGGBB.
#include "runtime/ui/Colour.h"

namespace rt {

namespace {

// Swaps the low and the third byte; the system bits above 24 are dropped.
std::int32_t swapRedBlue(std::int64_t v)
{
    auto u = static_cast<std::uint32_t>(v) & 0xFFFFFFu;
    return static_cast<std::int32_t>((u & 0xFF) << 16 | (u & 0xFF00) | (u >> 16 & 0xFF));
}

}  // namespace

std::int32_t fromColorRef(std::int64_t colorRef) { return colorRef < 0 ? -1 : swapRedBlue(colorRef); }

std::int64_t toColorRef(std::int32_t rgb) { return rgb < 0 ? -1 : swapRedBlue(rgb); }

}  // namespace rt

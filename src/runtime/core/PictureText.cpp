// Text pictures: the first n characters, blank-padded for display; typed text longer than
// the picture is refused.
#include "runtime/core/Picture_p.h"
#include "runtime/core/Utf8.h"

namespace rt::pic::detail {

std::string formatText(std::string_view text, const Picture& p) {
    return utf8::fit(text, static_cast<std::size_t>(p.size));
}

std::optional<std::string> readText(std::string_view text, const Picture& p) {
    const std::string_view t = utf8::clip(text);
    if (utf8::length(t) > static_cast<std::size_t>(p.size)) return std::nullopt;
    return std::string(text.substr(0, t.size()));
}

}  // namespace rt::pic::detail

// Quote doubling and identifier checks for SQL text built by the code.
#include "shared/services/SqlText.h"

namespace svc {

std::string doubleQuotes(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    for (char c : text) {
        out += c;
        // The second quote follows the first at once: O'Neil, 6 bytes, becomes O''Neil, 7 bytes.
        if (c == '\'') out += '\'';
    }
    return out;
}

std::string sqlLiteral(std::string_view text)
{
    return "'" + doubleQuotes(text) + "'";
}

bool isSqlIdentifier(std::string_view name)
{
    if (name.empty() || name.size() > 63) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        // The first byte must be a letter or '_': S_KTS passes, 1A and $A do not. The ranges are
        // ASCII, so a Cyrillic letter is refused in any place.
        if (i == 0 ? !letter : !(letter || digit || c == '$')) return false;
    }
    return true;
}

}  // namespace svc

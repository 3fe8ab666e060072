// UTF-8 counting, cutting and case folding. Invalid bytes count as one character each, so
// a damaged text is still cut at some boundary and never read past its end.
#include "runtime/core/Utf8.h"

namespace rt::utf8 {
namespace {

// Bytes taken by the character that starts at s[i] (1 for a stray or truncated sequence).
std::size_t charLen(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + n > s.size()) return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

}  // namespace

std::size_t length(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); i += charLen(s, i)) ++count;
    return count;
}

std::size_t prefixBytes(std::string_view s, std::size_t n) {
    // Every character takes a byte at least: a text of no more bytes fits whole. Each field
    // of every row a view reads is cut this way.
    if (s.size() <= n) return s.size();
    std::size_t i = 0;
    for (std::size_t count = 0; i < s.size() && count < n; ++count) i += charLen(s, i);
    return i;
}

std::string left(std::string_view s, std::size_t n) { return std::string(s.substr(0, prefixBytes(s, n))); }

std::string fit(std::string_view s, std::size_t n) {
    std::string out = left(s, n);
    const std::size_t have = length(out);
    if (have < n) out.append(n - have, ' ');
    return out;
}

std::string fold(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = charLen(s, i);
        const auto b0 = static_cast<unsigned char>(s[i]);
        if (n == 1) {
            out.push_back(b0 >= 'A' && b0 <= 'Z' ? static_cast<char>(b0 + 32) : s[i]);
        } else if (n == 2) {
            const auto b1 = static_cast<unsigned char>(s[i + 1]);
            char32_t cp = ((b0 & 0x1Fu) << 6) | (b1 & 0x3Fu);
            if (cp >= 0x410 && cp <= 0x42F) cp += 0x20;       // А..Я -> а..я
            else if (cp >= 0x400 && cp <= 0x40F) cp += 0x50;  // Ѐ..Џ (Ё among them) -> ѐ..џ
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.append(s.substr(i, n));
        }
        i += n;
    }
    return out;
}

bool equalNoCase(std::string_view a, std::string_view b) { return fold(a) == fold(b); }

std::string_view clip(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string_view trim(std::string_view s) {
    s = clip(s);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

std::string encode(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string encode(std::u32string_view cs)
{
    std::string out;
    out.reserve(cs.size());
    for (char32_t c : cs) out += encode(c);
    return out;
}

std::u32string decode(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = charLen(s, i);
        const auto b0 = static_cast<unsigned char>(s[i]);
        char32_t cp = n == 1 ? b0 : n == 2 ? (b0 & 0x1Fu) : n == 3 ? (b0 & 0x0Fu) : (b0 & 0x07u);
        for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
        out.push_back(cp);
        i += n;
    }
    return out;
}

}  // namespace rt::utf8

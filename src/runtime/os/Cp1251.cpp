// CP1251: ASCII below 0x80, the Russian alphabet in 0xC0-0xFF (U+0410-U+044F in order), and
// a table for 0x80-0xBF.
#include "runtime/os/Cp1251.h"

#include <cstdint>

#include "runtime/core/Utf8.h"

namespace rt::os {
namespace {

// Converts byte by byte one way and character by character the other, both over this table and a
// fixed offset for the alphabet. toCp1251() has next() decode a character and byteOf() find its
// byte; what next() refuses comes out as U+FFFD, which has no byte and so ends as "?". A 0 in the
// table marks a byte without a character.
constexpr char16_t kHigh[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// The alphabet needs no search: U+042F gives 0xC0 + 0x1F = 0xDF. The rest is looked up by its
// place in kHigh.
char byteOf(char32_t c) {
    if (c < 0x80) return static_cast<char>(c);
    if (c >= 0x0410 && c <= 0x044F) return static_cast<char>(0xC0 + (c - 0x0410));
    for (int i = 0; i < 64; ++i)
        if (kHigh[i] != 0 && kHigh[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

// The next character of UTF-8 text at s[i], advancing i; U+FFFD for a byte that does not
// start a well-formed sequence (one byte is taken then).
char32_t next(std::string_view s, std::size_t& i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) { ++i; return c; }
    int len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    if (len == 0 || i + len > s.size()) { ++i; return 0xFFFD; }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. D0 96 gives
    // 0x10, then 0x10 << 6 | 0x16 = U+0416.
    char32_t v = c & (0x3F >> (len - 1));
    for (int k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) { ++i; return 0xFFFD; }
        v = (v << 6) | (b(i + k) & 0x3F);
    }
    const bool overlong = (len == 3 && v < 0x800) || (len == 4 && v < 0x10000);
    if (overlong || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) { ++i; return 0xFFFD; }
    i += len;
    return v;
}

}  // namespace

std::string fromCp1251(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) out += ch;
        else if (c >= 0xC0) out += utf8::encode(0x0410 + (c - 0xC0));
        else if (kHigh[c - 0x80] == 0) out += '?';
        else out += utf8::encode(kHigh[c - 0x80]);
    }
    return out;
}

std::string toCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    // No step in the loop header: next() moves i by at least one byte, so the loop ends.
    for (std::size_t i = 0; i < utf8.size();) out += byteOf(next(utf8, i));
    return out;
}

}  // namespace rt::os

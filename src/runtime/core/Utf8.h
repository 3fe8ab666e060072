// UTF-8 helpers for texts whose sizes are counted in characters: the length, the first n
// characters, blank padding, code points both ways, and a case fold for comparisons without
// case (ASCII Latin and Cyrillic, which is what names and settings of this system use).
// The one reading of damaged text for the whole runtime: a byte that does not start a whole
// sequence is one character of its own (decoded as the code point of its value).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rt::utf8 {

std::size_t length(std::string_view s);                    // characters, not bytes
std::string left(std::string_view s, std::size_t n);       // the first n characters
std::size_t prefixBytes(std::string_view s, std::size_t n); // bytes of the first n characters
std::string fit(std::string_view s, std::size_t n);        // first n, blank-padded to n
std::string fold(std::string_view s);                      // lower case of Latin and Cyrillic
bool equalNoCase(std::string_view a, std::string_view b);  // fold(a) == fold(b)
std::string encode(char32_t c);                            // one character as UTF-8
std::string encode(std::u32string_view cs);                // characters as UTF-8
std::u32string decode(std::string_view s);                 // the characters of a text

// Trailing blanks removed (the runtime's CLIP) and leading blanks removed (LEFT).
std::string_view clip(std::string_view s);
std::string_view trim(std::string_view s);

}  // namespace rt::utf8

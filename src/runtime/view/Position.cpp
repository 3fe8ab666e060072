// Position strings: "V1" then per value N (null), I<int>; , R<real>; or S<bytes>:<text>.
// Reals keep every digit (%.17g) so that a position names exactly the row it came from.
#include "runtime/view/Position.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rt {

// Writes a row's order values as one tagged string and reads such a string back into values. The
// two functions mirror each other: whatever the encoder writes for a type, the decoder must
// accept, so a new value type needs a branch in both. The head carries the number of values; for
// example 5, "AB" and null give "V3|I5;S2:ABN". The decoder answers nullopt at the first mismatch
// and never returns part of a list.
std::string encodePosition(const std::vector<Value>& values)
{
    // Made for every row a page reads: written into a buffer of the stack and copied once
    // (a longer one grows a string instead).
    char small[256];
    std::string big;
    std::size_t n = 0;
    auto put = [&](const char* p, std::size_t len) {
        // Once `big` holds anything, later pieces must go there too, even ones that would fit in
        // `small`, or they would come out of order.
        if (big.empty() && n + len <= sizeof small) {
            std::memcpy(small + n, p, len);
            n += len;
            return;
        }
        if (big.empty()) big.assign(small, n);
        big.append(p, len);
    };
    auto tag = [&](char c) { put(&c, 1); };
    char buf[40] = {};
    auto number = [&](auto v) {
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        put(buf, static_cast<std::size_t>(end - buf));
    };
    tag('V');
    number(values.size());
    tag('|');
    for (const Value& v : values) {
        if (v.isNull()) {
            tag('N');
        } else if (v.isInt()) {
            tag('I');
            number(v.toInt());
            tag(';');
        } else if (v.isReal()) {
            // 17 significant digits bring a double back unchanged; with sign, point and exponent
            // the text stays well within the 40 bytes of `buf`.
            const int len = std::snprintf(buf, sizeof buf, "%.17g", v.toReal());
            tag('R');
            put(buf, static_cast<std::size_t>(len));
            tag(';');
        } else {
            const std::string& s = v.str();
            tag('S');
            // The byte count goes before the text, so a string may itself hold ';', ':' or '|'
            // without any escaping.
            number(s.size());
            tag(':');
            put(s.data(), s.size());
        }
    }
    return big.empty() ? std::string(small, n) : big;
}

std::optional<std::vector<Value>> decodePosition(std::string_view text, std::size_t columns)
{
    std::string head = "V" + std::to_string(columns) + "|";
    // The bar closes the count, so a head of "V1|" does not match a text that begins "V12|".
    if (text.substr(0, head.size()) != head) return std::nullopt;
    std::size_t p = head.size();
    std::vector<Value> out;
    // Returns the text up to `end` and moves `p` past that delimiter.
    auto number = [&](char end) -> std::optional<std::string_view> {
        std::size_t e = text.find(end, p);
        if (e == std::string_view::npos) return std::nullopt;
        std::string_view n = text.substr(p, e - p);
        p = e + 1;
        return n;
    };
    while (p < text.size()) {
        char tag = text[p++];
        if (tag == 'N') {
            out.emplace_back();
        } else if (tag == 'I') {
            auto n = number(';');
            std::int64_t v = 0;
            if (!n || n->empty()) return std::nullopt;
            auto [end, ec] = std::from_chars(n->data(), n->data() + n->size(), v);
            // The whole piece must be used up: "12x" parses as 12 but stops early and is refused.
            if (ec != std::errc() || end != n->data() + n->size()) return std::nullopt;
            out.emplace_back(v);
        } else if (tag == 'R') {
            auto n = number(';');
            if (!n || n->empty()) return std::nullopt;
            // strtod needs a terminating zero, which a string_view does not promise, hence the
            // copy.
            std::string s(*n);
            char* end = nullptr;
            double v = std::strtod(s.c_str(), &end);
            if (end != s.c_str() + s.size()) return std::nullopt;
            out.emplace_back(v);
        } else if (tag == 'S') {
            auto n = number(':');
            std::size_t len = 0;
            if (!n || n->empty()) return std::nullopt;
            auto [end, ec] = std::from_chars(n->data(), n->data() + n->size(), len);
            // Compared by subtraction because `p + len` could wrap for a huge length; `p` is at
            // most text.size() here.
            if (ec != std::errc() || end != n->data() + n->size() || len > text.size() - p)
                return std::nullopt;
            out.emplace_back(std::string(text.substr(p, len)));
            p += len;
        } else {
            return std::nullopt;
        }
    }
    if (out.size() != columns) return std::nullopt;
    return out;
}

}  // namespace rt

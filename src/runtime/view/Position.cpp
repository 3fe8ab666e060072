// Position strings: "V1" then per value N (null), I<int>; , R<real>; or S<bytes>:<text>.
// Reals keep every digit (%.17g) so that a position names exactly the row it came from.
#include "runtime/view/Position.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace rt {

std::string encodePosition(const std::vector<Value>& values)
{
    std::string out = "V" + std::to_string(values.size()) + "|";
    for (const Value& v : values) {
        if (v.isNull()) {
            out += 'N';
        } else if (v.isInt()) {
            out += 'I' + std::to_string(v.toInt()) + ';';
        } else if (v.isReal()) {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.17g", v.toReal());
            out += 'R';
            out += buf;
            out += ';';
        } else {
            std::string s = v.toString();
            out += 'S' + std::to_string(s.size()) + ':' + s;
        }
    }
    return out;
}

std::optional<std::vector<Value>> decodePosition(std::string_view text, std::size_t columns)
{
    std::string head = "V" + std::to_string(columns) + "|";
    if (text.substr(0, head.size()) != head) return std::nullopt;
    std::size_t p = head.size();
    std::vector<Value> out;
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
            if (ec != std::errc() || end != n->data() + n->size()) return std::nullopt;
            out.emplace_back(v);
        } else if (tag == 'R') {
            auto n = number(';');
            if (!n || n->empty()) return std::nullopt;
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

// Position strings: "V1" then per value N (null), I<int>; , R<real>; or S<bytes>:<text>.
// Reals keep every digit (%.17g) so that a position names exactly the row it came from.
#include "runtime/view/Position.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace rt {

std::string encodePosition(const std::vector<Value>& values)
{
    // Made for every row a page reads: appended in place, numbers without a temporary text.
    std::string out;
    std::size_t size = 8;
    for (const Value& v : values) size += v.isString() ? v.str().size() + 8 : 24;
    out.reserve(size);
    char buf[40];
    auto number = [&](std::size_t n) {
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
        out.append(buf, end);
    };
    out += 'V';
    number(values.size());
    out += '|';
    for (const Value& v : values) {
        if (v.isNull()) {
            out += 'N';
        } else if (v.isInt()) {
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v.toInt());
            out += 'I';
            out.append(buf, end);
            out += ';';
        } else if (v.isReal()) {
            std::snprintf(buf, sizeof buf, "%.17g", v.toReal());
            out += 'R';
            out += buf;
            out += ';';
        } else {
            const std::string& s = v.str();
            out += 'S';
            number(s.size());
            out += ':';
            out += s;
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

// Conversions of a Value to the kinds its readers ask for; they never throw.
#include "runtime/db/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace rt {

namespace {

// A double beyond the 64-bit range stops at its end: converting it as it is would be undefined.
std::int64_t wholePart(double d)
{
    constexpr double kTop = 9223372036854775808.0;  // 2^63
    d = std::trunc(d);
    // The largest 64-bit integer has no exact double and would round up to 2^63, so 2^63 itself
    // must already stop here. The lower end, -2^63, is exact and still converts, hence the plain
    // "<" below.
    if (d >= kTop) return std::numeric_limits<std::int64_t>::max();
    if (d < -kTop) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

}  // namespace

std::int64_t Value::toInt() const
{
    switch (v_.index()) {
    case 1: return std::get<1>(v_);
    case 2: {
        double d = std::get<2>(v_);
        if (!std::isfinite(d)) return 0;
        return wholePart(d);
    }
    case 3: {
        const std::string& s = std::get<3>(v_);
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        // strtod stops at the first character it can't use: "12.9 kg" gives 12 and "abc" gives 0.
        if (end == s.c_str() || !std::isfinite(d)) return 0;
        return wholePart(d);
    }
    default: return 0;
    }
}

double Value::toReal() const
{
    switch (v_.index()) {
    case 1: return static_cast<double>(std::get<1>(v_));
    case 2: return std::get<2>(v_);
    case 3: {
        const std::string& s = std::get<3>(v_);
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        return end == s.c_str() ? 0.0 : d;
    }
    default: return 0.0;
    }
}

std::string Value::toString() const
{
    switch (v_.index()) {
    case 1: return std::to_string(std::get<1>(v_));
    case 2: {
        char buf[64];
        // 15 digits hide the binary remainder: 0.1 + 0.2 shows as 0.3. Positions are encoded with
        // 17 instead, as they must read back exactly.
        std::snprintf(buf, sizeof buf, "%.15g", std::get<2>(v_));
        return buf;
    }
    case 3: return std::get<3>(v_);
    default: return {};
    }
}

const std::string& Value::emptyText()
{
    // str() hands out a reference, so the empty text must outlive the call.
    static const std::string empty;
    return empty;
}

std::string Value::take()
{
    return isString() ? std::move(std::get<3>(v_)) : toString();
}

}  // namespace rt

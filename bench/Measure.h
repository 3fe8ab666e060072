// What the benchmarks share besides their yardstick: running set-up SQL that must not fail,
// and the time per page at the top, the middle and the bottom of a scroll.
#pragma once

#include "runtime/db/Session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double micros(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// Set-up SQL on the thread's session; a failure ends the benchmark with the driver's text.
inline void must(const std::string& sql, const std::vector<rt::Value>& params = {})
{
    rt::Session& s = rt::Session::current();
    if (!s.exec(sql, params)) {
        std::fprintf(stderr, "%s\n%s\n", sql.c_str(), s.error().driverText.c_str());
        std::exit(1);
    }
}

// The median of a stretch of page times: other work on the machine only adds outliers.
inline double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

struct Places {
    double top, middle, bottom;
};

// The medians of `sample` pages (at most a third of them) at the start, the middle and the
// end of the pages in the order they were read.
inline Places places(const std::vector<double>& pages, std::size_t sample)
{
    const std::size_t n = pages.size();
    if (n == 0) return {0, 0, 0};
    const std::size_t k = std::max<std::size_t>(1, std::min<std::size_t>(sample, n / 3));
    auto stretch = [&](std::size_t from) {
        from = std::min(from, n - k);
        return median(std::vector<double>(pages.begin() + static_cast<long>(from),
                                          pages.begin() + static_cast<long>(from + k)));
    };
    return {stretch(0), stretch(n / 2 - std::min(n / 2, k / 2)), stretch(n - k)};
}

}  // namespace bench

// What the benchmarks share besides their yardstick: running set-up SQL that must not fail,
// the time per page at the top, the middle and the bottom of a scroll, and a book's pages set
// against the same pages read bare.
#pragma once

#include "runtime/db/Session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sched.h>

namespace bench {

// One core of those the process may use, for it and every thread it starts. The cores of this
// kind of machine run at speeds that differ for seconds at a time, and a wake-up across cores
// costs far more than on a desk: a book's thread and the bare reads on two cores compare the
// cores. On one, the book's side still pays its switches between the driver and its thread.
inline void oneCore()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return;
    for (int c = 0; c < CPU_SETSIZE; ++c) {
        if (!CPU_ISSET(c, &set)) continue;
        CPU_ZERO(&set);
        CPU_SET(c, &set);
        if (sched_setaffinity(0, sizeof set, &set) == 0) std::printf("on core %d alone\n", c);
        return;
    }
}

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

// A book scrolled down and back up, each of its pages followed by the same page read bare;
// the times per page, top first.
struct PageTimes {
    std::vector<double> bookDown, bookUp, bareDown, bareUp;
};

// The book's page against the bare page read right after it, pair by pair: a burst of other
// work on the machine weighs on both of a pair.
inline std::vector<double> pairRatios(const std::vector<double>& book, const std::vector<double>& bare)
{
    std::vector<double> r;
    for (std::size_t i = 0; i < book.size() && i < bare.size(); ++i) r.push_back(book[i] / bare[i]);
    return r;
}

// The highest ratio of the three places, down or up.
inline double worstOf(const PageTimes& t, std::size_t sample)
{
    const Places d = places(pairRatios(t.bookDown, t.bareDown), sample);
    const Places u = places(pairRatios(t.bookUp, t.bareUp), sample);
    return std::max({d.top, d.middle, d.bottom, u.top, u.middle, u.bottom});
}

// The times per page and the ratios at the three places, each line led by `indent`.
inline void printPages(const PageTimes& t, std::size_t sample, const char* indent = "")
{
    const Places d = places(t.bookDown, sample), u = places(t.bookUp, sample);
    const Places bd = places(t.bareDown, sample), bu = places(t.bareUp, sample);
    std::printf("%sus per page     top      middle   bottom\n", indent);
    std::printf("%sbook page down  %8.1f %8.1f %8.1f\n", indent, d.top, d.middle, d.bottom);
    std::printf("%sbare page down  %8.1f %8.1f %8.1f\n", indent, bd.top, bd.middle, bd.bottom);
    std::printf("%sbook page up    %8.1f %8.1f %8.1f\n", indent, u.top, u.middle, u.bottom);
    std::printf("%sbare page up    %8.1f %8.1f %8.1f\n", indent, bu.top, bu.middle, bu.bottom);
    const Places xd = places(pairRatios(t.bookDown, t.bareDown), sample);
    const Places xu = places(pairRatios(t.bookUp, t.bareUp), sample);
    std::printf("%sratio down      %7.2fx %7.2fx %7.2fx\n", indent, xd.top, xd.middle, xd.bottom);
    std::printf("%sratio up        %7.2fx %7.2fx %7.2fx\n", indent, xu.top, xu.middle, xu.bottom);
}

}  // namespace bench

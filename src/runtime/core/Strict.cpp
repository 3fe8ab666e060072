// The strict-names switch and the report of an unknown name.
#include "runtime/core/Strict.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace rt {

bool strictNames()
{
    // Worked out on the first call and kept, so a later change of the variable has no effect.
    // Without NDEBUG the environment is not consulted.
    static const bool on = [] {
#ifndef NDEBUG
        return true;
#else
        const char* v = std::getenv("MIRTA_STRICT");
        return v && std::strcmp(v, "1") == 0;
#endif
    }();
    return on;
}

void unknownName(std::string_view what)
{
    if (strictNames()) {
        // The precision bounds the print, as a string_view need not end in a null.
        std::fprintf(stderr, "MIRTA: unknown name: %.*s\n", static_cast<int>(what.size()), what.data());
        std::fflush(stderr);
        std::abort();
    }
    static std::mutex m;
    // Never deleted, so a report during program exit still finds it.
    static auto* seen = new std::set<std::string, std::less<>>;
    std::lock_guard lock(m);
    if (!seen->emplace(what).second) return;
    std::fprintf(stderr, "MIRTA: unknown name: %.*s\n", static_cast<int>(what.size()), what.data());
}

}  // namespace rt

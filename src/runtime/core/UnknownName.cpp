// The switch for unknown names and the once-only log of a release build (UnknownName.h).
#include "runtime/core/UnknownName.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

namespace rt {

namespace {

bool strictByDefault()
{
    if (const char* env = std::getenv("MIRTA_STRICT_NAMES"); env && *env)
        return std::string(env) != "0";
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

std::atomic<int>& strictFlag()
{
    static std::atomic<int> flag{strictByDefault() ? 1 : 0};
    return flag;
}

}  // namespace

bool strictNames() { return strictFlag().load(std::memory_order_relaxed) != 0; }

void setStrictNames(bool strict) { strictFlag().store(strict ? 1 : 0, std::memory_order_relaxed); }

void unknownName(const std::string& message)
{
    if (strictNames()) throw UnknownName(message);
    static std::mutex m;
    static std::set<std::string>* told = new std::set<std::string>;  // lives to the end
    {
        std::lock_guard lock(m);
        if (!told->insert(message).second) return;
    }
    std::fprintf(stderr, "mirta: %s\n", message.c_str());
}

}  // namespace rt

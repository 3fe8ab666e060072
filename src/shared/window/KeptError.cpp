// The kept error store: one per process under a lock, each entry tagged with the thread
// that kept it and removed when that thread's next warning takes it.
#include "shared/window/KeptError.h"

#include "runtime/core/Utf8.h"
#include "runtime/ui/Threads.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

namespace wnd {

namespace {

std::mutex mtx;

// Thread numbers are handed out again after a thread ends: an entry also names the very
// thread that kept it, so a later thread of the same number never takes it.
struct Kept {
    std::uint64_t keeper = 0;
    rt::Error error;
};
std::map<int, Kept> kept;  // by thread number

std::uint64_t thisThread()
{
    static std::atomic<std::uint64_t> serial{0};
    thread_local const std::uint64_t me = ++serial;
    return me;
}

// This thread's entry, or end(); a stale one left by an ended thread of this number goes.
std::map<int, Kept>::iterator mine(int t)
{
    auto it = kept.find(t);
    if (it != kept.end() && it->second.keeper != thisThread()) {
        kept.erase(it);
        return kept.end();
    }
    return it;
}

}  // namespace

void keepError(const rt::Error& error)
{
    // The rules keep each text in 255 characters.
    rt::Error e = error;
    e.text = rt::utf8::left(e.text, kKeptTextSize);
    e.driverText = rt::utf8::left(e.driverText, kKeptTextSize);
    int t = rt::currentThread();
    std::lock_guard lock(mtx);
    kept[t] = Kept{thisThread(), std::move(e)};
}

std::optional<rt::Error> takeKeptError()
{
    int t = rt::currentThread();
    std::lock_guard lock(mtx);
    auto it = mine(t);
    if (it == kept.end()) return std::nullopt;
    rt::Error e = std::move(it->second.error);
    kept.erase(it);
    return e;
}

bool hasKeptError()
{
    int t = rt::currentThread();
    std::lock_guard lock(mtx);
    return mine(t) != kept.end();
}

void clearKeptError()
{
    int t = rt::currentThread();
    std::lock_guard lock(mtx);
    kept.erase(t);
}

}  // namespace wnd

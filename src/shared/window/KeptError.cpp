// The kept error store: one per process under a lock, each entry tagged with the thread
// that kept it and removed when that thread's next warning takes it.
#include "shared/window/KeptError.h"

#include "runtime/core/Utf8.h"
#include "runtime/ui/Threads.h"

#include <map>
#include <mutex>

namespace wnd {

namespace {

std::mutex mtx;
std::map<int, rt::Error> kept;  // by thread number

}  // namespace

void keepError(const rt::Error& error)
{
    // The rules keep each text in 255 characters.
    rt::Error e = error;
    e.text = rt::utf8::left(e.text, kKeptTextSize);
    e.driverText = rt::utf8::left(e.driverText, kKeptTextSize);
    int t = rt::currentThread();
    std::lock_guard lock(mtx);
    kept[t] = std::move(e);
}

std::optional<rt::Error> takeKeptError()
{
    int t = rt::currentThread();
    std::lock_guard lock(mtx);
    auto it = kept.find(t);
    if (it == kept.end()) return std::nullopt;
    rt::Error e = std::move(it->second);
    kept.erase(it);
    return e;
}

bool hasKeptError()
{
    int t = rt::currentThread();
    std::lock_guard lock(mtx);
    return kept.count(t) > 0;
}

void clearKeptError()
{
    int t = rt::currentThread();
    std::lock_guard lock(mtx);
    kept.erase(t);
}

}  // namespace wnd

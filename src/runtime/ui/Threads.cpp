// Procedure threads: numbers handed out smallest first and reused after a thread ends,
// one context (event queue, window stack) per thread, and the activity signal.
#include "runtime/ui/Threads.h"

#include "runtime/core/Log.h"
#include "runtime/core/ThreadNumber.h"
#include "runtime/core/UnknownName.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Threads_p.h"
#include "runtime/ui/Window.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>

namespace rt {

namespace {

// The numbers in use and their contexts. `m` guards the map, and `ended` is signalled after a
// thread's entry is removed. finish() takes the context's lock and this one in turn, never both
// together.
struct Registry {
    std::mutex m;
    std::condition_variable ended;
    std::map<int, std::shared_ptr<ThreadContext>> threads;

    std::shared_ptr<ThreadContext> make(bool started)
    {
        std::lock_guard lock(m);
        // Takes the smallest free number: with 1 and 3 in use, the next thread is 2.
        int n = 1;
        while (threads.count(n)) ++n;
        auto ctx = std::make_shared<ThreadContext>(n);
        ctx->started = started;
        threads[n] = ctx;
        return ctx;
    }
    void finish(const std::shared_ptr<ThreadContext>& ctx)
    {
        {
            std::lock_guard c(ctx->m);
            // Set under the context's own lock, which push() also takes, so a sender still holding
            // the context cannot queue an event after the clearing.
            ctx->ended = true;
            ctx->queue.clear();
        }
        {
            std::lock_guard lock(m);
            auto it = threads.find(ctx->number);
            // Comparing the context as well as the number keeps another thread's entry from being
            // erased.
            if (it != threads.end() && it->second == ctx) threads.erase(it);
        }
        ended.notify_all();
        detail::bumpActivity();
    }
};

Registry& registry()
{
    static Registry* r = new Registry;  // outlives every thread_local holder
    return *r;
}

// Gives the thread's number back when the thread ends. The first thread_local a started
// thread makes, so it is destroyed last: the end is signalled only after the thread's other
// thread_local state (its session, tables, buffers) is gone.
struct Holder {
    std::shared_ptr<ThreadContext> ctx;
    ~Holder()
    {
        // A thread that never needed a context has no number to give back.
        if (ctx) registry().finish(ctx);
    }
};
thread_local Holder tls;

// Never destroyed: a detached thread that is ending may still signal at process exit.
struct Activity {
    std::mutex m;
    std::condition_variable cv;
    std::atomic<std::uint64_t> count{0};
};
Activity& activitySignal()
{
    static Activity* a = new Activity;
    return *a;
}

}  // namespace

// Queues an event from any thread; window 0 addresses whichever window is on top when the event is
// looked at. Events for an ended thread are dropped silently. The waiters are notified after the
// lock is released, so they do not wake just to wait for it.
void ThreadContext::push(Event e, int window)
{
    {
        std::lock_guard lock(m);
        if (ended) return;
        queue.push_back({std::move(e), window});
        queued.fetch_add(1, std::memory_order_release);
    }
    cv.notify_all();
    detail::bumpActivity();
}

void ThreadContext::pushFront(std::vector<Event> events, int window)
{
    {
        std::lock_guard lock(m);
        if (ended) return;
        // Going backwards keeps the batch in order: events A and B before a queued C are put in as
        // B, then A, giving A, B, C.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            queue.push_front({std::move(*it), window});
        queued.fetch_add(1, std::memory_order_release);
    }
    cv.notify_all();
    detail::bumpActivity();
}

int ThreadContext::topId()
{
    // The stack does not own its windows, so those already destroyed are passed over on the way
    // down from the top.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (auto w = it->lock()) return w->id();
    return 0;
}

// Reads the queue, so the caller must hold `m`, as idle() does. With window 7 on top, an event for
// window 0 is deliverable to 7 but not to 5, while one addressed to 5 is deliverable to 5.
bool ThreadContext::deliverable(int window)
{
    int top = topId();
    for (auto& q : queue)
        if (q.window == window || (q.window == 0 && window == top)) return true;
    return false;
}

bool ThreadContext::idle()
{
    std::lock_guard lock(m);
    // An ended thread has nothing left to do; calling it idle keeps those who wait for it from
    // waiting on.
    if (ended) return true;
    // Events queued for other windows do not count: the thread is idle if the window it is
    // accepting for can take none of them.
    return accepting != 0 && !deliverable(accepting);
}

bool ThreadContext::busyAsking()
{
    std::lock_guard lock(m);
    return asking > 0;
}

namespace detail {

std::shared_ptr<ThreadContext> currentContext()
{
    if (!tls.ctx) {
        // A thread that start() did not launch, such as the main one, registers at its first call.
        // It is marked as not started, which keeps it out of startedThreads().
        tls.ctx = registry().make(false);
        noteThreadNumber(tls.ctx->number);
    }
    return tls.ctx;
}

// The shared pointer keeps the context alive after the lock is released, even if its thread ends
// meanwhile.
std::shared_ptr<ThreadContext> findContext(int thread)
{
    auto& r = registry();
    std::lock_guard lock(r.m);
    auto it = r.threads.find(thread);
    return it == r.threads.end() ? nullptr : it->second;
}

// Copies the list under the lock, so callers can go through it and lock single contexts without
// holding the registry.
std::vector<std::shared_ptr<ThreadContext>> allContexts()
{
    auto& r = registry();
    std::lock_guard lock(r.m);
    std::vector<std::shared_ptr<ThreadContext>> out;
    for (auto& [n, c] : r.threads) out.push_back(c);
    return out;
}

void bumpActivity()
{
    auto& a = activitySignal();
    {
        // The count is atomic, yet it is raised under the lock: otherwise a waiter could check it,
        // miss the notification and then go to sleep.
        std::lock_guard lock(a.m);
        ++a.count;
    }
    a.cv.notify_all();
}

std::uint64_t activity() { return activitySignal().count.load(); }

bool watch(const std::atomic<std::uint64_t>& counter, std::uint64_t seen,
           std::chrono::steady_clock::time_point until)
{
    // Yielding, not spinning: a thread sharing the core (the other side itself, on a busy
    // machine) runs at once.
    for (unsigned spins = 1;; ++spins) {
        if (counter.load(std::memory_order_acquire) != seen) return true;
        // The clock is read on every 16th round only, so the counter gets 16 looks even when
        // `until` has already passed.
        if (spins % 16 == 0 && std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::yield();
    }
}

// Take `seen` from activity() before testing the awaited condition; a change in between then ends
// the wait at once. It watches by yielding for up to kWatch, then sleeps until the deadline. It
// does not say which of the two ended it, so the caller must test again.
void waitActivity(std::uint64_t seen, std::chrono::steady_clock::time_point deadline)
{
    auto& a = activitySignal();
    if (watch(a.count, seen, std::min(deadline, std::chrono::steady_clock::now() + kWatch))) return;
    std::unique_lock lock(a.m);
    a.cv.wait_until(lock, deadline, [&] { return a.count.load() != seen; });
}

Asking::Asking() : ctx_(currentContext())
{
    {
        std::lock_guard lock(ctx_->m);
        // A count, not a flag, so questions nested on one thread keep it busy until the last is
        // done.
        ++ctx_->asking;
    }
    bumpActivity();
}

Asking::~Asking()
{
    {
        std::lock_guard lock(ctx_->m);
        --ctx_->asking;
    }
    bumpActivity();
}

}  // namespace detail

// The outermost frame of a procedure: an exception leaving a thread's function would end the whole
// process. The handlers only collect the text; logging and stop() follow once the exception has
// been dealt with.
bool runGuarded(const std::function<void()>& procedure)
{
    std::string what;
    try {
        procedure();
        return true;
    } catch (const UnknownName& e) {
        // A name the code uses that does not exist (strict names only): a fault of the
        // program, which stops here with the name rather than in a message box.
        std::fprintf(stderr, "mirta: %s\n", e.what());
        std::fflush(stderr);
        std::abort();
    } catch (const std::exception& e) {
        what = std::string("Unhandled error: ") + e.what();
    } catch (...) {
        what = "Unhandled error";
    }
    // Logged before stop(), so the record exists whatever happens there.
    logLine(what);
    stop(what);
    return false;
}

int start(std::function<void(const std::string&)> procedure, std::string argument)
{
    // Made on the caller's side, so the number can be returned and events posted to it before the
    // new thread has run.
    auto ctx = registry().make(true);
    std::thread([ctx, procedure = std::move(procedure), argument = std::move(argument)] {
        // Must come before anything that asks for the current context, or the thread would
        // register a second time under another number.
        tls.ctx = ctx;
        noteThreadNumber(ctx->number);
        runGuarded([&] { procedure(argument); });
    }).detach();
    return ctx->number;
}

int start(std::function<void()> procedure)
{
    return start([p = std::move(procedure)](const std::string&) { p(); });
}

int currentThread() { return detail::currentContext()->number; }

// True means the thread was found, not that the event was handled: push() still drops it if the
// thread ends first. Window 0 sends it to the top window.
bool post(int number, int thread)
{
    auto ctx = detail::findContext(thread);
    if (!ctx) return false;
    Event e;
    e.kind = EventKind::Posted;
    e.number = number;
    ctx->push(std::move(e), 0);
    return true;
}

bool postClose(int thread)
{
    auto ctx = detail::findContext(thread);
    if (!ctx) return false;
    Event e;
    e.kind = EventKind::CloseWindow;
    ctx->push(std::move(e), 0);
    return true;
}

bool threadRunning(int thread) { return detail::findContext(thread) != nullptr; }

bool waitThreadEnd(int thread, std::chrono::milliseconds timeout)
{
    auto ctx = detail::findContext(thread);
    // An unknown number counts as ended.
    if (!ctx) return true;
    auto& r = registry();
    std::unique_lock lock(r.m);
    return r.ended.wait_for(lock, timeout, [&] {
        auto it = r.threads.find(thread);
        // The number may already belong to a newer thread, so a different context under it also
        // means that the awaited one is gone.
        return it == r.threads.end() || it->second != ctx;
    });
}

// The map is ordered by number, so the result is ascending.
std::vector<int> startedThreads()
{
    auto& r = registry();
    std::lock_guard lock(r.m);
    std::vector<int> out;
    for (auto& [n, c] : r.threads)
        if (c->started) out.push_back(n);
    return out;
}

}  // namespace rt

// Inside the ui runtime: a thread's event queue and window stack, the registry of threads
// by number, and the process-wide activity signal the headless driver waits on.
#pragma once

#include "runtime/ui/Event.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace rt {

class WindowModel;

class ThreadContext {
public:
    struct Queued {
        Event event;
        int window = 0;  // the target window's id; 0: the thread's top window at delivery
    };

    explicit ThreadContext(int n) : number(n) {}
    const int number;

    std::mutex m;
    std::condition_variable cv;
    std::deque<Queued> queue;
    std::atomic<std::uint64_t> queued{0};  // events pushed so far (moves under m)
    std::vector<std::weak_ptr<WindowModel>> stack;  // open windows, bottom to top
    int accepting = 0;   // id of the window waiting in accept(), 0 none
    int asking = 0;      // questions (message box, popup, file dialog) being asked
    bool ended = false;
    bool started = false;  // made by start()

    void push(Event e, int window);
    void pushFront(std::vector<Event> events, int window);  // before everything queued
    int topId();                 // under m
    bool deliverable(int window);  // under m: an event queued for that accepting window
    bool idle();                 // waits in accept() with nothing to take, or ended
    bool busyAsking();
};

namespace detail {

// The calling thread's context (made on first use).
std::shared_ptr<ThreadContext> currentContext();
std::shared_ptr<ThreadContext> findContext(int thread);
std::vector<std::shared_ptr<ThreadContext>> allContexts();

// Activity: every queued event, window change, question and thread end bumps it.
void bumpActivity();
std::uint64_t activity();
// A step of the other side (a procedure back in accept(), the next input of a script) mostly
// comes within a fraction of a millisecond: watching a counter that long spares both sides a
// sleep and a wake-up per step, which would cost more than the step.
inline constexpr std::chrono::microseconds kWatch{1000};
// Watches, yielding the core, until `counter` differs from `seen` (true) or `until` passes
// (false).
bool watch(const std::atomic<std::uint64_t>& counter, std::uint64_t seen,
           std::chrono::steady_clock::time_point until);
// Waits until activity() differs from `seen` or `deadline` passes.
void waitActivity(std::uint64_t seen, std::chrono::steady_clock::time_point deadline);

// While a question is asked on this thread (headless waits treat it as settled).
class Asking {
public:
    Asking();
    ~Asking();
    Asking(const Asking&) = delete;
    Asking& operator=(const Asking&) = delete;
private:
    std::shared_ptr<ThreadContext> ctx_;
};

}  // namespace detail
}  // namespace rt

// The test's procedure run: its thread, what it keeps at its end, and the ending of what it
// left open through the headless driver.
#include "support/ProcRun.h"

#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Frontend.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace testsupport {

using namespace std::chrono_literals;

struct ProcRun::State {
    mutable std::mutex m;
    std::condition_variable cv;
    RunEnd out;
    bool gone = false;  // the thread's own state (session, tables) is destroyed
};

namespace {

// Made first on the run's thread, so destroyed after the thread's other thread-local state:
// the run counts as ended only once its session and buffers are gone.
struct Gone {
    explicit Gone(std::shared_ptr<ProcRun::State> s) : state(std::move(s)) {}
    Gone(const Gone&) = delete;
    Gone& operator=(const Gone&) = delete;
    ~Gone();
    std::shared_ptr<ProcRun::State> state;
};
thread_local std::unique_ptr<Gone> t_gone;

rt::headless::Driver* driver() { return dynamic_cast<rt::headless::Driver*>(&rt::frontend()); }

std::chrono::milliseconds timeoutOf(std::optional<std::chrono::milliseconds> t)
{
    if (t) return *t;
    if (auto* d = driver()) return d->timeout();
    return 10s;
}

}  // namespace

Gone::~Gone()
{
    {
        std::lock_guard lock(state->m);
        state->gone = true;
    }
    state->cv.notify_all();
}

ProcRun::ProcRun(std::function<void()> procedure, int request, const rt::TableDef& kept,
                 std::optional<int> mode, std::function<void()> prepare)
    : state_(std::make_shared<State>())
{
    auto state = state_;
    const rt::TableDef* def = &kept;
    thread_ = rt::start([state, procedure, request, def, mode, prepare] {
        t_gone = std::make_unique<Gone>(state);
        if (prepare) prepare();
        glo::GLOBALREQUEST = request;
        if (mode) glo::PRIZ = *mode;
        procedure();
        RunEnd r;
        r.ended = true;
        r.response = glo::GLOBALRESPONSE;
        r.vcr = glo::VCRREQUEST;
        r.buffer = rt::Table::of(*def).rec().values();
        rt::Session::release();
        std::lock_guard lock(state->m);
        state->out = std::move(r);
    });
}

ProcRun::~ProcRun()
{
    if (wait(0ms)) return;
    const auto timeout = timeoutOf(std::nullopt);
    if (auto* d = driver()) {
        d->endThread(thread_, timeout);
    } else {
        rt::postClose(thread_);
    }
    if (!wait(timeout))
        ADD_FAILURE() << "the procedure on thread " << thread_ << " still runs after "
                      << timeout.count() << " ms: its windows did not close";
}

bool ProcRun::wait(std::optional<std::chrono::milliseconds> timeout)
{
    std::unique_lock lock(state_->m);
    return state_->cv.wait_for(lock, timeoutOf(timeout), [&] { return state_->gone; });
}

RunEnd ProcRun::end() const
{
    std::lock_guard lock(state_->m);
    return state_->out;
}

}  // namespace testsupport

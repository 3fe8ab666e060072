// The one way to start, re-target and close the access-rights editor. PRIZ, the area handed
// along and THREAD_DOST change together under one lock, so that two access presses at once
// open one editor and a notice never reaches an editor that is on its way out.
#include "common/SPRDOST.h"

#include "runtime/ui/Event.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "shared/services/Rights.h"

#include <mutex>

namespace dost {

namespace {

struct State {
    std::mutex m;
    bool starting = false;  // an open() is between its checks and the start
    bool closing = false;   // the editor's window is going
    Target target;
};

State& state()
{
    static State s;
    return s;
}

}  // namespace

bool open(int area, std::int32_t object)
{
    State& s = state();
    {
        std::lock_guard lock(s.m);
        if (glo::THREAD_DOST != 0 || s.starting) return false;
        s.starting = true;
    }
    // The right is asked outside the lock: a refusal is told and waits for the user.
    const bool granted = DOSTUP(area, 2, 1) != 0;
    std::lock_guard lock(s.m);
    s.starting = false;
    if (!granted || glo::THREAD_DOST != 0) return false;
    s.target = {object, area};
    s.closing = false;
    glo::PRIZ = object;
    glo::THREAD_DOST = rt::start([] { SPRDOST(); });
    return true;
}

bool follow(int area, std::int32_t object)
{
    State& s = state();
    std::lock_guard lock(s.m);
    const int thread = glo::THREAD_DOST;
    if (thread == 0 || s.closing) return false;
    s.target = {object, area};
    glo::PRIZ = object;
    return rt::post(rt::kRetargetEvent, thread);
}

bool close()
{
    State& s = state();
    std::lock_guard lock(s.m);
    const int thread = glo::THREAD_DOST;
    if (thread == 0 || s.closing) return false;
    s.closing = true;
    return rt::postClose(thread);
}

bool running() { return glo::THREAD_DOST != 0; }

Target take()
{
    State& s = state();
    std::lock_guard lock(s.m);
    // PRIZ also carries other windows' modes: it is cleared only while it is still ours.
    if (glo::PRIZ == s.target.object) glo::PRIZ = 0;
    return s.target;
}

void closing()
{
    State& s = state();
    std::lock_guard lock(s.m);
    s.closing = true;
}

void ended(int thread)
{
    State& s = state();
    std::lock_guard lock(s.m);
    if (glo::THREAD_DOST == thread) {
        glo::THREAD_DOST = 0;
        s.closing = false;
        s.target = {};
    }
}

}  // namespace dost

// The host's BUFER entry (see BuferMenu.h). THREAD_BUFER is taken by one choice only, so that
// two quick choices never open two lists.
#include "common/BuferMenu.h"

#include "common/BUFER.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"

#include <thread>

namespace bufer {

namespace {

rt::WindowRef listWindow(int thread)
{
    for (const rt::WindowRef& w : rt::openWindows())
        if (w->thread() == thread && w->title() == kTitle) return w;
    return nullptr;
}

}  // namespace

std::string selectionText(std::int32_t id) { return "PRIZ = " + std::to_string(id); }

bool askSelection(int thread, std::chrono::milliseconds timeout)
{
    const rt::WindowRef w = listWindow(thread);
    if (!w || !rt::post(kHandOverEvent, thread)) return false;
    const auto until = std::chrono::steady_clock::now() + timeout;
    // The event is queued from here on, so the window is idle only once it has handled it.
    while (w->isOpen() && !w->idle()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return w->isOpen();
}

}  // namespace bufer

void BUFER_MENU()
{
    std::int32_t running = glo::THREAD_BUFER.load();
    if (running != 0 && rt::threadRunning(running)) {
        if (bufer::askSelection(running, std::chrono::minutes(5)))
            rt::message(bufer::selectionText(glo::PRIZ.load()), bufer::kTitle,
                        rt::Icon::Information);
        return;
    }
    // Free, or left by a thread that is gone: this choice opens the list.
    if (!glo::THREAD_BUFER.compare_exchange_strong(running, rt::currentThread())) return;
    BUFER();
}

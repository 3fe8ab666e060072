// The hand-over of texts between windows on two threads (see HandOver.h).
#include "shared/services/HandOver.h"

#include "runtime/ui/Event.h"
#include "runtime/ui/Threads.h"

namespace svc {

bool handOver(glo::SharedText& slot, std::string_view text, int receiver)
{
    if (text.empty() || receiver <= 0 || receiver == rt::currentThread() ||
        !rt::threadRunning(receiver))
        return false;
    if (slot.exchange(text).empty()) rt::post(rt::kUserEvent, receiver);
    return true;
}

std::string takeHandOver(glo::SharedText& slot) { return slot.exchange({}); }

}  // namespace svc

// The headless driver's printer: it keeps every page list it is given, for the test to read.
#include "runtime/ui/Headless_p.h"
#include "runtime/ui/Threads_p.h"

namespace rt::headless {

bool Driver::print(const rpt::Pages& pages)
{
    bool ready;
    {
        std::lock_guard lock(d->m);
        ready = d->printerReady;
        if (ready) d->printed.push_back(pages);
    }
    detail::bumpActivity();
    return ready;
}

std::vector<rpt::Pages> Driver::printed() const
{
    std::lock_guard lock(d->m);
    return d->printed;
}

void Driver::setPrinterReady(bool ready)
{
    std::lock_guard lock(d->m);
    d->printerReady = ready;
}

}  // namespace rt::headless

// The write-again loop of the update forms.
#include "shared/book/Retry.h"

#include "runtime/ui/Dialogs.h"
#include "shared/window/StandardWarnings.h"

namespace book {

Retried retryWrite(int warning, const std::function<int()>& write,
                   const std::function<bool(int)>& asks)
{
    for (;;) {
        Retried r;
        {
            // The inner block ends the wait cursor before the warning can be shown.
            rt::WaitCursor wait;
            r.result = write();
        }
        if (r.result == 0 || !asks(r.result)) return r;
        const rt::Button b = wnd::standardWarning(warning);
        if (b == rt::Yes) continue;
        // An answer other than Yes or No counts as Cancel, so NoButton remains only for results
        // that were not asked about.
        r.gaveUp = b == rt::No ? rt::No : rt::Cancel;
        return r;
    }
}

}  // namespace book

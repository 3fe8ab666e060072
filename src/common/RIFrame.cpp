// The integrity rules' transaction frame (RIFrame_p.h).
#include "common/RIFrame_p.h"

#include "shared/window/KeptError.h"

namespace ri {

// Begins a transaction and lets it end once: open_ is true only between a successful begin and the
// commit or rollback, so a later fail() does nothing and the kept error survives.
Frame::Frame(const std::vector<const rt::Table*>& tables) : tx_(kLockWaitSeconds, tables)
{
    open_ = tx_.began();
    if (!open_) {
        wnd::keepError(rt::Table::error());
        rt::Table::clearError();
    }
}

bool Frame::commit()
{
    if (!open_ || !tx_.commit()) return false;
    open_ = false;
    return true;
}

void Frame::fail()
{
    if (!open_) return;
    wnd::keepError(rt::Table::error());
    tx_.rollback();
    open_ = false;
}

}  // namespace ri

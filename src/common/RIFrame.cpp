// The integrity rules' transaction frame (RIFrame_p.h).
#include "common/RIFrame_p.h"

#include "shared/window/KeptError.h"

namespace ri {

namespace {

bool beginOver(const std::vector<const rt::Table*>& t)
{
    // The runtime takes the tables as a braced list; a rule covers one to three.
    switch (t.size()) {
    case 1: return rt::Table::begin(kLockWaitSeconds, {t[0]});
    case 2: return rt::Table::begin(kLockWaitSeconds, {t[0], t[1]});
    case 3: return rt::Table::begin(kLockWaitSeconds, {t[0], t[1], t[2]});
    default: return rt::Table::begin(kLockWaitSeconds, {});
    }
}

}  // namespace

Frame::Frame(const std::vector<const rt::Table*>& tables)
{
    began_ = beginOver(tables);
    open_ = began_;
    if (!began_) {
        wnd::keepError(rt::Table::error());
        rt::Table::rollback();
    }
}

Frame::~Frame()
{
    if (open_) rt::Table::rollback();
}

bool Frame::commit()
{
    if (!open_ || !rt::Table::commit()) return false;
    open_ = false;
    return true;
}

void Frame::fail()
{
    if (!open_) return;
    wnd::keepError(rt::Table::error());
    rt::Table::rollback();
    open_ = false;
}

}  // namespace ri

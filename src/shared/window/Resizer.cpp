// The window resizer: the opening size becomes the minimum; there is no maximum.
#include "shared/window/Resizer.h"

namespace wnd {

Resizer::Resizer(rt::Window& win) : win_(win)
{
    rt::Rect at = win.position();
    w_ = at.w;
    h_ = at.h;
    win_.setResizable(true);
    win_.setMinSize(w_, h_);
}

Resizer::~Resizer() { win_.setMinSize(0, 0); }

}  // namespace wnd

// The test's mouse on a window: presses at places, drags between rows, places and nowhere,
// and the window's timer fired on demand (the driver's windows never tick by the clock).
#include "runtime/ui/Headless_p.h"

namespace rt::headless {

// Shifts the window-relative point by the window's position in the snapshot, then scales it in
// integers. Multiplying before dividing keeps the fraction: with at.x 10 and x 5, 15 * 6 / 4 gives
// 22, while 6 / 4 taken first would give 15.
Place Win::place(int x, int y) const
{
    Rect at = m_->snapshot().at;
    Place p;
    p.x = x;
    p.y = y;
    p.screenX = (at.x + x) * 6 / 4;
    p.screenY = (at.y + y) * 13 / 8;
    return p;
}

Win& Win::clickAt(int x, int y)
{
    // What lies under the point decides: a Region gets a press under its own name, a Sheet, Panel
    // or Option counts as bare window, and another kind of control fails the test.
    std::string use = m_->controlAt(x, y);
    auto c = use.empty() ? std::nullopt : m_->control(use);
    if (c && c->type == ControlType::Region) return did(m_->userPressAt(use, place(x, y)), "a press on " + use);
    bool frame = c && (c->type == ControlType::Sheet || c->type == ControlType::Panel ||
                       c->type == ControlType::Option);
    if (c && !frame)
        drv_->fail("window \"" + m_->title() + "\" has " + use + " at " + std::to_string(x) + ", " +
                   std::to_string(y) + ": not a place without a control");
    return did(m_->userClickAt(place(x, y)), "a click at a place");
}

Win& Win::pressAt(std::string_view region, int x, int y)
{
    require(region);
    return did(m_->userPressAt(region, place(x, y)), "a press on " + std::string(region));
}

Win& Win::drag(const DragPoint& from, const DragPoint& to)
{
    // An end with an empty name is a place or nowhere, so there is no control to check for it.
    if (!from.use.empty()) require(from.use);
    if (!to.use.empty()) require(to.use);
    return did(m_->userDrag(from, to), "a drag from " + (from.use.empty() ? std::string("a place") : from.use));
}

Win& Win::drag(std::string_view source, int row, std::string_view target, int targetRow)
{
    return drag(DragPoint{std::string(source), row, std::nullopt},
                DragPoint{std::string(target), targetRow, std::nullopt});
}

Win& Win::tick(int n)
{
    // Each tick is settled before the next is sent, so the procedure handles them one by one. With
    // n of 0 or less nothing is fired.
    for (int i = 0; i < n; ++i) did(m_->userTick(), "a tick (no timer)");
    return *this;
}

}  // namespace rt::headless

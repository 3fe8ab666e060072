// The window resizer: the window may grow without limit and not shrink below the size it
// had when the resizer started (its opening size). Released when the resizer goes.
#pragma once

#include "runtime/ui/Window.h"

namespace wnd {

class Resizer {
public:
    // Takes the window's current size as its minimum and makes it resizable.
    explicit Resizer(rt::Window& win);
    ~Resizer();  // no minimum any more
    Resizer(const Resizer&) = delete;
    Resizer& operator=(const Resizer&) = delete;

    int minWidth() const { return w_; }
    int minHeight() const { return h_; }

private:
    rt::Window& win_;
    int w_ = 0, h_ = 0;
};

}  // namespace wnd

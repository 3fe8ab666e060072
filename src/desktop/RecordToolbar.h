// The frame's record toolbar: buttons 2000 to 2012 that send an accepted event with their
// number to the active window. Which buttons are usable, and their tips, are the model's
// (list mode or form mode, kept by each browse or form; the active one's are shown); this
// only draws them.
#pragma once

#include "runtime/ui/Toolbar.h"

#include <QToolBar>

#include <array>
#include <functional>

class QAction;

namespace desktop {

class RecordToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit RecordToolbar(QWidget* parent = nullptr);

    // Called with the button's number when the user presses an enabled button. By
    // default it is rt::toolbarPress (a beep when nothing takes it).
    std::function<void(int)> pressed;

    void setState(const rt::ToolbarState& state);
    // Reads the toolbar the model shows (the active window's) and draws it.
    void sync() { setState(rt::shownToolbar()); }
    QAction* button(int number) const;

private:
    std::array<QAction*, rt::vcr::kCount> actions_{};
};

}  // namespace desktop

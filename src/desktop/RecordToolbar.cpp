// The frame's record toolbar.
#include "desktop/RecordToolbar.h"

#include "desktop/Icons.h"

#include <QAction>
#include <QApplication>

namespace desktop {

namespace {

struct Look {
    const char* icon;
    const char* name;  // the button's own text: shown where it has no tip
};

// Ordered by button number: entry i belongs to kFirst + i, so with numbers from 2000 "insert" is
// 2000 and "locate" 2010. Moving an entry would put its icon and name on another button.
const Look looks[rt::vcr::kCount] = {
    {"insert", "Insert"}, {"change", "Change"},     {"delete", "Delete"}, {"select", "Select"},
    {"last", "Last"},     {"first", "First"},       {"pagedown", "Page down"},
    {"pageup", "Page up"}, {"next", "Next"},        {"prior", "Prior"},
    {"locate", "Locate"}, {"ditto", "Ditto"},       {"help", "Help"},
};

}  // namespace

RecordToolbar::RecordToolbar(QWidget* parent) : QToolBar(parent)
{
    setObjectName("recordToolbar");
    setWindowTitle("Record");
    setFocusPolicy(Qt::NoFocus);
    pressed = [](int number) {
        if (!rt::toolbarPress(number)) QApplication::beep();
    };
    for (int i = 0; i < rt::vcr::kCount; ++i) {
        int number = rt::vcr::kFirst + i;
        QAction* a = addAction(icon(looks[i].icon), looks[i].name);
        a->setObjectName(QString::number(number));
        a->setData(number);
        // Unusable until a state is applied; the sync at the end of the constructor does that
        // first.
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, [this, number] {
            // Looked up at each press, so a handler assigned later takes effect, and an empty one
            // makes the button do nothing.
            if (pressed) pressed(number);
        });
        actions_[i] = a;
        if (number == rt::vcr::Select || number == rt::vcr::Prior || number == rt::vcr::Ditto)
            addSeparator();
    }
    sync();
}

void RecordToolbar::setState(const rt::ToolbarState& state)
{
    for (int i = 0; i < rt::vcr::kCount; ++i) {
        const rt::ToolbarButton& b = state.buttons[i];
        actions_[i]->setEnabled(b.enabled);
        // A button without a tip falls back to its own name, so an old tip does not linger.
        actions_[i]->setToolTip(b.tip.empty() ? actions_[i]->text() : QString::fromStdString(b.tip));
    }
}

QAction* RecordToolbar::button(int number) const
{
    // With numbers from 2000, 2012 gives index 12, while 1999 and 2013 fall outside and return
    // null.
    int i = number - rt::vcr::kFirst;
    return i >= 0 && i < rt::vcr::kCount ? actions_[i] : nullptr;
}

}  // namespace desktop

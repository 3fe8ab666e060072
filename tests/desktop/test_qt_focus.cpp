// The desktop follows the model's one rule on which controls take the focus: the widgets of
// the others refuse it, and a prompt's access key passes over them to the next one that
// takes it.
#include "QtPlay.h"

#include "desktop/ListView.h"
#include "desktop/QtFrontend.h"
#include "desktop/SpinBox.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using rt::ControlType;

constexpr const char* kTitle = "Фокус";

const std::pair<const char*, ControlType> kKinds[] = {
    {"?Prompt", ControlType::Prompt},   {"?Entry", ControlType::Entry},
    {"?Text", ControlType::Text},       {"?Button", ControlType::Button},
    {"?Check", ControlType::Check},     {"?Option", ControlType::Option},
    {"?Radio", ControlType::Radio},     {"?List", ControlType::List},
    {"?DropList", ControlType::DropList}, {"?Tree", ControlType::Tree},
    {"?Sheet", ControlType::Sheet},     {"?Panel", ControlType::Panel},
    {"?Image", ControlType::Image},     {"?Progress", ControlType::Progress},
    {"?Region", ControlType::Region},   {"?Spin", ControlType::Spin},
};

void window()
{
    rt::Window w(kTitle, {10, 10, 300, 220});
    int y = 0;
    for (auto& [use, type] : kKinds) {
        rt::Control c;
        c.use = use;
        c.type = type;
        c.at = {4, y += 12, 80, 10};
        if (type == ControlType::Sheet) c.tabs = {"Первая"};
        if (type == ControlType::Radio) c.parent = "?Option";
        if (type == ControlType::Spin) c.high = 9;
        w.add(c);
    }
    // The access key of this prompt skips the click area to reach the entry.
    w.addPrompt("?Label", {100, 4, 40, 10}, "&Код:");
    w.addRegion("?Area", {100, 16, 40, 10});
    w.addEntry("?Code", {100, 28, 40, 10});
    w.open();
    while (w.accept()) {
    }
}

TEST(QtFocus, WidgetsTakeTheFocusExactlyWhenTheModelsRuleSays)
{
    desktop::QtFrontend fe;
    qtplay::QtPlayer ui{fe};
    int t = rt::start(window);
    desktop::WindowView* view = ui.window(kTitle);
    ASSERT_TRUE(view);
    for (auto& [use, type] : kKinds) {
        QWidget* w = view->widgetFor(use);
        ASSERT_TRUE(w) << use;
        if (auto* lv = qobject_cast<desktop::ListView*>(w)) w = lv->tree();
        if (auto* s = qobject_cast<desktop::SpinBox*>(w)) w = s->edit();
        EXPECT_EQ(w->focusPolicy() != Qt::NoFocus, rt::takesFocus(type)) << use;
    }
    auto* label = qobject_cast<QLabel*>(view->widgetFor("?Label"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->buddy(), view->widgetFor("?Code"));
    rt::postClose(t);
    EXPECT_TRUE(qtplay::waitFor([&] { return !rt::threadRunning(t); }));
}

}  // namespace

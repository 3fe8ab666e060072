// What a front end is told: a window's opening, its changes (published before the
// procedure waits again), its closing, and the focus passing back to the window beneath;
// questions go to the front end with the asking thread's top window as owner.
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Frontend.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

// Records the calls; answers every question with its default at once.
class Recorder : public rt::Frontend {
public:
    Recorder() { previous_ = rt::setFrontend(this); }
    ~Recorder() override { rt::setFrontend(previous_); }
    Lines calls() const
    {
        std::lock_guard lock(m_);
        return calls_;
    }
    void windowOpened(const rt::WindowRef& w) override { add("opened " + w->title()); }
    void windowChanged(const rt::WindowRef& w) override
    {
        auto s = w->snapshot();
        add("changed " + s.title + (s.active ? "" : " (covered)") +
            (s.controls.empty() ? "" : " " + s.controls[0].value));
    }
    void windowClosed(const rt::WindowRef& w) override { add("closed " + w->title()); }
    void windowActivated(const rt::WindowRef& w) override { add("activated " + w->title()); }
    rt::Button messageBox(const rt::MessageSpec& box) override
    {
        add("box " + box.text + " over " + (box.owner ? box.owner->title() : "-"));
        return box.defaultButton;
    }
    int popup(const rt::PopupMenu&, std::string_view text, const rt::WindowRef&, int, int) override
    {
        add("popup " + std::string(text));
        return 2;
    }
    std::optional<std::string> fileDialog(const rt::FileDialogSpec&) override { return {}; }
    void beep() override { add("beep"); }
    void setCursor(rt::Cursor) override {}
    void setClipboard(const std::string&) override {}
    std::string clipboard() override { return {}; }
    void endApplication() override {}

private:
    void add(std::string s)
    {
        std::lock_guard lock(m_);
        calls_.push_back(std::move(s));
    }
    mutable std::mutex m_;
    Lines calls_;
    rt::Frontend* previous_ = nullptr;
};

TEST(FrontendCalls, OpenChangeQuestionCloseAndTheFocusBack)
{
    Recorder fe;
    int t = rt::start([] {
        rt::Window browse("Список");
        browse.addEntry("?E", {0, 0, 40, 10});
        browse.open();
        browse.setValue("?E", "1");
        browse.display();   // what accept() does before it waits
        browse.display();   // nothing new: not told again
        {
            rt::Window form("Форма");
            form.addEntry("?F", {0, 0, 40, 10});
            form.open();
            form.setValue("?F", "2");  // shown before the question covers the form
            rt::message("Изменить эти данные ?", "Внимание!", rt::Icon::Exclamation, rt::Yes | rt::No, rt::No);
            EXPECT_EQ(rt::popup("a|~b|c"), 0);  // a disabled item never comes back
        }
        browse.close();
    });
    ASSERT_TRUE(rt::waitThreadEnd(t, 5s));
    EXPECT_EQ(fe.calls(), (Lines{"opened Список", "changed Список 1", "opened Форма",
                                 "changed Список (covered) 1",
                                 "changed Форма 2", "box Изменить эти данные ? over Форма", "popup a|~b|c",
                                 "closed Форма", "changed Список 1", "activated Список",
                                 "closed Список"}));
}

}  // namespace

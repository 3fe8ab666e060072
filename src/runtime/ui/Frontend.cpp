// The process-wide front end and the quiet one used until a real one is set.
#include "runtime/ui/Frontend.h"

#include <atomic>
#include <mutex>

namespace rt {

namespace {

// Keeps one atomic pointer to the current front end and falls back to a Quiet object while it is
// null. Questions put to Quiet return at once, and only its clipboard holds state, under its own
// mutex.
class Quiet : public Frontend {
public:
    void windowOpened(const WindowRef&) override {}
    void windowChanged(const WindowRef&) override {}
    void windowClosed(const WindowRef&) override {}
    Button messageBox(const MessageSpec& box) override { return box.defaultButton; }
    int popup(const PopupMenu&, std::string_view, const WindowRef&, int, int) override { return 0; }
    std::optional<std::string> fileDialog(const FileDialogSpec&) override { return std::nullopt; }
    void beep() override {}
    void setCursor(Cursor) override {}
    void setClipboard(const std::string& text) override
    {
        std::lock_guard lock(m_);
        clip_ = text;
    }
    std::string clipboard() override
    {
        std::lock_guard lock(m_);
        return clip_;
    }
    void endApplication() override {}

private:
    std::mutex m_;
    std::string clip_;
};

Quiet& quiet()
{
    // Never deleted, so threads still running at process exit can use it.
    static Quiet* q = new Quiet;
    return *q;
}

std::atomic<Frontend*> current{nullptr};

}  // namespace

Button dismissAnswer(const MessageSpec& box)
{
    // With Yes|No|Cancel the answer is Cancel, with Yes|No it is No, with Ok alone the default
    // button.
    if (box.buttons & Cancel) return Cancel;
    if (box.buttons & No) return No;
    return box.defaultButton;
}

Frontend& frontend()
{
    Frontend* f = current.load();
    return f ? *f : quiet();
}

// Returns null when the quiet one was in force; passing that back restores it.
Frontend* setFrontend(Frontend* f) { return current.exchange(f); }

}  // namespace rt

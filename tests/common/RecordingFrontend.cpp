// The recording front end of RecordingFrontend.h.
#include "common/RecordingFrontend.h"

#include "runtime/ui/Frontend.h"

#include <deque>
#include <mutex>

namespace testsupport {

namespace {

// Stands in for the installed front end, notes each message box in plain strings and answers it at
// once. The constructor installs the Impl and remembers the front end it replaced, which the
// destructor puts back. script() queues answers that messageBox takes from the front, while
// boxes() and forget() read and empty the record; one mutex guards both queue and record.
const char* iconName(rt::Icon icon)
{
    switch (icon) {
    case rt::Icon::Exclamation: return "Exclamation";
    case rt::Icon::Question: return "Question";
    case rt::Icon::Hand: return "Hand";
    case rt::Icon::Information: return "Information";
    case rt::Icon::None: break;
    }
    return "None";
}

// Names follow the order of this table, not of the caller's mask: No combined with Yes gives
// "Yes|No". A bit outside the table is left out, and a mask of 0 gives an empty string.
std::string buttonNames(unsigned mask)
{
    static const std::pair<unsigned, const char*> names[] = {
        {rt::Ok, "Ok"}, {rt::Yes, "Yes"}, {rt::No, "No"},
        {rt::Abort, "Abort"}, {rt::Ignore, "Ignore"}, {rt::Cancel, "Cancel"}};
    std::string out;
    for (const auto& [bit, name] : names)
        if (mask & bit) out += (out.empty() ? "" : "|") + std::string(name);
    return out;
}

rt::Button buttonOf(RecordingFrontend::Answer a)
{
    switch (a) {
    case RecordingFrontend::Yes: return rt::Yes;
    case RecordingFrontend::No: return rt::No;
    case RecordingFrontend::Cancel: return rt::Cancel;
    case RecordingFrontend::Ok: break;
    }
    return rt::Ok;
}

}  // namespace

// Only messageBox keeps a record. The other calls do nothing or give a fixed empty answer, so none
// of them waits for a user.
struct RecordingFrontend::Impl : rt::Frontend {
    rt::Button messageBox(const rt::MessageSpec& box) override
    {
        std::lock_guard lock(mutex);
        boxes.push_back({box.text, box.caption, iconName(box.icon), buttonNames(box.buttons)});
        // After script({Yes, No}) three boxes get Yes, No and then the third box's own default.
        // The scripted answer is not compared with the buttons the box offers, so a test has to
        // script one that fits.
        if (answers.empty()) return box.defaultButton;
        const rt::Button b = buttonOf(answers.front());
        answers.pop_front();
        return b;
    }
    void windowOpened(const rt::WindowRef&) override {}
    void windowChanged(const rt::WindowRef&) override {}
    void windowClosed(const rt::WindowRef&) override {}
    int popup(const rt::PopupMenu&, std::string_view, const rt::WindowRef&, int, int) override
    {
        return 0;
    }
    std::optional<std::string> fileDialog(const rt::FileDialogSpec&) override
    {
        return std::nullopt;
    }
    void beep() override {}
    void setCursor(rt::Cursor) override {}
    void setClipboard(const std::string&) override {}
    std::string clipboard() override { return {}; }
    void endApplication() override {}

    rt::Frontend* previous = nullptr;
    mutable std::mutex mutex;
    std::deque<Answer> answers;
    std::vector<Box> boxes;
};

RecordingFrontend::RecordingFrontend() : impl_(std::make_unique<Impl>())
{
    impl_->previous = rt::setFrontend(impl_.get());
}

// Restored before impl_ is freed, so the runtime does not keep a pointer to a dead front end.
// Nested objects must end in reverse order of creation, since each puts back the one it found.
RecordingFrontend::~RecordingFrontend() { rt::setFrontend(impl_->previous); }

void RecordingFrontend::script(std::initializer_list<Answer> answers)
{
    std::lock_guard lock(impl_->mutex);
    // Appended behind answers not yet used, so several calls add up to one script.
    impl_->answers.insert(impl_->answers.end(), answers);
}

std::vector<RecordingFrontend::Box> RecordingFrontend::boxes() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->boxes;
}

void RecordingFrontend::forget()
{
    std::lock_guard lock(impl_->mutex);
    // Only the record goes; answers still queued stay for the next boxes.
    impl_->boxes.clear();
}

}  // namespace testsupport

// Questions to the user and screen services, each asked through the front end on behalf of
// the calling thread's top window; the thread counts as asking while it waits.
#include "runtime/ui/Dialogs.h"

#include "runtime/ui/Threads_p.h"
#include "runtime/ui/WindowModel_p.h"

namespace rt {

namespace {

WindowRef ownerWindow()
{
    auto ctx = detail::currentContext();
    std::lock_guard lock(ctx->m);
    for (auto it = ctx->stack.rbegin(); it != ctx->stack.rend(); ++it)
        if (auto w = it->lock()) return w;
    return nullptr;
}

// Changes of the owner are shown before the question covers it.
void publish(const WindowRef& w)
{
    if (w) detail::publish(w);
}

}  // namespace

Button message(std::string_view text, std::string_view caption, Icon icon, unsigned buttons,
               Button defaultButton)
{
    MessageSpec box;
    box.text = std::string(text);
    box.caption = std::string(caption);
    box.icon = icon;
    box.buttons = buttons ? buttons : Ok;
    // The default must be one of the buttons: else the first one offered.
    if (!(box.buttons & defaultButton)) {
        for (Button b : {Ok, Yes, No, Abort, Ignore, Cancel})
            if (box.buttons & b) {
                defaultButton = b;
                break;
            }
    }
    box.defaultButton = defaultButton;
    box.owner = ownerWindow();
    publish(box.owner);
    detail::Asking asking;
    Button b = frontend().messageBox(box);
    return (box.buttons & b) ? b : dismissAnswer(box);
}

int popup(std::string_view text, int x, int y)
{
    PopupMenu menu = PopupMenu::parse(text);
    WindowRef owner = ownerWindow();
    publish(owner);
    detail::Asking asking;
    int n = frontend().popup(menu, text, owner, x, y);
    return menu.choosable(n) ? n : 0;
}

std::optional<std::string> fileDialog(const FileDialogSpec& request)
{
    FileDialogSpec s = request;
    if (!s.owner) s.owner = ownerWindow();
    publish(s.owner);
    detail::Asking asking;
    return frontend().fileDialog(s);
}

std::optional<std::int32_t> colourDialog(std::string_view title, std::int32_t colour)
{
    ColourDialogSpec s;
    s.title = std::string(title);
    s.colour = colour;
    s.owner = ownerWindow();
    publish(s.owner);
    detail::Asking asking;
    auto chosen = frontend().colourDialog(s);
    if (chosen) *chosen &= 0xFFFFFF;
    return chosen;
}

bool stop(std::string_view text)
{
    if (message(text, "Stop", Icon::Hand, Abort | Ignore, Ignore) == Ignore) return true;
    frontend().endApplication();
    return false;
}

void beep() { frontend().beep(); }
void setCursor(Cursor c) { frontend().setCursor(c); }
void setClipboard(std::string_view text) { frontend().setClipboard(std::string(text)); }
std::string clipboard() { return frontend().clipboard(); }
void showHelp(std::string_view keyword) { frontend().help(keyword); }

}  // namespace rt

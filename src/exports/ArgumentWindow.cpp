// The argument window: laid out from the export's parameters, read through readArgument, so
// that the menu and mirta_call take the same texts.
#include "exports/ArgumentWindow.h"

#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Keys.h"
#include "runtime/ui/Window.h"

namespace exports {

namespace {

constexpr int kRow = 16;
constexpr int kWidth = 220;

}  // namespace

std::string argumentEntry(std::size_t index)
{
    return "?ARG" + std::to_string(index + 1);
}

std::optional<std::vector<std::string>> askArguments(const Export& e)
{
    const int n = static_cast<int>(e.params.size());
    rt::Window w(std::string(e.name), {0, 0, kWidth, 12 + n * kRow + 24});
    for (int i = 0; i < n; ++i) {
        const Param& p = e.params[static_cast<std::size_t>(i)];
        const std::string use = argumentEntry(static_cast<std::size_t>(i));
        w.addPrompt(use + ":Prompt", {6, 8 + i * kRow, 96, 10},
                    std::string(p.name) + " (" + std::string(typeName(p.type)) + "):");
        w.addEntry(use, {106, 6 + i * kRow, kWidth - 112, 12}, "@s255");
        if (p.propose) w.setValue(use, p.propose());
        // Enter in an entry is OK, as in any small dialog (the window has no default button).
        w.alert(use, rt::keys::Enter);
    }
    const int buttons = 12 + n * kRow;
    w.addButton("?OK", {kWidth - 112, buttons, 50, 14}, "OK");
    w.addButton("?Cancel", {kWidth - 56, buttons, 50, 14}, "Отмена");
    w.setResizable(false);
    w.open();

    std::optional<std::vector<std::string>> typed;
    while (auto ev = w.accept()) {
        if (ev.is(rt::EventKind::OpenWindow)) {
            w.select(argumentEntry(0));
        } else if (ev.is(rt::EventKind::Accepted, "?Cancel")) {
            w.close();
        } else if (ev.is(rt::EventKind::Accepted, "?OK") ||
                   (ev.is(rt::EventKind::AlertKey) && ev.key == rt::keys::Enter)) {
            std::vector<std::string> texts;
            std::string error;
            int bad = -1;
            for (int i = 0; i < n && bad < 0; ++i) {
                texts.push_back(w.value(argumentEntry(static_cast<std::size_t>(i))));
                if (!readArgument(e.params[static_cast<std::size_t>(i)], texts.back(), error)) bad = i;
            }
            if (bad >= 0) {
                rt::message(error, "Внимание !", rt::Icon::Exclamation);
                w.select(argumentEntry(static_cast<std::size_t>(bad)));
                continue;
            }
            typed = std::move(texts);
            w.close();
        }
    }
    return typed;
}

}  // namespace exports

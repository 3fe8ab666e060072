// The host menu's OBESPEC entry: a small window that asks for the search text and whether the
// stock window stays on top, then runs it on this thread with TREAD_OBES set; while a stock
// window is open it asks for the text only, puts it into STROK and posts 1024 to that window.
#include "production/OBESPEC.h"

#include "runtime/core/Utf8.h"
#include "runtime/ui/Event.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"

#include <optional>

namespace production {
namespace {

constexpr const char* kText = "?Text";
constexpr const char* kOnTop = "?OnTop";
constexpr const char* kOk = "?OK";
constexpr const char* kCancel = "?Cancel";

struct Asked {
    std::string text;
    bool onTop = false;
};

std::optional<Asked> ask(bool withFlag)
{
    rt::Window win("Справка по ДСЕ", {0, 0, 220, withFlag ? 70 : 56}, "~OBESPEC");
    win.addPrompt("?Text:Prompt", {6, 8, 40, 10}, "Найти:");
    win.addEntry(kText, {48, 6, 166, 12}, "@s100");
    if (withFlag) win.addCheck(kOnTop, {48, 22, 166, 10}, "Поверх остальных окон");
    const int y = withFlag ? 48 : 32;
    win.addButton(kOk, {100, y, 54, 16}, "OK", "ok");
    win.addButton(kCancel, {160, y, 54, 16}, "Отмена", "cancel");
    win.alert(kText, rt::keys::Enter);
    std::optional<Asked> out;
    win.open();
    while (auto e = win.accept()) {
        if (e.kind == rt::EventKind::OpenWindow) win.select(kText);
        if (e.kind == rt::EventKind::CloseWindow || e.is(rt::EventKind::Accepted, kCancel)) break;
        if (e.is(rt::EventKind::Accepted, kOk) || e.is(rt::EventKind::AlertKey, kText)) {
            out = Asked{std::string(rt::utf8::clip(win.value(kText))),
                        withFlag && win.value(kOnTop) == "1"};
            break;
        }
    }
    win.close();
    return out;
}

}  // namespace

void OBESPEC_MENU()
{
    const int open = glo::TREAD_OBES.load();
    if (open != 0 && rt::threadRunning(open)) {
        if (auto a = ask(false)) {
            glo::STROK.set(a->text);
            rt::post(rt::kUserEvent, open);
        }
        return;
    }
    auto a = ask(true);
    if (!a) return;
    glo::TREAD_OBES = rt::currentThread();
    OBESPEC(a->text, a->onTop ? "1" : "0");
}

}  // namespace production

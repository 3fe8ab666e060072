// The host's argument window in front of PODPISI_S (see PodpisiMenu.h). A text that is not a
// LONG keeps the window open with the focus on it.
#include "refbooks/PodpisiMenu.h"

#include "refbooks/PODPISI_S.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Window.h"
#include "shared/book/SideRead.h"

#include <charconv>
#include <optional>
#include <string>

namespace {

constexpr const char* kType = "?ARG1";

// Reads the whole text as one decimal 32-bit number, ignoring outer spaces: " 42 " gives 42, while
// blank text, "4 2" and 2147483648 give nullopt.
std::optional<std::int32_t> longIn(const std::string& text)
{
    std::size_t from = text.find_first_not_of(' ');
    std::size_t to = text.find_last_not_of(' ');
    if (from == std::string::npos) return std::nullopt;
    std::int32_t v = 0;
    const char* first = text.data() + from;
    // from_chars takes a minus sign but no plus, so a leading plus is stepped over here.
    if (*first == '+') ++first;
    const char* last = text.data() + to + 1;
    const auto r = std::from_chars(first, last, v);
    // Success alone is not enough: for "12a" from_chars stops at the "a" without an error, and
    // only the pointer check rejects it.
    if (r.ec != std::errc() || r.ptr != last) return std::nullopt;
    return v;
}

}  // namespace

void PODPISI_S_MENU()
{
    // MIN over no rows yields NULL, and the entry is then left without a proposed value.
    const rt::Value first =
        book::sideValue("SELECT MIN(ID_SPR) FROM SPRAV WHERE PRIZ_SPR = ?", {rt::Value(4)});
    std::optional<std::int32_t> chosen;
    {
        rt::Window w("PODPISI_S", {0, 0, 220, 52});
        w.addPrompt("?ARG1:Prompt", {6, 8, 96, 10}, "docType (LONG):");
        w.addEntry(kType, {106, 6, 108, 12}, "@s255");
        w.addButton("?OK", {108, 28, 50, 14}, "OK");
        w.addButton("?Cancel", {164, 28, 50, 14}, "Отмена");
        w.setResizable(false);
        if (!first.isNull()) w.setValue(kType, std::to_string(first.toInt()));
        w.open();
        while (auto e = w.accept()) {
            if (e.is(rt::EventKind::OpenWindow)) {
                w.select(kType);
            } else if (e.is(rt::EventKind::Accepted, "?Cancel")) {
                w.close();
            } else if (e.is(rt::EventKind::Accepted, "?OK")) {
                // A failed parse leaves this empty, so cancelling after a wrong entry still starts
                // nothing.
                chosen = longIn(w.value(kType));
                if (!chosen) {
                    rt::message("docType: целое число (LONG)", "Внимание !", rt::Icon::Exclamation);
                    w.select(kType);
                    continue;
                }
                w.close();
            }
        }
    }
    // The inner block has ended, so the window object is destroyed before the export starts. The
    // test is for presence, so a typed 0 is passed on too.
    if (chosen) PODPISI_S(*chosen);
}

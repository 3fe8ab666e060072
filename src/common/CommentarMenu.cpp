// The host's COMMENTAR entry (see CommentarMenu.h). A text that does not read is told and its
// entry keeps the focus.
#include "common/CommentarMenu.h"

#include "common/COMMENTAR.h"
#include "runtime/core/Utf8.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"

#include <charconv>
#include <string>

namespace comments {

namespace {

// The position in this array is the field number readCall reports and the row of the prompts and
// proposed values in COMMENTAR_MENU, so all of them must keep one order.
constexpr const char* kEntries[] = {"?CM_TAB", "?CM_ID", "?CM_MTP", "?REQUEST"};

// The whole text must be one number within low..high, both ends allowed. `out` can already be
// changed when the answer is false, so callers use it only after true.
bool readNumber(std::string_view text, std::int64_t low, std::int64_t high, std::int64_t& out)
{
    text = rt::utf8::clip(rt::utf8::trim(text));
    // from_chars takes a leading minus but no plus, so one plus is dropped first: "+17" reads as
    // 17.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end pointer test refuses trailing characters: "12a" stops at the "a" and fails instead
    // of reading as 12. Blank text fails too.
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size() &&
           out >= low && out <= high;
}

}  // namespace

// The texts are checked in window order and the first bad one ends the reading, so `error` and
// `field` name a single entry and are left untouched on success.
std::optional<Call> readCall(std::string_view kind, std::string_view owner,
                             std::string_view second, std::string_view request,
                             std::string& error, int& field)
{
    std::int64_t k = 0, o = 0, s = 0, r = 0;
    if (!readNumber(kind, 0, 255, k)) {
        field = 0;
        error = "CM_TAB: число от 0 до 255.";
        return std::nullopt;
    }
    if (!readNumber(owner, INT32_MIN, INT32_MAX, o)) {
        field = 1;
        error = "CM_ID: целое число.";
        return std::nullopt;
    }
    if (!readNumber(second, INT32_MIN, INT32_MAX, s)) {
        field = 2;
        error = "CM_MTP: целое число.";
        return std::nullopt;
    }
    if (!readNumber(request, 1, 2, r)) {
        field = 3;
        error = "Запрос: 1 (ввод) или 2 (изменение).";
        return std::nullopt;
    }
    // The range checks above make these narrowing casts lossless.
    return Call{static_cast<std::uint8_t>(k), static_cast<std::int32_t>(o),
                static_cast<std::int32_t>(s), static_cast<int>(r)};
}

}  // namespace comments

void COMMENTAR_MENU()
{
    // Filled only by an accepted OK. The inner block ends the asking window's life before the
    // editor opens its own.
    std::optional<comments::Call> call;
    {
        rt::Window w(comments::kAskTitle, {0, 0, 200, 92});
        const char* prompts[] = {"CM_TAB (BYTE):", "CM_ID (LONG):", "CM_MTP (LONG):",
                                 "Запрос (1 ввод, 2 изменение):"};
        const char* proposed[] = {"17", "1", "0", "1"};  // the demo note on part 1
        for (int i = 0; i < 4; ++i) {
            const std::string use = comments::kEntries[i];
            w.addPrompt(use + ":Prompt", {6, 8 + i * 16, 110, 10}, prompts[i]);
            // Twelve characters hold the longest LONG, "-2147483648", which takes eleven.
            w.addEntry(use, {120, 6 + i * 16, 74, 12}, "@s12");
            w.setValue(use, proposed[i]);
        }
        w.addButton("?OK", {88, 72, 50, 14}, "OK", "ok");
        w.addButton("?Cancel", {144, 72, 50, 14}, "Отмена", "cancel");
        w.setResizable(false);
        w.open();
        w.select(comments::kEntries[0]);
        while (auto e = w.accept()) {
            if (e.is(rt::EventKind::Accepted, "?Cancel")) {
                w.close();
            } else if (e.is(rt::EventKind::Accepted, "?OK")) {
                std::string error;
                int field = 0;
                // A failed reading empties `call` again, so Cancel after a refused OK still opens
                // nothing.
                call = comments::readCall(w.value("?CM_TAB"), w.value("?CM_ID"),
                                          w.value("?CM_MTP"), w.value("?REQUEST"), error, field);
                if (!call) {
                    rt::message(error, "Внимание !", rt::Icon::Exclamation);
                    w.select(comments::kEntries[field]);
                    continue;
                }
                w.close();
            }
        }
    }
    // Cancel, or closing the window otherwise, leaves no call.
    if (!call) return;
    // COMMENTAR has no parameter for the request; it goes through the global and so must be set
    // before the call.
    glo::GLOBALREQUEST = call->request;
    COMMENTAR(call->kind, call->owner, call->second);
}

// The host's dialog in front of SPR_OPERA (see SprOperaMenu.h).
#include "production/SprOperaMenu.h"

#include "production/SPR_OPERA.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Event.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "shared/window/WindowPosition.h"

#include <charconv>
#include <string>
#include <vector>

namespace production {

namespace {

constexpr const char* kItem = "?Item";
constexpr const char* kOk = "?OK";
constexpr const char* kCancel = "?Cancel";
constexpr const char* kSection = "SPR_OPERA_MENU";

// The work items offered: id, operation number and name.
std::vector<rt::ListRow> workItems()
{
    std::vector<rt::ListRow> rows;
    const std::string sql =
        "SELECT FIRST 50 U.ID_UMS, O.NM_OP FROM UMASS U LEFT OUTER JOIN OPER O"
        " ON O.ID_RTP = U.ID_RTP WHERE U.ID_RTP IS NOT NULL ORDER BY U.ID_UMS";
    rt::Session::current().exec(sql, {}, [&](rt::Row& r) {
        std::string text = std::to_string(r.cols[0].toInt());
        if (!r.cols[1].isNull()) text += "  " + std::string(rt::utf8::clip(r.cols[1].toString()));
        rows.push_back({{text}});
        return true;
    });
    return rows;
}

// Reads the leading digits and ignores what follows, so both a picked row "1234  Сборка" and a
// typed "1234" give 1234. Empty text, text without leading digits, a number too large for int, and
// zero or less give no id.
std::optional<int> idIn(const std::string& text)
{
    const std::string_view t = rt::utf8::trim(text);
    int id = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), id);
    if (r.ec != std::errc() || r.ptr == t.data() || id <= 0) return std::nullopt;
    return id;
}

}  // namespace

int startCard(int workItem)
{
    // Set before the thread starts, so the card finds its work item from the beginning.
    glo::ID_IS = workItem;
    return rt::start([] {
        // Published by the new thread itself before the card runs, so that pointCard has a thread
        // to post to.
        glo::TREADSPRAV = rt::currentThread();
        SPR_OPERA();
        rt::Session::release();
    });
}

bool pointCard(int workItem)
{
    // Loaded once, so the check and the post concern the same thread number.
    const int card = glo::TREADSPRAV.load();
    if (card == 0 || !rt::threadRunning(card)) return false;
    // Must precede the post: the event carries no id, and the card takes it from ID_IS.
    glo::ID_IS = workItem;
    return rt::post(rt::kUserEvent, card);
}

void SPR_OPERA_MENU()
{
    rt::Window win(kCardMenuTitle, {0, 0, 220, 60}, "~SPR_OPERA");
    win.addPrompt("?Item:Prompt", {6, 8, 60, 10}, "Работа №:");
    win.addDropList(kItem, {70, 6, 144, 12}, "", true);
    win.addButton(kOk, {100, 38, 54, 16}, "Открыть", "ok");
    win.addButton(kCancel, {160, 38, 54, 16}, "Отмена", "cancel");
    std::vector<rt::ListRow> items = workItems();
    // Noted before the rows are moved away, after which items can no longer be asked.
    const bool any = !items.empty();
    win.setRows(kItem, std::move(items));
    if (any) win.setSelected(kItem, 1);
    std::optional<int> chosen;
    win.open();
    wnd::restorePosition(win, kSection);
    while (auto e = win.accept()) {
        if (e.is(rt::EventKind::Accepted, kCancel)) {
            // Cancel and a valid OK both close through the event, so the position is saved either
            // way.
            win.post(rt::EventKind::CloseWindow);
        } else if (e.is(rt::EventKind::Accepted, kOk)) {
            chosen = idIn(win.value(kItem));
            // chosen is empty again after a bad entry, so cancelling afterwards opens nothing.
            if (!chosen) {
                rt::message("Укажите номер работы.", "Внимание !", rt::Icon::Exclamation);
                win.select(kItem);
            } else {
                win.post(rt::EventKind::CloseWindow);
            }
        } else if (e.is(rt::EventKind::CloseWindow)) {
            wnd::savePosition(win, kSection);
        }
    }
    if (!chosen) return;
    // A running card is reused; a new one is started when there is none or the post fails.
    if (!pointCard(*chosen)) startCard(*chosen);
}

}  // namespace production

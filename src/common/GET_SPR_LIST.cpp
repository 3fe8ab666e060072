// GET_SPR_LIST on the flat-book shell: no form, no rights, only the select button; the
// caller's condition and order on the view; a bad order told by SOOB with the runtime's text.
#include "common/GET_SPR_LIST.h"

#include "runtime/db/Table.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/view/View.h"
#include "shared/book/Browse.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Messages.h"
#include "shared/window/StandardWarnings.h"

#include <string>

namespace {

class SprList : public book::Browse {
public:
    using book::Browse::Browse;

protected:
    bool event(const rt::Event& e) override
    {
        using K = rt::EventKind;
        // Outside pick mode the select button stays in sight, disabled.
        if (e.is(K::OpenWindow)) window().hide(spec().selectUse, false);
        // The thumb only shows the page; dragging it does not jump to the ends.
        if (e.is(K::ScrollDrag, spec().listUse)) return true;
        if (e.is(K::AlertKey, spec().listUse) &&
            (e.key == rt::keys::MouseRight || e.key == rt::keys::ContextMenu)) {
            // One item without text, doing what the select button does.
            if (rt::popup(selectMode() ? " " : "~ ") == 1) choose();
            return true;
        }
        return false;
    }
};

}  // namespace

void GET_SPR_LIST(std::string_view condition, std::string_view order, std::string_view text)
{
    book::BrowseSpec s;
    s.procedure = "GET_SPR_LIST";
    s.title = "Выбор из справочника";
    s.at = {0, 0, 540, 200};
    s.readRight = false;
    s.resizer = false;
    s.tables = {&db::SPRAV};
    s.primary = &db::SPRAV;
    s.insertUse = s.changeUse = s.deleteUse = s.closeUse = "";

    lst::ListSpec& l = s.list;
    l.primary = &db::SPRAV;
    l.order = order.empty() ? std::string("SPR:I_PR_SNAME") : std::string(order);
    l.condition = rt::SqlCondition(std::string(condition));
    l.project = {"SPR:ID_SPR", "SPR:ID_SPAR", "SPR:PRIZ_SPR", "SPR:S_NAME", "SPR:L_NAME"};
    l.keep = {"SPR:ID_SPR", "SPR:ID_SPAR", "SPR:PRIZ_SPR", "SPR:S_NAME", "SPR:L_NAME"};
    l.tableName = "SPRAV";
    l.positionThumb = false;
    l.valueOnly = {"SPR:ID_SPR"};
    l.build = [shown = std::string(text)](lst::Entry& e) {
        rt::Record& r = rt::Table::of(db::SPRAV).rec();
        if (!shown.empty()) r.set("SPR:L_NAME", shown);
        e.row.cells = {r.clip("L_NAME")};
    };
    // A condition or an order the view will not take: the runtime's text alone; a view that
    // will not open: warning 36.
    l.openFailed = [](const rt::Error& e) {
        if (e.code == rt::View::kBadFilter) SOOB(e.text);
        else wnd::standardWarning(36, e);
    };
    l.firstOrderText = lst::keptText(l, "SPR:PRIZ_SPR");
    l.setLocateValue = [](char32_t c) {
        int kind = c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0') : 0;
        rt::Table::of(db::SPRAV).rec().set("SPR:PRIZ_SPR", kind);
    };

    s.layout = [](rt::Window& w) {
        w.addPanel("?Panel", {0, 0, 540, 22});
        w.addButton("?Select", {4, 3, 20, 16}, "", "OK.ICO");
        w.addList("?List", {4, 24, 532, 172}, {{"", 520}});
    };
    SprList(std::move(s)).run();
}

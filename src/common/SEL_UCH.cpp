// SEL_UCH on the page-loaded list: PERSLUG of one class by number (as text). The workshop
// test runs inside the view's condition (GET_CEX of the parent in an EXISTS), so a page costs
// one statement whatever rows the test drops. Typing positions by the number's first character.
#include "common/SEL_UCH.h"

#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Toolbar.h"
#include "runtime/ui/Window.h"
#include "shared/book/ListKeys.h"
#include "shared/book/Request.h"
#include "shared/list/PagedList.h"
#include "shared/list/PickerList.h"
#include "shared/records/PERSLUG.h"
#include "shared/records/PassThrough.h"
#include "shared/window/WindowPosition.h"

// Builds the window and the list's condition, then runs the event loop until the window closes.
// Only choose() sets an id together with response 1, so every other way out answers 0.
std::int32_t SEL_UCH(std::uint8_t klass, std::int32_t cex)
{
    book::Procedure proc{&db::PERSLUG, &db::FSTR};
    if (!proc.ok()) return 0;
    std::int32_t result = 0;

    rt::Window win("Перечень подразделений", {0, 0, 330, 220}, "~SEL_UCH");
    win.addButton("?Select", {4, 3, 50, 16}, "&Выбор", "OK.ICO");
    win.addButton("?Close", {58, 3, 20, 16}, "", "CANCEL.ICO");
    win.addList("?List", {4, 22, 322, 194},
                {{"", 50, false, false, false, rt::CellAlign::Right}, {"", 40}, {"", 220}});
    book::alertKeys(win, "?List", {rt::keys::MouseLeft2});
    book::alertTyping(win, "?List", book::Typed::Printable);

    lst::ListSpec spec;
    spec.primary = &db::PERSLUG;
    spec.order = "PS:K_NOMER";
    std::string sql = "A.KLASS = ?";
    // The values must stand in the order of the question marks: class first, then workshop. For
    // klass 3 and cex 12 they are 3, 12; for cex 0 only the 3 is bound and the EXISTS is left out.
    std::vector<rt::Value> params{rt::Value(static_cast<int>(klass))};
    if (cex != 0) {
        sql += " AND EXISTS (SELECT 1 FROM GET_CEX(A.ID_SPAR) G WHERE G.ID_CEX = ?)";
        params.emplace_back(cex);
    }
    spec.condition = rt::SqlCondition(std::move(sql), std::move(params));
    spec.keep = {"PS:ID_SPR", "PS:ID_SPAR", "PS:KLASS", "PS:TIP", "PS:NOMER", "PS:NAME"};
    spec.tableName = "PERSLUG";
    spec.build = [](lst::Entry& e) {
        const rt::Record& r = rt::Table::of(db::PERSLUG).rec();
        // The number is cut to 10 characters by the UTF-8 helper, because a cut by bytes could
        // split a Cyrillic letter.
        e.row.cells = {r.clip("TIP"), rt::utf8::left(r.clip("NOMER"), 10), r.clip("NAME")};
    };
    // Typed text seeks in NOMER; the class is fixed to the one the list is limited to.
    lst::locateOnText(spec, "PS:NOMER",
                      {{"PS:KLASS", static_cast<int>(klass)}, {"PS:ID_SPR", 0}});
    lst::PagedList list(win, "?List", spec);

    auto choose = [&] {
        // The record is read only after the highlighted row is made current. An empty list or an
        // id of 0 leaves the window open with nothing chosen.
        list.makeCurrent();
        const std::int64_t id = rt::Table::of(db::PERSLUG).rec().toInt("PS:ID_SPR");
        if (list.empty() || id == 0) return;
        result = static_cast<std::int32_t>(id);
        proc.rq.response = 1;
        win.close();
    };

    win.open();
    wnd::restorePosition(win, "SEL_UCH");
    rt::toolbarListMode(false, false, false, false);
    while (auto e = win.accept()) {
        using K = rt::EventKind;
        // The picker helper sees each event first; what it takes does not reach the branches
        // below.
        if (lst::handlePicker(list, win, e)) continue;
        if (e.is(K::AlertKey, "?List") && e.key == rt::keys::MouseLeft2) {
            choose();
        } else if (e.is(K::Accepted, "?Select")) {
            choose();
        } else if (e.is(K::Accepted, "?Close")) {
            win.close();
        } else if (e.is(K::Accepted) && e.control.empty()) {
            // Accepted without a control name comes from the toolbar, and here it only moves in
            // the list.
            book::toolbarMove(list, e.number);
        }
    }
    wnd::savePosition(win, "SEL_UCH");
    // Keeps the answer and the response in step: an id other than 0 goes out only with response 1.
    if (proc.rq.response != 1) result = 0;
    return result;
}

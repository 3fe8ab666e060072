// EDIZM: the units by short name, one page at a time; "Выбор", Enter or a double click
// picks the highlighted unit, the close button or the frame's close box picks none.
#include "shared/pickers/EDIZM.h"

#include "runtime/db/Table.h"
#include "runtime/ui/Keys.h"
#include "runtime/ui/Window.h"
#include "shared/book/Request.h"
#include "shared/list/PagedList.h"
#include "shared/records/SPRAV.h"
#include "shared/window/WindowPosition.h"

namespace {

// Control names of the window.
constexpr const char* kList = "?List";
constexpr const char* kSelect = "?Select";
constexpr const char* kClose = "?Close";

}  // namespace

void EDIZM()
{
    book::Request req = book::Request::enter();
    book::OpenTables tables{&db::SPRAV};
    // `leave` is called on this early return too, so that each `enter` is matched.
    if (!tables.ok()) {
        req.leave();
        return;
    }
    rt::Window win("Единицы измерения", {0, 0, 220, 170}, "~EDIZM");
    win.addList(kList, {4, 4, 212, 140},
                {{"Наименование", 60, true, true}, {"Полное наименование", 140, true, true}});
    win.addButton(kSelect, {110, 150, 50, 16}, "Выбор", "OK.ICO");
    win.addButton(kClose, {166, 150, 50, 16}, "Закрыть", "EXIT.ico");
    // Enter and the double click are alerted on the list so that they come as the AlertKey events
    // tested in the loop below.
    win.alert(kList, rt::keys::Enter);
    win.alert(kList, rt::keys::MouseLeft2);

    lst::ListSpec spec;
    spec.primary = &db::SPRAV;
    spec.order = "SPR:I_PR_SNAME";
    spec.filter = "SPR:PRIZ_SPR=2";
    spec.tableName = "SPRAV";
    // Moving the highlight puts just these fields back into the SPRAV buffer. The full name is
    // shown but not kept, so the buffer's L_NAME can belong to another row until `makeCurrent`
    // reads the chosen one.
    spec.keep = {"SPR:ID_SPR", "SPR:PRIZ_SPR", "SPR:S_NAME"};
    spec.build = [](lst::Entry& e) {
        const rt::Record& r = rt::Table::of(db::SPRAV).rec();
        e.row.cells = {r.clip("S_NAME"), r.clip("L_NAME")};
    };
    lst::PagedList list(win, kList, spec);
    win.open();
    wnd::restorePosition(win, "EDIZM");
    while (auto e = win.accept()) {
        // The list takes its scroll and selection events first, so the code below sees only what
        // it refuses.
        if (list.handle(e)) continue;
        if (e.kind == rt::EventKind::OpenWindow) {
            // The view has to be opened before the first page can be read from it.
            list.reset();
            list.refreshPage();
            win.select(kList);
            continue;
        }
        if (e.kind == rt::EventKind::CloseWindow) break;
        const bool pick = e.is(rt::EventKind::Accepted, kSelect) ||
                          (e.is(rt::EventKind::AlertKey, kList) &&
                           (e.key == rt::keys::Enter || e.key == rt::keys::MouseLeft2));
        // `makeCurrent` reads the chosen row again, so the caller finds the whole record in the
        // buffer. On an empty page or a row that has gone it answers false, and the window stays
        // open for another choice.
        if (pick && list.makeCurrent()) {
            req.response = 1;
            break;
        }
        if (e.is(rt::EventKind::Accepted, kClose)) break;
    }
    wnd::savePosition(win, "EDIZM");
    win.close();
    req.leave();
}

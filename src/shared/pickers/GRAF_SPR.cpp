// GRAF_SPR (stand-in): the assembly objects by name, one page at a time; "Выбор", Enter or a
// double click picks the highlighted object, "Закрыть" or the frame's close box picks none.
#include "shared/pickers/GRAF_SPR.h"

#include "runtime/db/Table.h"
#include "runtime/ui/Keys.h"
#include "runtime/ui/Window.h"
#include "shared/book/Request.h"
#include "shared/list/PagedList.h"
#include "shared/records/KTS.h"
#include "shared/window/WindowPosition.h"

void GRAF_SPR()
{
    book::Procedure proc{&db::KTS};
    if (!proc.ok()) return;
    rt::Window win("Объекты сборки", {0, 0, 260, 170}, "~GRAF_SPR");
    win.addList("?List", {4, 4, 252, 140},
                {{"Наименование", 150, true, true}, {"Обозначение", 90, true, true}});
    win.addButton("?Select", {150, 150, 50, 16}, "Выбор", "OK.ICO");
    win.addButton("?Close", {206, 150, 50, 16}, "Закрыть", "EXIT.ico");
    win.alert("?List", rt::keys::Enter);
    win.alert("?List", rt::keys::MouseLeft2);

    lst::ListSpec spec;
    spec.primary = &db::KTS;
    spec.order = "KTS:KNAME";
    spec.condition = rt::SqlCondition("EXISTS (SELECT 1 FROM MODUL M WHERE M.ID_KTS = A.ID_KTS)");
    spec.project = {"KTS:ID_KTS", "KTS:NAME_KTS", "KTS:OBOZN"};
    spec.keep = {"KTS:ID_KTS", "KTS:NAME_KTS", "KTS:OBOZN"};
    spec.tableName = "KTS";
    spec.build = [](lst::Entry& e) {
        const rt::Record& r = rt::Table::of(db::KTS).rec();
        e.row.cells = {r.clip("NAME_KTS"), r.clip("OBOZN")};
    };
    lst::PagedList list(win, "?List", spec);
    win.open();
    wnd::restorePosition(win, "GRAF_SPR");
    while (auto e = win.accept()) {
        if (list.handle(e)) continue;
        if (e.kind == rt::EventKind::OpenWindow) {
            list.reset();
            list.refreshPage();
            win.select("?List");
            continue;
        }
        const bool pick = e.is(rt::EventKind::Accepted, "?Select") ||
                          (e.is(rt::EventKind::AlertKey, "?List") &&
                           (e.key == rt::keys::Enter || e.key == rt::keys::MouseLeft2));
        if (pick && proc.rq.entry == 4 && list.makeCurrent()) {
            proc.rq.response = 1;
            win.close();
        } else if (e.is(rt::EventKind::Accepted, "?Close")) {
            win.close();
        }
    }
    wnd::savePosition(win, "GRAF_SPR");
}

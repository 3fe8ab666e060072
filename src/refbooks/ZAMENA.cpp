// Stand-in for ZAMENA: "Замены для "<designation> <name>"" with the object's replacements
// (the replacing object and the basis document's id), read-only, and a close button.
#include "refbooks/ZAMENA.h"

#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Window.h"
#include "shared/book/Request.h"
#include "shared/book/SideRead.h"
#include "shared/records/KTS.h"
#include "shared/window/WindowPosition.h"

namespace {

// Control names of the window.
constexpr const char* kList = "?List";
constexpr const char* kClose = "?Close";

}  // namespace

void ZAMENA()
{
    book::Procedure proc{};
    const rt::Record& k = rt::Table::of(db::KTS).rec();
    // Taken out of the shared KTS buffer as a value before the query runs; the title below reads
    // the same row through k.
    const rt::Value id(k.toInt("ID_KTS"));
    rt::Window win("Замены для \"" + k.clip("OBOZN") + " " + k.clip("NAME_KTS") + "\"",
                   {0, 0, 420, 180}, "~ZAMENA");
    win.addButton(kClose, {4, 4, 18, 16}, "", "EXIT.ico");
    win.addList(kList, {4, 24, 412, 150},
                {{"Замена", 240, true, true}, {"Основание / применяемость", 160, true, true}});
    std::vector<rt::ListRow> rows;
    // The outer join keeps a replacement whose replacing object has no KTS row, so its document id
    // is still listed. ID_ZAM then ID_DOK fix the order for one object.
    const std::string sql =
        "SELECT A.OBOZN, A.NAME_KTS, Z.ID_DOK FROM ZAMENA Z "
        "LEFT OUTER JOIN KTS A ON A.ID_KTS = Z.ID_ZAM WHERE Z.ID_KTS = ? "
        "ORDER BY Z.ID_KTS, Z.ID_ZAM, Z.ID_DOK";
    book::sideRead(sql, {id}, [&](const rt::Row& r) {
        rows.push_back(rt::ListRow{{std::string(rt::utf8::clip(r.cols[0].toString())) + " " +
                                        std::string(rt::utf8::clip(r.cols[1].toString())),
                                    r.cols[2].toString()}});
        return true;
    });
    // Filled before the window opens, so the list is complete when it first shows.
    win.setRows(kList, std::move(rows));
    win.open();
    wnd::restorePosition(win, "ZAMENA");
    // Both ways of closing leave the loop instead of returning, because the position still has to
    // be saved under the key it was restored with, and that is done before the window closes.
    while (auto e = win.accept()) {
        if (e.kind == rt::EventKind::CloseWindow) break;
        if (e.is(rt::EventKind::Accepted, kClose)) break;
    }
    wnd::savePosition(win, "ZAMENA");
    win.close();
}

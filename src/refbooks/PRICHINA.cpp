// PRICHINA, window "Коды причин изменений": the change reasons on the flat-book shell. Its
// differences: kind 3, the order by kind and code, the strip of four buttons at the top, the
// three-item popup, no select button, and the browse's place kept in "osnova.INI".
#include "refbooks/PRICHINA.h"

#include "refbooks/U_PRICHIN.h"
#include "runtime/db/Table.h"
#include "shared/book/Browse.h"
#include "shared/book/KindBook.h"
#include "shared/records/SPRAV.h"

namespace {

book::BrowseSpec reasonsBook()
{
    book::BrowseSpec s;
    s.procedure = "PRICHINA";
    s.positionFile = "osnova.INI";
    s.title = "Коды причин изменений";
    s.help = "~PRICHINA";
    s.at = {0, 0, 300, 200};
    s.area = 7;
    s.tables = {&db::SPRAV};
    s.primary = &db::SPRAV;

    s.list = book::kindList(3, {"SPR:ID_SPR", "SPR:PRIZ_SPR", "SPR:S_NAME", "SPR:L_NAME"});
    lst::ListSpec& l = s.list;
    l.project = {"SPR:S_NAME", "SPR:L_NAME", "SPR:PRIZ_SPR", "SPR:ID_SPR"};
    l.build = [](lst::Entry& e) {
        const rt::Record& r = rt::Table::of(db::SPRAV).rec();
        e.row.cells = {r.clip("SPR:S_NAME"), r.clip("SPR:L_NAME")};
    };

    s.layout = [](rt::Window& w) {
        w.addButton("?Exit", {4, 2, 16, 16}, "", "EXIT.ico");
        w.addButton("?Insert", {22, 2, 16, 16}, "", "NEWINSERT.ICO");
        w.addButton("?Change", {40, 2, 16, 16}, "", "NEWEDIT.ico");
        w.addButton("?Delete", {58, 2, 16, 16}, "", "NEWDELETE.ICO");
        w.addList("?List", {4, 20, 292, 176},
                  {{"Код", 24, true, false, false, rt::CellAlign::Centre},
                   {"Наименование", 260, true, true, false, rt::CellAlign::Left, 2}});
        w.setTip("?List", "Browsing Records");
    };
    s.popup = {book::Action::Insert, book::Action::Change, book::Action::Delete};
    s.selectUse.clear();
    s.closeUse = "?Exit";
    s.form = U_PRICHIN;
    return s;
}

}  // namespace

void PRICHINA()
{
    book::Browse(reasonsBook()).run();
}

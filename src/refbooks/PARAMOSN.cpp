// PARAMOSN, window "Справочник параметров": the tooling parameters book on the flat-book
// shell. Called from the host's menu, and in select mode by the parameter value form. Its
// differences: kind 17 in designation order, the designation cut to 10, the unit text read
// with each row, rights area 2, the four-item popup, the select button.
#include "refbooks/PARAMOSN.h"

#include "refbooks/U_PARAMOSN.h"
#include "runtime/db/Table.h"
#include "shared/book/Browse.h"
#include "shared/book/KindBook.h"
#include "shared/records/SPRAV.h"

#include <string>

namespace {

constexpr int kCodeChars = 10;  // the designation as the column shows it
constexpr int kUnitChars = 20;  // the unit text of a list entry

book::BrowseSpec parametersBook()
{
    book::BrowseSpec s = book::kindBook(
        17, {"SPR:ID_SPR", "SPR:PRIZ_SPR", "SPR:S_NAME", "SPR:L_NAME", "SPR:KOD_SPR"});
    s.procedure = "PARAMOSN";
    s.title = "Справочник параметров";
    s.help = "~PARAMOSN";
    s.helpFile = "ORGKADR.HLP";
    s.at = {0, 0, 330, 200};
    s.area = 2;

    lst::ListSpec& l = s.list;
    book::joinUnit(l);
    l.project = {"SPR:L_NAME", "SPR:S_NAME", "SPR:PRIZ_SPR", "SPR:ID_SPR", "SPR:KOD_SPR",
                 "ASP:S_NAME"};
    l.build = [](lst::Entry& e) {
        static thread_local const rt::Record& r = rt::Table::of(db::SPRAV).rec();
        static const int name = db::SPRAV.fieldIndex("L_NAME");
        static const int code = db::SPRAV.fieldIndex("S_NAME");
        e.row.cells = {r.clip(name), rt::fitString(r.clip(code), kCodeChars),
                       book::unitCell(kUnitChars)};
    };

    s.layout = [](rt::Window& w) {
        w.addList("?List", {4, 4, 274, 192},
                  {{"Наименование", 118, true, true},
                   {"Обозначение", 56, true, false, false, rt::CellAlign::Centre},
                   {"Ед. измерения", 80, true, true}});
        w.addButton("?Close", {282, 178, 44, 16}, "", "EXIT.ico");
        w.addButton("?Insert", {282, 4, 44, 16}, "", "NEWINSERT.ICO");
        w.addButton("?Change", {282, 22, 44, 16}, "", "NEWEDIT.ico");
        w.addButton("?Delete", {282, 40, 44, 16}, "", "NEWDELETE.ico");
        w.addButton("?Select", {282, 156, 44, 16}, "", "YES.ICO");
    };
    s.form = U_PARAMOSN;
    return s;
}

}  // namespace

void PARAMOSN()
{
    book::Browse(parametersBook()).run();
}

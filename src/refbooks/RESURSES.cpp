// RESURSES, window "Справочник ресурсов": the resources book on the flat-book shell. Called
// from the host's menu, and in select mode by the windows that pick a resource. Its
// differences: kind 5, the unit text read with each row, the four-item popup, the select button.
#include "refbooks/RESURSES.h"

#include "refbooks/U_RESURS.h"
#include "runtime/db/Table.h"
#include "shared/book/Browse.h"
#include "shared/book/KindBook.h"
#include "shared/records/SPRAV.h"

#include <string>

namespace {

constexpr int kUnitChars = 20;  // the unit text of a list entry

book::BrowseSpec resourcesBook()
{
    book::BrowseSpec s =
        book::kindBook(5, {"SPR:ID_SPR", "SPR:PRIZ_SPR", "SPR:S_NAME", "SPR:KOD_SPR"});
    s.procedure = "RESURSES";
    s.title = "Справочник ресурсов";
    s.help = "~RESURSES";
    s.at = {0, 0, 270, 200};
    s.area = 8;

    lst::ListSpec& l = s.list;
    book::joinUnit(l);
    l.project = {"SPR:S_NAME", "SPR:PRIZ_SPR", "SPR:ID_SPR", "SPR:KOD_SPR", "ASP:S_NAME"};
    l.build = [](lst::Entry& e) {
        static thread_local const rt::Record& r = rt::Table::of(db::SPRAV).rec();
        static const int name = db::SPRAV.fieldIndex("S_NAME");
        e.row.cells = {r.clip(name), book::unitCell(kUnitChars)};
    };

    s.layout = [](rt::Window& w) {
        w.addList("?List", {4, 4, 214, 192},
                  {{"Наименование", 111, true, true}, {"Единица измерения", 80, true, true}});
        w.addButton("?Insert", {222, 4, 44, 16}, "", "insert");
        w.addButton("?Change", {222, 22, 44, 16}, "", "change");
        w.addButton("?Delete", {222, 40, 44, 16}, "", "delete");
        w.addButton("?Select", {222, 156, 44, 16}, "", "select");
        w.addButton("?Close", {222, 178, 44, 16}, "", "exit");
    };
    s.form = U_RESURS;
    return s;
}

}  // namespace

void RESURSES()
{
    book::Browse(resourcesBook()).run();
}

// RESURSES, window "Справочник ресурсов": the resources book on the flat-book shell. Called
// from the host's menu, and in select mode by the windows that pick a resource. Its
// differences: kind 5, the unit text read with each row, the four-item popup, the select button.
#include "refbooks/RESURSES.h"

#include "refbooks/U_RESURS.h"
#include "runtime/db/Table.h"
#include "shared/book/Browse.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"

#include <string>

namespace {

constexpr int kUnitChars = 20;  // the unit text of a list entry

book::BrowseSpec resourcesBook()
{
    book::BrowseSpec s;
    s.procedure = "RESURSES";
    s.title = "Справочник ресурсов";
    s.help = "~RESURSES";
    s.at = {0, 0, 270, 200};
    s.area = 8;
    s.tables = {&db::FINT, &db::FSTR, &db::SPRAV};
    s.primary = &db::SPRAV;

    lst::ListSpec& l = s.list;
    l.primary = &db::SPRAV;
    l.order = "SPR:I_PR_SNAME";
    l.filter = "SPR:PRIZ_SPR=5";
    // The unit's name is read with the page, through the second buffer of SPRAV: the row
    // buffer keeps the four columns of the resource.
    l.joins = {{&db::ASPRAV, "PrimaryKey", {"SPR:KOD_SPR"}}};
    l.project = {"SPR:S_NAME", "SPR:PRIZ_SPR", "SPR:ID_SPR", "SPR:KOD_SPR", "ASP:S_NAME"};
    l.keep = {"SPR:ID_SPR", "SPR:PRIZ_SPR", "SPR:S_NAME", "SPR:KOD_SPR"};
    l.tableName = "SPRAV";
    l.valueOnly = {"SPR:ID_SPR"};
    l.build = [](lst::Entry& e) {
        static thread_local const rt::Record& r = rt::Table::of(db::SPRAV).rec();
        static thread_local const rt::Record& u = rt::Table::of(db::ASPRAV).rec();
        static const int name = db::SPRAV.fieldIndex("S_NAME");
        static const int unit = db::ASPRAV.fieldIndex("S_NAME");
        // A unit row that is missing leaves the joined buffer empty: no unit text.
        e.row.cells = {r.clip(name),
                       u.isNull(unit) ? std::string() : rt::fitString(u.clip(unit), kUnitChars)};
    };
    // The list's key starts with the kind: a typed digit is compared with it.
    l.firstOrderText = lst::keptText(l, "SPR:PRIZ_SPR");
    l.setLocateValue = [](char32_t c) {
        int kind = c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0') : 0;
        rt::Table::of(db::SPRAV).rec().set("SPR:PRIZ_SPR", kind);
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
    s.popup = {book::Action::Insert, book::Action::Change, book::Action::Delete,
               book::Action::Select};
    s.form = U_RESURS;
    return s;
}

}  // namespace

void RESURSES()
{
    book::Browse(resourcesBook()).run();
}

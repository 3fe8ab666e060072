// RESURSES, window "Справочник ресурсов": the resources book on the flat-book shell. Called
// from the host's menu, and in select mode by the windows that pick a resource. Its
// differences: kind 5, the unit text looked up per row, the four-item popup, the select button.
#include "refbooks/RESURSES.h"

#include "refbooks/U_RESURS.h"
#include "runtime/db/Table.h"
#include "shared/book/Browse.h"
#include "shared/book/SideRead.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"

#include <string>

namespace {

constexpr int kUnitChars = 20;  // the unit text of a list entry

// The unit text of a row: the unit's name in the entry's 20 characters, empty when the unit
// row is missing. One bound statement, prepared once per thread by the session; a look-up
// that cannot run is the stop message.
std::string unitText(std::int64_t unitId)
{
    const rt::Value name = book::sideValue("SELECT S_NAME FROM SPRAV WHERE ID_SPR = ?",
                                           {rt::Value(unitId)}, {}, book::Told::stop());
    return name.isNull() ? std::string() : rt::fitString(name.toString(), kUnitChars);
}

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
    l.project = {"SPR:S_NAME", "SPR:PRIZ_SPR", "SPR:ID_SPR", "SPR:KOD_SPR"};
    l.keep = {"SPR:ID_SPR", "SPR:PRIZ_SPR", "SPR:S_NAME", "SPR:KOD_SPR"};
    l.tableName = "SPRAV";
    l.valueOnly = {"SPR:ID_SPR"};
    l.build = [](lst::Entry& e) {
        const rt::Record& r = rt::Table::of(db::SPRAV).rec();
        std::string name = r.clip("SPR:S_NAME");
        std::int64_t unit = r.toInt("SPR:KOD_SPR");
        e.row.cells = {name, unitText(unit)};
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

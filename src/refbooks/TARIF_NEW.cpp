// TARIF_NEW, window "Тарифная сетка": the tariff grid on the flat-book shell, called from the
// host's menu. Its differences: kind 36, the order by grid number without case and grade, the
// strip of four buttons at the top, no popup entries, no select button, Exit answering 1.
#include "refbooks/TARIF_NEW.h"

#include "refbooks/U_TARIFN.h"
#include "runtime/core/Picture.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "shared/book/Browse.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"

namespace {

// Control names of the window.
constexpr const char* kList = "?List";
constexpr const char* kExit = "?Exit";

book::BrowseSpec tariffBook()
{
    book::BrowseSpec s;
    s.procedure = "TARIF_NEW";
    s.title = "Тарифная сетка";
    s.help = "~VID_OPLAT";
    s.at = {0, 0, 216, 403};
    s.area = 14;
    s.tables = {&db::SPRAV, &db::FINT, &db::FSTR};
    s.primary = &db::SPRAV;

    lst::ListSpec& l = s.list;
    l.primary = &db::SPRAV;
    l.order = "+UPPER(SPR:S_NAME),+SPR:KOD_SPR";
    l.filter = "SPR:PRIZ_SPR=36";
    l.project = {"SPR:S_NAME", "SPR:KOD_SPR", "SPR:L_NAME", "SPR:PRIZ_SPR", "SPR:ID_SPR"};
    l.keep = {"SPR:ID_SPR", "SPR:PRIZ_SPR", "SPR:S_NAME", "SPR:KOD_SPR", "SPR:L_NAME"};
    l.tableName = "SPRAV";
    l.valueOnly = {"SPR:ID_SPR"};
    l.build = [](lst::Entry& e) {
        const rt::Record& r = rt::Table::of(db::SPRAV).rec();
        e.row.cells = {r.clip("SPR:S_NAME"),
                       std::string(rt::utf8::trim(rt::pic::format(
                           static_cast<double>(r.toInt("SPR:KOD_SPR")), "@n2"))),
                       r.clip("SPR:L_NAME")};
    };
    // A typed character goes to the first grid number not below it, grades from 0.
    l.firstOrderText = lst::keptText(l, "SPR:S_NAME");
    l.caseless = true;
    l.setLocateValue = [](char32_t c) {
        rt::Record& r = rt::Table::of(db::SPRAV).rec();
        r.set("SPR:S_NAME", rt::utf8::encode(c));
        r.set("SPR:KOD_SPR", 0);
        r.setNull("SPR:ID_SPR");
    };

    s.layout = [](rt::Window& w) {
        w.addButton(kExit, {4, 2, 16, 16}, "", "exit");
        w.addButton("?Insert", {22, 2, 16, 16}, "", "insert");
        w.addButton("?Change", {40, 2, 16, 16}, "", "change");
        w.addButton("?Delete", {58, 2, 16, 16}, "", "delete");
        w.addList(kList, {4, 20, 208, 379},
                  {{"№ сетки", 50, true, false, false, rt::CellAlign::Left, 2},
                   {"Разряд", 36, true, false, false, rt::CellAlign::Centre},
                   {"Тариф (руб)", 84, true, false, false, rt::CellAlign::Centre}});
        w.setTip(kList, "Browsing Records");
    };
    s.selectUse.clear();
    s.closeUse = kExit;
    s.refillOnRefusal = false;
    s.focusLocateOnValue = false;
    s.toolbarHelp = false;
    s.form = U_TARIFN;
    return s;
}

}  // namespace

void TARIF_NEW()
{
    book::Browse(tariffBook()).run();
}

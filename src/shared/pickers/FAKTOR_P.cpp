// FAKTOR_P: the stop-reason picker on the flat-book shell, in place of the outside reference
// book's: a select browse without rights or form, ordered by name.
#include "shared/pickers/FAKTOR_P.h"

#include "runtime/db/Table.h"
#include "shared/book/Browse.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"

namespace {

book::BrowseSpec reasons()
{
    book::BrowseSpec s;
    s.procedure = "FAKTOR_P";
    s.title = pickers::kFactorTitle;
    s.help = "~FAKTOR_P";
    s.at = {0, 0, 300, 200};
    s.tables = {&db::SPRAV};
    s.primary = &db::SPRAV;
    s.readRight = false;
    s.insertUse = s.changeUse = s.deleteUse = "";

    lst::ListSpec& l = s.list;
    l.primary = &db::SPRAV;
    l.order = "SPR:I_PR_LNAME";
    // IS DISTINCT FROM: a reason without a class is offered too.
    l.condition = rt::SqlCondition("A.PRIZ_SPR = ? AND A.KLASS_SPR IS DISTINCT FROM ?",
                                   {rt::Value(pickers::kStopReasonKind),
                                    rt::Value(pickers::kHiddenReasonClass)});
    l.keep = {"SPR:ID_SPR", "SPR:PRIZ_SPR", "SPR:S_NAME", "SPR:L_NAME", "SPR:KLASS_SPR",
              "SPR:KOD_SPR"};
    l.tableName = "SPRAV";
    l.build = [](lst::Entry& e) {
        static thread_local const rt::Record& r = rt::Table::of(db::SPRAV).rec();
        e.row.cells = {r.clip("SPR:L_NAME"), r.clip("SPR:S_NAME")};
    };
    s.layout = [](rt::Window& w) {
        w.addList("?List", {4, 4, 240, 192},
                  {{"Фактор останова", 170, true, true}, {"Краткое", 70, true, true}});
        w.addButton("?Select", {248, 156, 48, 16}, "Выбор", "select");
        w.addButton("?Close", {248, 178, 48, 16}, "", "exit");
    };
    s.popup = {book::Action::Select};
    return s;
}

}  // namespace

void FAKTOR_P()
{
    book::Browse(reasons()).run();
}

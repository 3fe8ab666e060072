// The pickers' menu entries (PickerMenus.h): the argument window, the call under request 4,
// and a box with what came back.
#include "exports/PickerMenus.h"

#include "common/GET_SPR_LIST.h"
#include "exports/ArgumentWindow.h"
#include "exports/Exports.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "shared/records/SPRAV.h"
#include "shared/records/TCE.h"

#include <functional>
#include <string>

namespace exports {

namespace {

// The export's arguments asked in the host's argument window, the call under request 4, and
// the box; `extra` adds what the picker left beside its result.
void askCallShow(std::string_view name, const std::function<std::string()>& extra = {})
{
    // The lookup is exact, and a name that is not in the registry ends the entry silently, with
    // nothing asked or called.
    const Export* e = find(name);
    if (!e) return;
    std::vector<std::string> args;
    if (!e->params.empty()) {
        auto asked = askArguments(*e);
        if (!asked) return;
        args = std::move(*asked);
    }
    // Set only once the arguments are in, so cancelling the argument window leaves GLOBALREQUEST
    // as it was.
    glo::GLOBALREQUEST = 4;
    const Outcome o = call(*e, args);
    std::string text = statusText(e->name, o);
    // `extra` runs after the call and only when it is Done, so a refused or stopped call shows the
    // status text alone.
    if (o.status == Outcome::Status::Done && extra) text += "\n" + extra();
    rt::message(text, e->name, rt::Icon::Information);
    // Written back after the box, so the caller finds the picker's own response whatever happened
    // while the box was open.
    glo::GLOBALRESPONSE = o.response;
}

// Reads the SPRAV record as it stands at the moment of the call, so it has to run after the picker
// has returned.
std::string spravBuffer()
{
    const rt::Record& r = rt::Table::of(db::SPRAV).rec();
    return "SPRAV: ID_SPR " + std::to_string(r.toInt("ID_SPR")) + ", S_NAME \"" + r.clip("S_NAME") +
           "\", L_NAME \"" + r.clip("L_NAME") + "\"";
}

// The conditions and orders the menu offers: ours, fixed, never typed.
struct Choice {
    const char* caption;
    const char* value;
};
// Row order matters: the window lists the captions in this order and turns the selected row back
// into an index. Choosing "Изделия" selects row 3, which reads kConditions[2] and passes "PRIZ_SPR
// = 12". The last condition holds for no row, which gives the empty list.
constexpr Choice kConditions[] = {
    {"Единицы измерения", "PRIZ_SPR = 2"},
    {"Ресурсы", "PRIZ_SPR = 5"},
    {"Изделия", "PRIZ_SPR = 12"},
    {"Типы ДСЕ", "PRIZ_SPR = 15"},
    {"Ничего (пустой список)", "1 = 0"},
};
constexpr Choice kOrders[] = {
    {"Вид, обозначение", ""},
    {"Обозначение по убыванию", "-SPR:S_NAME"},
    {"Наименование", "+SPR:L_NAME"},
};

}  // namespace

void GET_SPR_LIST_MENU()
{
    rt::Window win("GET_SPR_LIST", {0, 0, 230, 100}, "~GET_SPR_LIST");
    win.addPrompt("?COND:Prompt", {6, 8, 60, 10}, "Условие:");
    win.addDropList("?COND", {70, 6, 150, 12});
    win.addPrompt("?ORDER:Prompt", {6, 24, 60, 10}, "Порядок:");
    win.addDropList("?ORDER", {70, 22, 150, 12});
    win.addPrompt("?TEXT:Prompt", {6, 40, 60, 10}, "Текст:");
    win.addEntry("?TEXT", {70, 38, 150, 12}, "@s130");
    win.addCheck("?PICK", {70, 54, 150, 10}, "Выбор (запрос 4)");
    win.addButton("?OK", {110, 76, 54, 16}, "OK", "ok");
    win.addButton("?Cancel", {168, 76, 54, 16}, "Отмена", "cancel");
    std::vector<rt::ListRow> conditions, orders;
    for (const Choice& c : kConditions) conditions.push_back({{c.caption}});
    for (const Choice& c : kOrders) orders.push_back({{c.caption}});
    win.setRows("?COND", std::move(conditions));
    win.setRows("?ORDER", std::move(orders));
    // Rows count from 1. With the first of each list preselected, pressing OK at once passes
    // "PRIZ_SPR = 2".
    win.setSelected("?COND", 1);
    win.setSelected("?ORDER", 1);
    win.setValue("?PICK", "1");
    // Becomes true only on OK, so Cancel or any other way out of the loop returns before
    // GLOBALREQUEST is touched.
    bool go = false;
    win.open();
    while (auto e = win.accept()) {
        if (e.is(rt::EventKind::Accepted, "?OK")) {
            go = true;
            win.close();
        } else if (e.is(rt::EventKind::Accepted, "?Cancel")) {
            win.close();
        }
    }
    if (!go) return;
    // The controls are read after the window has closed. A selection of 0 is raised to 1, which
    // keeps the index c - 1 or o - 1 from going below 0.
    const int c = std::max(1, win.selected("?COND")), o = std::max(1, win.selected("?ORDER"));
    const bool pick = win.value("?PICK") == "1";
    glo::GLOBALREQUEST = pick ? 4 : 0;
    GET_SPR_LIST(kConditions[c - 1].value, kOrders[o - 1].value, win.value("?TEXT"));
    // Kept in a local before the message box opens and put back after it, as askCallShow does with
    // the outcome's response.
    const int response = glo::GLOBALRESPONSE;
    rt::message("GET_SPR_LIST ended; GLOBALRESPONSE " + std::to_string(response) + "\n" +
                    spravBuffer(),
                "GET_SPR_LIST", rt::Icon::Information);
    glo::GLOBALRESPONSE = response;
}

// These three pass no `extra`, so their box holds just the status text.
void SEL_SPRAV_MENU() { askCallShow("SEL_SPRAV"); }
void SEL_SOTR_MENU() { askCallShow("SEL_SOTR"); }
void SEL_UCH_MENU() { askCallShow("SEL_UCH"); }

void VM_MENU()
{
    // The lambda reads the globals when askCallShow invokes it, after VM has returned, not when it
    // is created here.
    askCallShow("VM", [] {
        return "SN_MD \"" + glo::SN_MD.get() + "\", ID_MODUL " + std::to_string(glo::ID_MODUL.load()) +
               ", IDKTS " + std::to_string(glo::IDKTS.load()) + "\nNMGR \"" + glo::NMGR.get() +
               "\"\nFILPROM \"" + glo::FILPROM.get() + "\"";
    });
}

void TCE_MENU()
{
    askCallShow("TCE", [] {
        // Fetched inside the lambda so that the text shows the TCE record as the picker left it.
        const rt::Record& r = rt::Table::of(db::TCE).rec();
        return "TCE: ID_TCE " + std::to_string(r.toInt("ID_TCE")) + ", ITEM_ID \"" +
               r.clip("ITEM_ID") + "\", OBO \"" + r.clip("OBO") + "\", NAME \"" + r.clip("NAME") +
               "\"";
    });
}

}  // namespace exports

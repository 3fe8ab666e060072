// The chains window of RAS_FACT in its stand-in form, until the chart window replaces it:
// the chain list ?LIST1 over Q2 and, in place of the chart, the rows of the chosen chain
// (name, forecast start and end, a stop mark), rebuilt on every new selection.
#include "production/RAS_FACT.h"

#include "runtime/core/Picture.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Window.h"
#include "shared/window/Resizer.h"
#include "shared/window/WindowPosition.h"

namespace production {

namespace {

// Control names of the window.
constexpr const char* kChains = "?LIST1";
constexpr const char* kChain = "?CHAIN";

constexpr std::string_view kProcedure = "RAS_FACT";

// An hour of the axis as dd.mm.yyyy hh:00.
std::string hourText(std::int32_t origin, std::int32_t h)
{
    const std::int32_t day = h >= 0 ? h / 24 : -((-h + 23) / 24);
    const std::int32_t hour = h - day * 24;
    return rt::pic::format(origin + day, "@D06.") + " " + (hour < 10 ? "0" : "") +
           std::to_string(hour) + ":00";
}

std::vector<rt::ListRow> chainListRows(const std::vector<ChainEntry>& chains)
{
    std::vector<rt::ListRow> rows;
    for (const ChainEntry& c : chains) rows.push_back({{std::to_string(c.NOM), c.NAIM}});
    return rows;
}

// The chart's rows as a list; stops at the first module that is not in QOF, as the chart does.
std::vector<rt::ListRow> chainModuleRows(const Schedule& s, const ChainEntry& chain)
{
    std::vector<rt::ListRow> rows;
    for (const ChainRow& r : buildChainRows(s, chain)) {
        const QofEntry* m = s.find(r.IDO4);
        if (!m) break;
        rows.push_back({{m->NAIM, hourText(s.origin, m->XPF), hourText(s.origin, m->XKF),
                         m->NALFAC == 1 ? "*" : ""}});
    }
    return rows;
}

}  // namespace

void runChainsWindow(const RasFactRun& run, std::int32_t planDate, const GraphSettings&)
{
    const Schedule& s = run.schedule;
    std::vector<ChainEntry> chains;
    {
        rt::WaitCursor busy;
        chains = buildChainList(s);
    }
    rt::Window win(rasFactTitle(planDate, s.factDate), {0, 0, 558, 274}, "~RAS_FACT");
    win.addList(kChains, {0, 0, 557, 102},
                {{"Приоритет", 47, false, false}, {"Критическая точка", 245, false, true}});
    win.addPrompt("?STANDIN", {4, 106, 550, 10},
                  "Строки выбранной цепочки (упрощённый вид вместо графика)");
    win.addList(kChain, {0, 117, 557, 156},
                {{"Модуль", 260, false, true}, {"Начало", 90}, {"Окончание", 90},
                 {"Останов", 40}});
    win.setRows(kChains, chainListRows(chains));
    auto showChain = [&] {
        const int at = win.selected(kChains);
        if (at < 1 || at > static_cast<int>(chains.size())) {
            win.clearRows(kChain);
            return;
        }
        win.setRows(kChain, chainModuleRows(s, chains[static_cast<std::size_t>(at - 1)]));
    };
    if (!chains.empty()) win.setSelected(kChains, 1);
    showChain();
    win.open();
    wnd::Resizer resizer(win);
    wnd::restorePosition(win, kProcedure);
    while (auto e = win.accept()) {
        switch (e.kind) {
        case rt::EventKind::OpenWindow:
            win.select(kChains);
            break;
        case rt::EventKind::NewSelection:
            if (e.control == kChains) showChain();
            break;
        case rt::EventKind::CloseWindow:
            wnd::savePosition(win, kProcedure);
            break;
        default:
            break;
        }
    }
}

}  // namespace production

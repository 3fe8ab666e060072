// RAS_FACT: entry, the tables it keeps open, the computation with its messages, DAT_FAKT,
// and the chains window for a non-zero show flag. Called by the host's menu.
#include "production/RAS_FACT.h"

#include "runtime/core/Clock.h"
#include "runtime/core/Picture.h"
#include "runtime/core/Settings.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Dialogs.h"
#include "shared/Globals.h"
#include "shared/book/Request.h"
#include "shared/records/KALEN.h"
#include "shared/records/PassThrough.h"
#include "shared/records/RELGR.h"
#include "shared/services/Messages.h"

#include <algorithm>
#include <optional>

namespace production {

const char* const kNoOriginMessage = "Не задана дата начала расчёта. Прогноз не рассчитан.";

GraphSettings readGraphSettings()
{
    GraphSettings g;
    const auto zoom = rt::getIniInt(".\\RAS_FACT.INI", "GRAPH", "ZOOM", 1);
    const auto edt = rt::getIniInt(".\\RAS_FACT.INI", "GRAPH", "EDT", 1);
    // With no ini file or key the default 1 is raised too, so 8 is both the effective default and
    // the smallest zoom. Larger values pass through without an upper limit.
    g.zoom = zoom < 8 ? 8 : static_cast<int>(zoom);
    g.edt = edt == 0 ? 1 : static_cast<int>(edt);
    return g;
}

// The steps depend on each other: prepareSchedule needs the modules and links already loaded, and
// its cycle check decides whether the rest runs. With origin 0 the run comes back before anything
// is read. With a cycle it comes back before the factors are marked, still carrying the issues for
// the messages.
RasFactRun computeRasFact(std::int32_t object, std::int32_t origin, const SqlReport& report)
{
    RasFactRun run;
    Schedule& s = run.schedule;
    s.origin = origin;
    if (origin == 0) return run;
    loadModules(s, object, report);
    loadLinks(s, object, report);
    run.issues = prepareSchedule(s);
    if (!run.issues.cycle.empty()) return run;
    markFactors(s, object, report);
    // 360000 clock units make an hour. Taking one off first keeps the unit that completes an hour
    // in that hour: 360000 gives 0 and 360001 gives 1.
    const std::int32_t hour = (rt::clock() - 1) / 360000;
    computeForecast(s, rt::today(), hour, kalenReader(report));
    run.computed = true;
    return run;
}

namespace {

std::string nameOf(const Schedule& s, std::int32_t id)
{
    const QofEntry* m = s.find(id);
    // An id that the schedule doesn't hold is written as its number, so a message can still name
    // it.
    return m ? std::string(rt::utf8::clip(m->NAIM)) : std::to_string(id);
}

std::string names(const Schedule& s, const std::vector<std::int32_t>& ids, const char* sep)
{
    std::string out;
    for (std::int32_t id : ids) {
        if (!out.empty()) out += sep;
        out += nameOf(s, id);
    }
    return out;
}

void reportSql(const rt::Error& e, std::string_view sql) { svc::reportSqlFailure(e, sql); }

}  // namespace

std::string cycleMessage(const RasFactRun& run)
{
    if (run.issues.cycle.empty()) return {};
    // The first module is repeated at the end so that the text shows a closed ring: 5, 7, 9 reads
    // 5 -> 7 -> 9 -> 5. The copy leaves the issue list as it was.
    std::vector<std::int32_t> ring = run.issues.cycle;
    ring.push_back(ring.front());
    return "Критические связи образуют цикл: " + names(run.schedule, ring, " -> ") +
           ". Прогноз не рассчитан.";
}

std::string unloadedLinksMessage(const RasFactRun& run)
{
    if (run.issues.unloadedSuccessors.empty()) return {};
    std::string text = "Критические связи с модулями, которых нет в графике, пропущены:";
    for (const QrfEntry& l : run.issues.unloadedSuccessors)
        text += "\r\n" + nameOf(run.schedule, l.IDROD) + " -> " + std::to_string(l.IDCH);
    return text;
}

std::string shiftsMessage(const RasFactRun& run)
{
    if (run.issues.shiftsCorrected.empty()) return {};
    return "Число смен вне 1..3 (пустое и 0 считаются как 1, больше 3 - как 3): " +
           names(run.schedule, run.issues.shiftsCorrected, ", ");
}

std::string rasFactTitle(std::int32_t planDate, std::int32_t factDate)
{
    return "ВС " + std::string(rt::utf8::clip(glo::SN_MD.get())) +
           "          Дата готовности:  План - " + rt::pic::format(planDate, "@D06.") +
           "    Факт - " + rt::pic::format(factDate, "@D06.");
}

}  // namespace production

void RAS_FACT(std::int32_t object, std::int32_t origin, std::int32_t planDate, std::uint8_t show)
{
    using namespace production;
    glo::GLOBALREQUEST = 0;
    glo::GLOBALRESPONSE = 0;
    const GraphSettings graph = readGraphSettings();
    // Cleared before the first early return, so a run without a forecast leaves 0 and not the date
    // of an earlier call.
    glo::DAT_FAKT = 0;
    {
        // A table the user chose to go on without leaves the loads to tell their failures.
        book::OpenTables tables{&db::FSTR, &db::KALEN, &db::RELGR, &db::ZZZ};
        // Held in an optional so that the wait cursor can be dropped before a message box or the
        // chains window opens.
        std::optional<rt::WaitCursor> busy(std::in_place);
        if (origin == 0) {
            busy.reset();
            SOOB(kNoOriginMessage, "Внимание !");
            glo::GLOBALRESPONSE = 2;
            return;
        }
        RasFactRun run = computeRasFact(object, origin, reportSql);
        busy.reset();
        // Told before the cycle test because prepareSchedule fills this list even when a cycle
        // then stops the run.
        if (const std::string text = unloadedLinksMessage(run); !text.empty()) SOOB(text);
        if (!run.computed) {
            SOOB(cycleMessage(run), "Внимание !");
            glo::GLOBALRESPONSE = 2;
            return;
        }
        if (const std::string text = shiftsMessage(run); !text.empty()) SOOB(text);
        // Set before the chains window opens, so the global already holds the result while that
        // window is up.
        glo::DAT_FAKT = run.schedule.factDate;
        if (show != 0) runChainsWindow(run, planDate, graph);
    }
    glo::GLOBALRESPONSE = 2;
}

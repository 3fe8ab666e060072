// The host's dialog in front of RAS_FACT (see RasFactMenu.h). The aircraft is picked with the
// aircraft picker VM. A date that does not read back through its picture keeps the dialog
// open with the focus on it.
#include "production/RasFactMenu.h"

#include "common/VM.h"
#include "production/RasFactHost.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Picture.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "shared/window/WindowPosition.h"

#include <charconv>
#include <optional>
#include <variant>

namespace production {

namespace {

// Control names of the window.
constexpr const char* kAircraft = "?AIRCRAFT";
constexpr const char* kPick = "?PICK";
constexpr const char* kOrigin = "?ORIGIN";
constexpr const char* kPlan = "?PLAN";
constexpr const char* kShow = "?SHOW";
constexpr const char* kOk = "?OK";
constexpr const char* kCancel = "?Cancel";

constexpr std::string_view kSection = "RAS_FACT_MENU";
constexpr std::string_view kDate = "@D06.";
constexpr const char* kCaption = "Внимание !";

// The day number an entry holds, or nothing when its text is not a date.
std::optional<std::int32_t> dayIn(const rt::Window& win, std::string_view use)
{
    // Both ways of failing end in nullopt: a text the picture can't read, and a value that isn't a
    // day number above 0. The caller therefore never passes on origin 0, which RAS_FACT would
    // refuse.
    const auto parsed = rt::pic::tryDeformat(win.value(use), kDate);
    if (!parsed) return std::nullopt;
    if (const auto* day = std::get_if<std::int64_t>(&*parsed); day && *day > 0)
        return static_cast<std::int32_t>(*day);
    return std::nullopt;
}

// The aircraft VM handed back: the first marked machine, else the single choice; nothing
// when it is none of the aircraft offered.
std::optional<std::size_t> pickedAircraft(const std::vector<Aircraft>& aircraft)
{
    // The single choice is the starting value, and the marked list overrides it when there is one.
    // With "12,15,18" in FILPROM the id becomes 12.
    std::int32_t id = glo::ID_MODUL.load();
    const std::string marked = glo::FILPROM.get();
    if (!marked.empty()) {
        const std::string first = marked.substr(0, marked.find(','));
        // When the text doesn't start with a number, from_chars leaves id untouched and the single
        // choice stands.
        std::from_chars(first.data(), first.data() + first.size(), id);
    }
    for (std::size_t i = 0; i < aircraft.size(); ++i)
        if (aircraft[i].id == id) return i;
    return std::nullopt;
}

std::string aircraftText(const Aircraft& a) { return a.serial + "  " + a.name; }

}  // namespace

void RAS_FACT_MENU()
{
    const std::vector<Aircraft> aircraft = listAircraft();
    if (aircraft.empty()) {
        rt::message("Нет самолётов для прогноза.", kCaption, rt::Icon::Exclamation);
        return;
    }

    rt::Window win("Прогноз готовности самолёта", {0, 0, 240, 96}, "~RAS_FACT");
    win.addPrompt("?AIRCRAFT:Prompt", {6, 8, 90, 10}, "Самолёт:");
    win.addText(kAircraft, {100, 8, 100, 10});
    win.addButton(kPick, {204, 5, 30, 14}, "...", "");
    win.addPrompt("?ORIGIN:Prompt", {6, 24, 90, 10}, "Начало отсчёта:");
    win.addEntry(kOrigin, {100, 22, 60, 12}, std::string(kDate));
    win.addPrompt("?PLAN:Prompt", {6, 40, 90, 10}, "Плановая готовность:");
    win.addEntry(kPlan, {100, 38, 60, 12}, std::string(kDate));
    win.addCheck(kShow, {100, 54, 134, 10}, "Показать критические цепочки");
    win.addButton(kOk, {120, 74, 54, 16}, "Рассчитать", "ok");
    win.addButton(kCancel, {180, 74, 54, 16}, "Отмена", "cancel");

    // The index into the aircraft list of the machine now shown. It starts at the first one, which
    // exists because an empty list has already returned.
    std::size_t at = 0;
    win.setValue(kAircraft, aircraftText(aircraft[at]));
    win.setValue(kOrigin, rt::pic::format(static_cast<double>(rt::today()), kDate));
    win.setValue(kShow, "1");

    // Stays empty unless OK was accepted with two valid dates, so after the loop it tells a
    // calculation from a cancel or a plain close.
    std::optional<Aircraft> chosen;
    std::int32_t origin = 0, plan = 0;
    bool show = true;

    win.open();
    wnd::restorePosition(win, kSection);
    while (auto e = win.accept()) {
        if (e.is(rt::EventKind::OpenWindow)) {
            win.select(kPick);
        } else if (e.is(rt::EventKind::Accepted, kPick)) {
            // Request 4 asks VM for a selection. Response 1 means a choice was made; with another
            // response the machine shown stays.
            glo::GLOBALREQUEST = 4;
            VM(aircraft[at].object);
            if (glo::GLOBALRESPONSE == 1) {
                // VM may hand back a machine that isn't in this dialog's list. It is refused with
                // a message and the earlier choice is kept.
                if (auto picked = pickedAircraft(aircraft)) {
                    at = *picked;
                    win.setValue(kAircraft, aircraftText(aircraft[at]));
                } else {
                    rt::message("Выберите самолёт.", kCaption, rt::Icon::Exclamation);
                }
            }
            // Reset after use so that the picker's answer isn't left behind as the answer of this
            // dialog.
            glo::GLOBALRESPONSE = 0;
            win.select(kPick);
        } else if (e.is(rt::EventKind::Accepted, kCancel)) {
            win.post(rt::EventKind::CloseWindow);
        } else if (e.is(rt::EventKind::Accepted, kOk)) {
            const auto o = dayIn(win, kOrigin);
            const auto p = dayIn(win, kPlan);
            // Both dates are required. The plan date gets no starting value, so the user has to
            // fill it in. When both are wrong, the focus goes to the origin first.
            if (!o || !p) {
                rt::message("Неверная дата.", kCaption, rt::Icon::Exclamation);
                win.select(!o ? kOrigin : kPlan);
            } else {
                chosen = aircraft[at];
                origin = *o;
                plan = *p;
                show = win.value(kShow) == "1";
                // Posting the event instead of leaving the loop lets the CloseWindow branch save
                // the window position, as it does after a cancel.
                win.post(rt::EventKind::CloseWindow);
            }
        } else if (e.is(rt::EventKind::CloseWindow)) {
            wnd::savePosition(win, kSection);
        }
    }
    // The forecast starts after the dialog's event loop has ended, with the values copied out of
    // the controls.
    if (!chosen) return;

    const std::int32_t datFakt = runRasFact(*chosen, origin, plan, show);
    rt::message(forecastText(datFakt), "RAS_FACT", rt::Icon::Information);
}

}  // namespace production

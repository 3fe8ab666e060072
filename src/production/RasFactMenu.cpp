// The host's dialog in front of RAS_FACT (see RasFactMenu.h). A date that does not read
// back through its picture keeps the dialog open with the focus on it.
#include "production/RasFactMenu.h"

#include "production/RasFactHost.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Picture.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Window.h"
#include "shared/window/WindowPosition.h"

#include <optional>
#include <variant>

namespace production {

namespace {

// Control names of the window.
constexpr const char* kAircraft = "?AIRCRAFT";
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
    const auto parsed = rt::pic::tryDeformat(win.value(use), kDate);
    if (!parsed) return std::nullopt;
    if (const auto* day = std::get_if<std::int64_t>(&*parsed); day && *day > 0)
        return static_cast<std::int32_t>(*day);
    return std::nullopt;
}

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
    win.addDropList(kAircraft, {100, 6, 134, 12});
    win.addPrompt("?ORIGIN:Prompt", {6, 24, 90, 10}, "Начало отсчёта:");
    win.addEntry(kOrigin, {100, 22, 60, 12}, std::string(kDate));
    win.addPrompt("?PLAN:Prompt", {6, 40, 90, 10}, "Плановая готовность:");
    win.addEntry(kPlan, {100, 38, 60, 12}, std::string(kDate));
    win.addCheck(kShow, {100, 54, 134, 10}, "Показать критические цепочки");
    win.addButton(kOk, {120, 74, 54, 16}, "Рассчитать", "ok");
    win.addButton(kCancel, {180, 74, 54, 16}, "Отмена", "cancel");

    std::vector<rt::ListRow> items;
    for (const Aircraft& a : aircraft) items.push_back({{a.serial + "  " + a.name}});
    win.setRows(kAircraft, std::move(items));
    win.setSelected(kAircraft, 1);
    win.setValue(kOrigin, rt::pic::format(static_cast<double>(rt::today()), kDate));
    win.setValue(kShow, "1");

    std::optional<Aircraft> chosen;
    std::int32_t origin = 0, plan = 0;
    bool show = true;

    win.open();
    wnd::restorePosition(win, kSection);
    while (auto e = win.accept()) {
        if (e.is(rt::EventKind::OpenWindow)) {
            win.select(kAircraft);
        } else if (e.is(rt::EventKind::Accepted, kCancel)) {
            win.post(rt::EventKind::CloseWindow);
        } else if (e.is(rt::EventKind::Accepted, kOk)) {
            const int at = win.selected(kAircraft);
            const auto o = dayIn(win, kOrigin);
            const auto p = dayIn(win, kPlan);
            if (at < 1 || at > static_cast<int>(aircraft.size())) {
                rt::message("Выберите самолёт.", kCaption, rt::Icon::Exclamation);
                win.select(kAircraft);
            } else if (!o || !p) {
                rt::message("Неверная дата.", kCaption, rt::Icon::Exclamation);
                win.select(!o ? kOrigin : kPlan);
            } else {
                chosen = aircraft[static_cast<std::size_t>(at - 1)];
                origin = *o;
                plan = *p;
                show = win.value(kShow) == "1";
                win.post(rt::EventKind::CloseWindow);
            }
        } else if (e.is(rt::EventKind::CloseWindow)) {
            wnd::savePosition(win, kSection);
        }
    }
    if (!chosen) return;

    const std::int32_t datFakt = runRasFact(*chosen, origin, plan, show);
    rt::message(forecastText(datFakt), "RAS_FACT", rt::Icon::Information);
}

}  // namespace production

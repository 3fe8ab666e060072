// Stand-in for WORKINSTR: "Рабочая инструкция" with the module's designation and name, and a
// close button, so that its callers can be used until the work instruction window lands.
#include "production/WORKINSTR.h"

#include "runtime/core/Utf8.h"
#include "runtime/ui/Window.h"
#include "shared/book/Request.h"
#include "shared/book/SideRead.h"

namespace {
constexpr const char* kClose = "?Close";
constexpr const char* kModule = "?Module";
constexpr const char* kNotice = "?Notice";
}  // namespace

void WORKINSTR(std::int32_t module, std::int32_t workItem)
{
    book::Procedure proc{};
    std::string name;
    book::sideRead("SELECT COALESCE(SN_MDL, '') || ' ' || COALESCE(NM_MDL, '') FROM MODUL WHERE ID_MDL = ?",
                   {rt::Value(std::int64_t{module})}, [&](const rt::Row& r) {
                       name = std::string(rt::utf8::clip(r.cols[0].toString()));
                       return false;
                   });
    rt::Window win("Рабочая инструкция", {0, 0, 300, 60}, "~WORKINSTR");
    win.addButton(kClose, {4, 4, 60, 16}, "Закрыть окно");
    win.addText(kModule, {4, 24, 292, 12});
    win.addText(kNotice, {4, 40, 292, 12});
    win.setValue(kModule, "Модуль " + std::to_string(module) + ": " + name +
                              (workItem != 0 ? ", работа " + std::to_string(workItem) : std::string()));
    win.setValue(kNotice, "Окно рабочей инструкции ещё не подключено.");
    win.open();
    while (auto e = win.accept()) {
        if (e.kind == rt::EventKind::CloseWindow) break;
        if (e.is(rt::EventKind::Accepted, kClose)) break;
    }
    win.close();
}

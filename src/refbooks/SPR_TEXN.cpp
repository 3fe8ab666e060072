// Stand-in for SPR_TEXN: " Применяется в..." with the object's designation, name and the
// number of kit rows (KOMPL) that use it, and a close button.
#include "refbooks/SPR_TEXN.h"

#include "runtime/core/Utf8.h"
#include "runtime/ui/Window.h"
#include "shared/book/Request.h"
#include "shared/book/SideRead.h"

namespace {

// Control names of the window.
constexpr const char* kClose = "?Close";
constexpr const char* kOboz = "?Oboz";
constexpr const char* kName = "?Name";
constexpr const char* kCount = "?Count";

}  // namespace

void SPR_TEXN(std::int32_t id, std::int32_t kind)
{
    book::Procedure proc{};
    std::string oboz, name;
    std::int64_t uses = 0;
    // With another kind or a zero id the query is skipped, and the window still opens with blank
    // texts and a count of 0.
    if (kind == 6 && id != 0) {
        // Counting in a subquery keeps the object's own row when no KOMPL row refers to it, so its
        // designation and name still appear beside a 0.
        const std::string sql =
            "SELECT K.OBOZN, K.NAME_KTS, (SELECT COUNT(*) FROM KOMPL L WHERE L.ID_KTS = K.ID_KTS) "
            "FROM KTS K WHERE K.ID_KTS = ?";
        // The columns are read by position, so their order must match the SELECT list.
        book::sideRead(sql, {std::int64_t{id}}, [&](const rt::Row& r) {
            oboz = std::string(rt::utf8::clip(r.cols[0].toString()));
            name = std::string(rt::utf8::clip(r.cols[1].toString()));
            uses = r.cols[2].toInt();
            return false;
        });
    }
    rt::Window win(" Применяется в...", {0, 0, 300, 70}, "~SPR_TEXN");
    win.addButton(kClose, {4, 4, 60, 16}, "Закрыть окно");
    win.addText(kOboz, {4, 24, 292, 12});
    win.addText(kName, {4, 38, 292, 12});
    win.addText(kCount, {4, 52, 292, 12});
    win.setValue(kOboz, oboz);
    win.setValue(kName, name);
    // A 0 also appears when no KTS row has the id; the two texts above are then blank.
    win.setValue(kCount, "Строк комплектации: " + std::to_string(uses));
    win.open();
    while (auto e = win.accept()) {
        // Both ways out leave the loop and meet at the one close below; other events are ignored.
        if (e.kind == rt::EventKind::CloseWindow) break;
        if (e.is(rt::EventKind::Accepted, kClose)) break;
    }
    win.close();
}

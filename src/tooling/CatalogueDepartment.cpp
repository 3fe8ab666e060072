// The department button of the catalogue: the popup that chooses, drops or takes again the
// department whose stock the positions list shows; and the settings of .\RUBRIKA.INI.
#include "runtime/core/Settings.h"
#include "runtime/db/Record.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Dialogs.h"
#include "shared/Globals.h"
#include "shared/pickers/SOTR.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Lookups.h"
#include "tooling/OSNASTKA_p.h"
#include "tooling/StockCount.h"

#include <charconv>

namespace tool {
namespace {

// Narrows the positions list to one department's stock and remembers the choice in two settings:
// LOC:IDUCH is the filter in force, LOC:UCHAST the last department picked, which outlives dropping
// the filter. departmentPopup() changes the catalogue's state, reads the stock, sets the button's
// caption and then posts a selection event to the tree. readOwnStock() loads a department the
// cache does not hold, and stockFailed keeps it from trying a failed one again.
constexpr const char* kIni = ".\\RUBRIKA.INI";
constexpr const char* kSection = "OSNASTKA";
constexpr std::size_t kNameChars = 32;

// A name as a popup item: the characters of the popup's text form left out, cut to 32.
std::string popupSafe(std::string name)
{
    std::erase_if(name, [](char ch) { return ch == '|' || ch == '{' || ch == '}'; });
    while (!name.empty() && (name.front() == '~' || name.front() == '-' || name.front() == '+'))
        name.erase(name.begin());
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return rt::fitString(name, static_cast<int>(kNameChars));
}

void refillAfter(Catalogue& c)
{
    c.win->post(rt::EventKind::NewSelection, ui::kTree);
}

}  // namespace

std::int32_t settingNumber(const char* key)
{
    std::string v = rt::getIni(kIni, kSection, key, "0");
    std::int64_t n = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    // The whole text must be a number within 32 bits: "12a" gives 0, the same as a key never
    // written.
    if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n < INT32_MIN || n > INT32_MAX) return 0;
    return static_cast<std::int32_t>(n);
}

void putSetting(const char* key, const std::string& value)
{
    rt::putIni(kIni, kSection, key, value);
}

void readOwnStock(Catalogue& c)
{
    if (!c.tooling() || c.stockDepartment == 0 || c.stockFailed == c.stockDepartment) return;
    if (StockCache::instance().holds(c.stockDepartment)) return;
    // A failed read is noted only when GTOOL is set; while it is empty, the next call tries again.
    if (!readStock(c.stockDepartment) && !glo::GTOOL.get().empty()) c.stockFailed = c.stockDepartment;
}

void showDepartment(Catalogue& c)
{
    if (c.stockDepartment == 0 || glo::GTOOL.get().empty()) return;
    c.win->setCaption(ui::kDepartment, GET_SPRAV(c.stockDepartment, 5));
}

void departmentPopup(Catalogue& c)
{
    const std::int32_t last = settingNumber("LOC:UCHAST");
    std::string menu = "Выбрать подразделение|-|";
    // The item is dimmed rather than left out, so the answers keep their numbers: 1 choose, 2
    // drop, 3 the last department. Separators are not counted.
    menu += c.stockDepartment != 0 ? "Снять фильтр" : "~Снять фильтр";
    if (last != 0) menu += "|-|Отобрать по \"" + popupSafe(GET_SPRAV(last, 5)) + "\"";
    switch (rt::popup(menu)) {
    case 1: {
        // Request and answer travel in globals, and the chosen row is then read from the current
        // SPRAV record. An answer other than 1 changes nothing.
        glo::GLOBALREQUEST = 4;
        SOTR();
        if (glo::GLOBALRESPONSE != 1) return;
        const auto id = static_cast<std::int32_t>(rt::Table::of(db::SPRAV).rec().toInt("ID_SPR"));
        // Picking the department already in force skips the reading and saving, but the refill at
        // the end still follows.
        if (id != c.stockDepartment && id != 0) {
            c.stockDepartment = id;
            c.lastDepartment = id;
            c.stockFailed = 0;
            readStock(id);
            showDepartment(c);
            putSetting("LOC:IDUCH", std::to_string(id));
            putSetting("LOC:UCHAST", std::to_string(id));
        }
        break;
    }
    case 2:
        c.stockDepartment = 0;
        c.win->setCaption(ui::kDepartment, "Подразделение...");
        putSetting("LOC:IDUCH", "0");
        break;
    case 3:
        c.stockDepartment = settingNumber("LOC:IDUCH");
        // After the filter was dropped LOC:IDUCH is 0, so the last department is put back in force
        // and written there again.
        if (c.stockDepartment == 0) {
            c.stockDepartment = last;
            putSetting("LOC:IDUCH", std::to_string(last));
        }
        c.stockFailed = 0;
        readStock(c.stockDepartment);
        showDepartment(c);
        break;
    default:
        return;
    }
    refillAfter(c);
}

}  // namespace tool

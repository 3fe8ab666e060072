// VM on the page-loaded list: the object's machines by number (the object's key, so a page
// reads only its rows), the product's short name joined with the page, marks on the loaded
// rows (Ctrl+click, Shift+click, double click), the object changed through GRAF_SPR.
#include "common/VM.h"

#include "runtime/core/Settings.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Toolbar.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "shared/book/ListKeys.h"
#include "shared/book/Request.h"
#include "shared/list/PagedList.h"
#include "shared/list/PickerList.h"
#include "shared/pickers/GRAF_SPR.h"
#include "shared/records/KTS.h"
#include "shared/records/MODUL.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Messages.h"
#include "shared/window/WindowPosition.h"

#include <charconv>
#include <optional>
#include <string>

namespace {

constexpr std::string_view kIni = ".\\KONVEER.INI";
constexpr std::size_t kFilpromChars = 5000;
constexpr std::string_view kObjectSql = "SELECT NAME_KTS FROM KTS WHERE ID_KTS = ?";

// The remembered object: a whole number, else 0.
std::int32_t iniObject()
{
    // The whole text must be the number: "12" gives 12, while "12a", " 12", an empty text or a
    // value too large for 32 bits gives 0.
    std::string v = rt::getIni(kIni, "NASGR", "IDKTS");
    std::int32_t n = 0;
    const char* end = v.data() + v.size();
    auto [p, ec] = std::from_chars(v.data(), end, n);
    return ec == std::errc() && p == end ? n : 0;
}

// The object's name, or nothing when there is no such row (a failure told).
std::optional<std::string> objectName(std::int32_t id)
{
    // No row and a failed query both come back as nullopt, and VM then falls back to object 0;
    // only the failure is shown to the user.
    rt::Session& s = rt::Session::current();
    std::optional<std::string> name;
    if (!s.exec(kObjectSql, {rt::Value(id)}, [&](rt::Row& r) {
            name = r.cols[0].toString();
            return false;
        }))
        svc::reportSqlFailure(s.error(), kObjectSql);
    return name;
}

// The filter for one object, with every value bound. Without the archive it takes one TIP_MDL
// value, 10 or, for projects, -10. With the archive it adds ten times that value: projects with
// archive ask for IN (-10, -100).
rt::SqlCondition kinds(std::int32_t object, bool archived, bool projects)
{
    const int live = projects ? -10 : 10;
    if (!archived) return rt::SqlCondition("A.ID_KTS = ? AND A.TIP_MDL = ?", {object, live});
    return rt::SqlCondition("A.ID_KTS = ? AND A.TIP_MDL IN (?, ?)", {object, live, live * 10});
}

}  // namespace

void VM(std::int32_t idkts)
{
    glo::IDKTS = idkts != 0 ? idkts : iniObject();
    // The local `object` drives the filter and the typed search; the global is a separate copy
    // that must be set along with it where both are to agree.
    std::int32_t object = glo::IDKTS;
    // Cleared before anything can fail, so a filled FILPROM after the call can only come from the
    // marked rows of this opening.
    glo::FILPROM.clear();

    book::Procedure proc{&db::FSTR, &db::KTS, &db::MODUL, &db::SPRAV};
    if (!proc.ok()) return;
    // Only a request for a choice (4) lets the window answer with a machine. The flag guards all
    // three ways to choose: the button, the double click and the toolbar.
    const bool asked = proc.rq.entry == 4;

    rt::Window win("Перечень машин", {0, 0, 240, 230}, "~VM");
    win.addButton("?Close", {4, 4, 50, 16}, "Закрыть", "EXIT.ICO");
    win.addButton("?Select", {58, 4, 50, 16}, "Выбор", "OK.ICO");
    win.addCheck("?Archive", {114, 8, 120, 10}, "С архивными ВС");
    win.addPrompt("?NMGR:Prompt", {4, 24, 232, 10}, "Наименование объекта сборки:");
    win.addText("?NMGR", {4, 34, 232, 10});
    win.addList("?List", {4, 46, 232, 146},
                {{"Изд.", 80, false, false, true}, {"№ машины", 80}});
    win.setIcons("?List", {"~YES.ICO"});
    win.addButton("?Object", {4, 196, 110, 16}, "Выбор объекта сборки", "");
    win.addCheck("?Projects", {120, 200, 100, 10}, "Проекты");
    // These clicks arrive as AlertKey events of the list; the loop below turns them into marks.
    book::alertKeys(win, "?List",
                    {rt::keys::MouseLeft2, rt::KeyStroke(rt::Key::MouseLeft, rt::Ctrl),
                     rt::KeyStroke(rt::Key::MouseLeft, rt::Shift)});
    book::alertTyping(win, "?List", book::Typed::Printable);

    if (object != 0) {
        if (auto name = objectName(object)) {
            glo::NMGR.set(rt::utf8::left(*name, 200));
        } else {
            // The object has no readable row. Both copies go to 0, so the list is filtered on
            // object 0 and 0 is what gets remembered on closing.
            glo::IDKTS = 0;
            object = 0;
        }
    }
    win.setValue("?NMGR", glo::NMGR.get());
    if (!asked) win.disable("?Select");

    lst::ListSpec spec;
    spec.primary = &db::MODUL;
    spec.order = "MDL:K_KTS";  // the machine number within the one object of the filter
    // Matches the two check boxes as they open, both unticked; refilter() replaces it once one of
    // them changes.
    spec.condition = kinds(object, false, false);
    spec.joins = {{&db::SPRAV, "PrimaryKey", {"MDL:ID_IZD"}}};
    // MDL:ID_MDL stands first in both lists. choose() reads the machine's id as e.fields[0], so
    // another order would put a different column into FILPROM.
    spec.project = {"MDL:ID_MDL", "MDL:SN_MDL", "MDL:ID_KTS", "MDL:ID_IZD", "SPR:S_NAME"};
    spec.keep = {"MDL:ID_MDL", "MDL:SN_MDL", "MDL:ID_KTS", "MDL:ID_IZD"};
    spec.tableName = "MODUL";
    spec.build = [](lst::Entry& e) {
        const rt::Record& p = rt::Table::of(db::SPRAV).rec();
        const rt::Record& m = rt::Table::of(db::MODUL).rec();
        // A product without its row leaves the joined buffer empty: no product text.
        e.row.cells = {p.isNull("S_NAME") ? std::string() : rt::utf8::left(p.clip("S_NAME"), 20),
                       m.clip("SN_MDL")};
    };
    // Icon 1 is the single one given to setIcons above; 0 shows none.
    spec.decorate = [](const lst::Entry& e, rt::ListRow& row) { row.icon = e.mark ? 1 : 0; };
    spec.firstOrderText = lst::keptText(spec, "MDL:SN_MDL");
    // Turns a typed character into the key to search from: typing 7 gives the current object,
    // number "7" and id 0. `object` is captured by reference, so after another object is picked
    // the search follows it.
    spec.setLocateValue = [&object](char32_t c) {
        rt::Record& r = rt::Table::of(db::MODUL).rec();
        r.set("MDL:ID_KTS", object);
        r.set("MDL:SN_MDL", rt::utf8::encode(c));
        r.set("MDL:ID_MDL", 0);
    };
    lst::PagedList list(win, "?List", spec);

    // Rebuilds the filter from the check boxes and `object` as they are now, so a new object must
    // be assigned before this is called.
    auto refilter = [&] {
        list.setQuery("MDL:K_KTS", kinds(object, win.value("?Archive") == "1",
                                          win.value("?Projects") == "1"));
        list.refreshPage();
        win.select("?List");
    };
    // Answers in one of two forms. With at least one marked row, the ids go to FILPROM as a comma
    // list and the current row plays no part; with none, the current row goes to SN_MD, ID_MODUL
    // and IDKTS.
    auto choose = [&] {
        std::string ids;
        bool cut = false, marked = false;
        for (const lst::Entry& e : list.entries()) {
            if (!e.mark) continue;
            marked = true;
            std::string piece = (ids.empty() ? "" : ",") + std::to_string(e.fields[0].toInt());
            // Cut after the last whole id that fits.
            if (ids.size() + piece.size() > kFilpromChars) {
                cut = true;
                break;
            }
            ids += piece;
        }
        if (marked) {
            glo::FILPROM.set(ids);
            if (cut)
                SOOB("Не все отмеченные машины переданы: список номеров длиннее 5000 символов.",
                     "Внимание !", 0, SoobIcon::Exclamation);
        } else {
            // Brings the list's current row into the MODUL buffer, which the next lines read;
            // building the rows uses that same buffer, so it may hold another machine.
            list.makeCurrent();
            const rt::Record& m = rt::Table::of(db::MODUL).rec();
            glo::SN_MD.set(m.clip("SN_MDL"));
            glo::ID_MODUL = static_cast<std::int32_t>(m.toInt("ID_MDL"));
            glo::IDKTS = object;
        }
        // Closing only ends the accept loop; the position and the remembered object are still
        // saved after it.
        proc.rq.response = 1;
        win.close();
    };
    auto toggle = [&](int row) {
        // Rows count from 1. A click that hits no loaded row is ignored here, before the number is
        // used as an index.
        if (row < 1 || row > list.count()) return;
        const lst::Entry& e = list.entries()[static_cast<std::size_t>(row - 1)];
        list.setMark(row, e.mark ? 0 : 1);
    };

    win.open();
    wnd::restorePosition(win, "VM");
    rt::toolbarListMode(false, false, false, false);
    while (auto e = win.accept()) {
        using K = rt::EventKind;
        // The shared list handling sees each event first; what it takes never reaches the branches
        // below.
        if (lst::handlePicker(list, win, e)) continue;
        if (e.is(K::AlertKey, "?List")) {
            if (e.key == rt::KeyStroke(rt::Key::MouseLeft, rt::Ctrl)) {
                toggle(e.row);
            } else if (e.key == rt::KeyStroke(rt::Key::MouseLeft, rt::Shift)) {
                // The start row is read before the selection moves. Every row from it to the
                // clicked one is flipped, both ends included: from 3 to 5, rows 3, 4 and 5 change,
                // and one already marked loses its mark. A click above the start row does nothing.
                const int from = list.current();
                if (from >= 1 && e.row >= from) {
                    for (int r = from; r <= e.row; ++r) toggle(r);
                    win.setSelected("?List", e.row);
                    list.makeCurrent();
                }
            } else if (e.key == rt::keys::MouseLeft2) {
                // Sets the mark instead of flipping it, so a marked row stays marked. Because the
                // row is marked before choose() runs, a double click answers through FILPROM even
                // for a single machine.
                if (list.current() >= 1) list.setMark(list.current(), 1);
                if (asked) choose();
            }
        } else if (e.is(K::Accepted, "?Archive") || e.is(K::Accepted, "?Projects")) {
            refilter();
        } else if (e.is(K::Accepted, "?Select")) {
            choose();
        } else if (e.is(K::Accepted, "?Object")) {
            // GRAF_SPR is asked for a choice, and its chosen row is then read from the KTS buffer.
            // Any answer but 1 leaves the object, its name and the list as they were.
            glo::GLOBALREQUEST = 4;
            GRAF_SPR();
            if (glo::GLOBALRESPONSE == 1) {
                const rt::Record& k = rt::Table::of(db::KTS).rec();
                glo::NMGR.set(rt::utf8::left(k.clip("NAME_KTS"), 200));
                object = static_cast<std::int32_t>(k.toInt("ID_KTS"));
                win.setValue("?NMGR", glo::NMGR.get());
                refilter();
            }
            // The nested window's answer must not remain as if it were this one's.
            glo::GLOBALRESPONSE = 0;
            win.display();
        } else if (e.is(K::Accepted, "?Close")) {
            win.close();
        } else if (e.is(K::Accepted) && e.control.empty()) {
            // Toolbar commands come without a control name, only a number. Select chooses when a
            // choice was asked for; every other number is passed on as a list movement.
            if (e.number == rt::vcr::Select && asked) choose();
            else book::toolbarMove(list, e.number);
        }
    }
    wnd::savePosition(win, "VM");
    // What is stored is the global IDKTS, which choose() sets to the object when no row was
    // marked.
    rt::putIni(kIni, "NASGR", "IDKTS", static_cast<std::int64_t>(glo::IDKTS.load()));
}

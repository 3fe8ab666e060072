// PDFILE: the FILEESK rows of one owner as a paged list of shown names; a right click or
// the context-menu key opens the file, or with the menu offers open, delete and rename.
// A delete removes the row first and the file only once the row is gone.
#include "common/PDFILE.h"

#include "common/OPEN_ESKIZ.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "runtime/os/Files.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "shared/book/ListKeys.h"
#include "shared/book/Request.h"
#include "shared/list/PagedList.h"
#include "shared/records/FILEESK.h"
#include "shared/services/Messages.h"
#include "shared/window/Resizer.h"
#include "shared/window/WindowPosition.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kList = "?List";
constexpr std::size_t kShownChars = 255;

std::string cutRight(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// An extension that could leave the graphics folder is refused.
bool safeExt(const std::string& ext)
{
    return ext.find('/') == std::string::npos && ext.find('\\') == std::string::npos &&
           ext.find("..") == std::string::npos;
}

std::string placeOf(std::int64_t id, const std::string& ext)
{
    return cutRight(glo::PATH_GRAF.get()) + std::to_string(id) + "." + cutRight(ext);
}

void refuseExt(const std::string& ext)
{
    SOOB("Недопустимое расширение файла: \"" + ext + "\"", "Внимание !");
}

}  // namespace

void PDFILE(std::int32_t kind, std::int32_t owner, std::int32_t x, std::int32_t y,
            std::int32_t menu, std::int32_t fileKind)
{
    {
        book::OpenTables tables{&db::FILEESK};
        if (!tables.ok()) {
            glo::GLOBALRESPONSE = 2;
            return;
        }
        rt::Window win("Файлы", {0, 0, 180, 120}, "~PDFILE");
        win.addList(kList, {2, 2, 176, 116}, {{"Файл", 172, false, true}});
        book::alertKeys(win, kList, {rt::keys::MouseRight, rt::keys::ContextMenu});
        book::alertTyping(win, kList, book::Typed::Printable);

        const bool byPlace = kind == 4 && x > 0;
        std::string sql = "TABL = ? AND ID_TABL = ?";
        std::vector<rt::Value> params{rt::Value(kind), rt::Value(owner)};
        std::vector<std::pair<std::string, rt::Value>> fixed{{"FLE:TABL", kind}, {"FLE:ID_TABL", owner}};
        if (kind == 5) {
            sql += " AND TIPF = ?";
            params.emplace_back(fileKind);
            fixed.emplace_back("FLE:TIPF", fileKind);
        }
        if (byPlace) {
            sql += " AND XPOSF = ?";
            params.emplace_back(x);
            fixed.emplace_back("FLE:XPOSF", x);
        }
        lst::ListSpec spec;
        spec.primary = &db::FILEESK;
        spec.order = byPlace ? "FLE:K_XPOS" : "FLE:K_TABL";
        spec.tableName = "FILEESK";
        spec.keep = {"FLE:ID_FLE", "FLE:EXT", "FLE:TIPF", "FLE:TXTF"};
        // Only what the list keeps is read (the order's fields come with it): the rest of a
        // row is read by its key when a delete or a rename needs it.
        spec.project = spec.keep;
        spec.build = [](lst::Entry& e) {
            static thread_local const rt::Record& r = rt::Table::of(db::FILEESK).rec();
            static const int id = db::FILEESK.fieldIndex("ID_FLE"), ext = db::FILEESK.fieldIndex("EXT"),
                             txt = db::FILEESK.fieldIndex("TXTF");
            const std::string& name = r.value(txt).str();
            std::string shown = name.empty() ? std::to_string(r.toInt(id)) : name;
            shown += '.';
            shown += r.value(ext).str();
            shown.resize(rt::utf8::prefixBytes(shown, kShownChars));  // cut in place, not copied
            e.row.cells.push_back(std::move(shown));
        };
        spec.firstOrderText = lst::keptText(spec, "FLE:ID_FLE");
        spec.setLocateValue = [kind, owner, byPlace, x](char32_t c) {
            rt::Record& r = rt::Table::of(db::FILEESK).rec();
            r.set("FLE:TABL", kind);
            r.set("FLE:ID_TABL", owner);
            if (byPlace) r.set("FLE:XPOSF", x);
            r.set("FLE:ID_FLE", c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0') : 0);
        };
        lst::PagedList list(win, kList, spec);
        // The owner's columns lead the order: told as fixed, a page starts at its anchor
        // inside the owner's rows instead of walking them from the owner's first.
        rt::SqlCondition condition(sql, params);
        condition.fixed = std::move(fixed);
        list.setQuery(spec.order, std::move(condition));

        wnd::Resizer resizer(win);
        wnd::restorePosition(win, "PDFILE");
        if (kind != 4) {
            rt::Rect at = win.position();
            at.x = x;
            at.y = y;
            win.setPosition(at);
        }
        win.open();

        auto open = [&] {
            if (list.empty() || !list.currentEntry()) return;
            const lst::Entry& e = *list.currentEntry();
            const std::string ext = cutRight(e.fields[1].toString());
            if (!safeExt(ext)) return refuseExt(ext);
            OPEN_ESKIZ(placeOf(e.fields[0].toInt(), ext), ext);
        };
        auto remove = [&] {
            if (list.empty() || !list.currentEntry()) return;
            const lst::Entry e = *list.currentEntry();
            const std::string ext = cutRight(e.fields[1].toString());
            if (!SOOB("Удалить файл ?", "Внимание !", 1, SoobIcon::Exclamation)) return;
            if (!safeExt(ext)) return refuseExt(ext);
            rt::Table& t = rt::Table::of(db::FILEESK);
            // The highlighted row read again by its key is the row the delete takes.
            if (!list.makeCurrent() || !t.remove()) {
                // The row stays, and so does its file.
                svc::reportSqlFailure(rt::Table::error(), "DELETE FROM FILEESK WHERE ID_FLE = ?");
                return;
            }
            const std::string path = placeOf(e.fields[0].toInt(), ext);
            std::error_code ec;
            std::string why;
            const auto status = std::filesystem::symlink_status(path, ec);
            if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
                why = path + ": not a regular file";
            else
                why = rt::os::removeFile(path);
            if (!why.empty() && !rt::stop(why)) return;
            list.removeCurrent();
        };
        // A character moves one row down while this row and the next both begin with it,
        // else to the first row whose number is at least the digit's value (0 otherwise).
        auto jump = [&](char32_t c) {
            const std::string ch = rt::utf8::encode(c);
            const int at = list.current();
            const auto& es = list.entries();
            auto begins = [&](int i) {
                return i >= 1 && i <= static_cast<int>(es.size()) &&
                       std::to_string(es[i - 1].fields[0].toInt()).rfind(ch, 0) == 0;
            };
            if (begins(at) && begins(at + 1)) {
                list.scrollOne(true);
                return;
            }
            spec.setLocateValue(c);
            list.locate();
        };
        auto rename = [&] {
            if (list.empty() || !list.currentEntry()) return;
            list.restore(*list.currentEntry());
            U_FILEESK();
            list.refreshPage();
        };

        while (auto ev = win.accept()) {
            if (list.handle(ev)) continue;
            if (ev.kind == rt::EventKind::OpenWindow) {
                list.reset();
                list.refreshPage();
                win.select(kList);
                continue;
            }
            if (ev.kind == rt::EventKind::CloseWindow) break;
            if (!ev.is(rt::EventKind::AlertKey, kList)) continue;
            if (ev.key.key == rt::Key::Char) {
                jump(ev.key.ch);
                continue;
            }
            if (ev.key != rt::keys::MouseRight && ev.key != rt::keys::ContextMenu) continue;
            if (list.empty()) continue;
            if (menu == 0) {
                open();
                continue;
            }
            switch (rt::popup("Открыть файл|-|Удалить файл|-|Изменить наименование")) {
            case 1: open(); break;
            case 2: remove(); break;
            case 3: rename(); break;
            default: break;
            }
        }
        wnd::savePosition(win, "PDFILE");
        win.close();
    }
    glo::GLOBALRESPONSE = 2;
}

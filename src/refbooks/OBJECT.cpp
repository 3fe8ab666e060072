// OBJECT: the objects book's entry, start-up checks, window, type list, orders by header
// click, locator and accept loop, and its closing. The changes from the book are in
// OBJECT_Changes.cpp, marks and the select and technology modes in OBJECT_Modes.cpp, the
// page list in OBJECT_List.cpp. Called by the host (the mirta menu) and by ZAMENA.
#include "refbooks/OBJECT.h"

#include "refbooks/OBJECT_p.h"
#include "refbooks/ObjectSpreadsheet.h"
#include "refbooks/SPR_TEXN.h"
#include "refbooks/ZAMENA.h"
#include "runtime/core/Settings.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Keys.h"
#include "runtime/ui/Toolbar.h"
#include "shared/Globals.h"
#include "shared/book/Request.h"
#include "shared/records/KOMPL.h"
#include "shared/records/KTS.h"
#include "shared/records/MODUL.h"
#include "shared/records/PERSLUG.h"
#include "shared/records/PassThrough.h"
#include "shared/records/RELGR.h"
#include "shared/records/SOTR.h"
#include "shared/records/SPRAV.h"
#include "shared/services/CheckVerDll.h"
#include "shared/services/Services.h"
#include "shared/window/Resizer.h"
#include "shared/window/StandardWarnings.h"
#include "shared/window/WindowPosition.h"

#include <algorithm>
#include <charconv>

namespace object {
namespace {

constexpr const char* kAllTypes = "> Все типы...";
constexpr const char* kNameHeader = "Наименование";
constexpr const char* kObozHeader = "Обозначение";

// IDTIP as a number; a value that is not one reads as 0.
std::int32_t readIdTip()
{
    const std::string text(rt::utf8::trim(rt::getIni(kObjectIni, kObjectSection, "IDTIP", "0")));
    std::int32_t v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    return (ec == std::errc() && p == end) ? v : 0;
}

std::int32_t typeByLongName(const char* longName)
{
    return static_cast<std::int32_t>(
        rt::Value(GET_STRING(std::string("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 15 AND "
                                         "L_NAME = '") + longName + "'"))
            .toInt());
}

void layout(rt::Window& win)
{
    win.addButton(kClose, {4, 4, 18, 16}, "", "EXIT.ico");
    win.setTip(kClose, "Закрыть");
    win.addButton(kInsert, {26, 4, 18, 16}, "", "NEWINSERT.ICO");
    win.setTip(kInsert, "Добавить объект");
    win.addButton(kChange, {46, 4, 18, 16}, "", "NEWEDIT.ico");
    win.setTip(kChange, "Изменить объект");
    win.addButton(kDelete, {66, 4, 18, 16}, "", "NEWDELETE.ico");
    win.setTip(kDelete, "Удалить объект");
    win.addButton(kZamena, {90, 4, 18, 16}, "", "analog.ico");
    win.setTip(kZamena, "Список замены");
    win.addButton(kWhereUsed, {110, 4, 18, 16}, "", "jet.ICO");
    win.setTip(kWhereUsed, "Применяемость в технологии");
    win.addButton(kSelect, {134, 4, 40, 16}, "Отбор", "OK.ICO");
    win.setTip(kSelect, "Отбор");
    win.setBold(kSelect);
    win.addButton(kExcel, {178, 4, 18, 16}, "", "EXCEL.ico");
    win.addEntry(kSearchText, {202, 6, 160, 12}, "@s40");
    win.addButton(kSearch, {364, 4, 18, 16}, "", "BINOKL.ICO");
    win.addDropList(kType, {388, 6, 120, 12}, "@s30");
    win.addButton(kUnit, {512, 4, 24, 16}, "Ед.");
    win.addText(kId, {540, 6, 36, 12});
    win.addButton(kPassport, {580, 4, 18, 16}, "", "STAR_YELLOW_2.ico");
    win.setTip(kPassport, "Установить / снять \"Паспортизированное изделие\"");
    win.addList(kList, {4, 24, 700, 260},
                // The id and the passport number are kept in their cells out of sight.
                {{"", 13, false, true, true, rt::CellAlign::Left, 13},
                 {kNameHeader, 196, true, true},
                 {"Пасп.", 28, true, true, false, rt::CellAlign::Left, 28},
                 {kObozHeader, 129, true, true},
                 {"Рев.", 35, true, true},
                 {"Ед.изм.", 47, true, true},
                 {"Источник", 33, true, true},
                 {"Код позиции", 105, true, true},
                 {"Изменил", 71, true, true},
                 {"Дата", 40, true, true}});
    win.setIcons(kList, {"~CHECK.ICO", "~STAR_YELLOW_2.ico", "~UNCHECK.ICO", "~ttffont.ico"});
}

// The characters the locator answers: printable ASCII and the Cyrillic letters.
std::vector<char32_t> locatorCharacters()
{
    std::vector<char32_t> out;
    for (char32_t c = U'!'; c <= U'~'; ++c) out.push_back(c);
    for (char32_t c = 0x410; c <= 0x44F; ++c) out.push_back(c);
    out.push_back(0x401);
    out.push_back(0x451);
    return out;
}

// Type list: "> Все типы...", then the kind-11 and kind-15 rows but "TNOR", sorted by name;
// the remembered type chosen. False after a read error (warning 35 shown).
bool fillTypes(Book& b, std::int32_t rememberedId, std::string rememberedName)
{
    b.types.clear();
    b.types.push_back({kAllTypes, 0, "", 0, 15});
    std::int32_t lastRead = 0;
    const bool ok = rt::Session::current().exec(
        "SELECT S_NAME, ID_SPR, L_NAME, KLASS_SPR, PRIZ_SPR FROM SPRAV "
        "WHERE PRIZ_SPR IN (11, 15) ORDER BY PRIZ_SPR, S_NAME, ID_SPR",
        {}, [&](const rt::Row& r) {
            TypeEntry t{std::string(rt::utf8::clip(r.cols[0].toString())),
                        static_cast<std::int32_t>(r.cols[1].toInt()),
                        std::string(rt::utf8::clip(r.cols[2].toString())),
                        static_cast<int>(r.cols[3].toInt()), static_cast<int>(r.cols[4].toInt())};
            if (t.longName == "TNOR") return true;
            if (rememberedName.empty() && t.id == rememberedId) rememberedName = t.name;
            lastRead = t.id;
            b.types.push_back(std::move(t));
            return true;
        });
    if (!ok) {
        wnd::standardWarning(35, rt::Session::current().error(), {"SPRAV"});
        return false;
    }
    std::stable_sort(b.types.begin(), b.types.end(),
                     [](const TypeEntry& x, const TypeEntry& y) { return x.name < y.name; });
    std::vector<rt::ListRow> rows;
    for (const TypeEntry& t : b.types) rows.push_back(rt::ListRow{{t.name}});
    b.win.setRows(kType, std::move(rows));

    int at = 0;
    if (!rememberedName.empty()) {
        for (std::size_t i = 0; i < b.types.size() && at == 0; ++i)
            if (b.types[i].name == rememberedName) at = static_cast<int>(i) + 1;
        b.chosenType = at ? b.types[at - 1].id : b.types.back().id;
        b.chosenName = rememberedName;
    } else {
        b.chosenType = lastRead;
        b.chosenName.clear();
    }
    b.win.setSelected(kType, at);
    b.win.setValue(kType, at ? rememberedName : std::string());
    return true;
}

void closing(const Book& b)
{
    rt::putIni(kObjectIni, kObjectSection, "IDTIP", b.chosenType);
    rt::putIni(kObjectIni, kObjectSection, "TIPDSE", b.chosenName);
}

}  // namespace

void Book::refill()
{
    Query q = list->query();
    rt::Record& k = rt::Table::of(db::KTS).rec();
    if (q.type != 0) k.set("ID_TIP", q.type);
    list->locate();
}

void Book::headerClick(int column)
{
    Query q = list->query();
    bool byOboz = q.byOboz;
    if (column == 1 || column == 2) byOboz = false;
    else if (column == 4) byOboz = true;
    else {
        win.select(kSearchText);
        return;
    }
    win.update(kList, [&](rt::Control& c) {
        c.columns[1].header = byOboz ? kNameHeader : std::string("v ") + kNameHeader;
        c.columns[3].header = byOboz ? std::string("v ") + kObozHeader : kObozHeader;
    });
    if (byOboz != q.byOboz) {
        q.byOboz = byOboz;
        list->setQuery(q);
        refill();
    }
    win.select(kSearchText);
}

void Book::locator(char32_t c)
{
    if (!list->query().byOboz) return;
    const std::string typed = rt::utf8::encode(c);
    auto begins = [&](const lst::Entry* e) { return e && rt::utf8::left(ObjectList::oboz(*e), 1) == typed; };
    if (begins(list->currentEntry())) return;
    const std::vector<lst::Entry>& page = list->entries();
    const lst::Entry* cur = list->currentEntry();
    if (cur) {
        const std::size_t at = static_cast<std::size_t>(cur - page.data());
        if (at + 1 < page.size() && begins(&page[at + 1])) {
            list->scrollOne(true);
            return;
        }
    }
    rt::Record& k = rt::Table::of(db::KTS).rec();
    k.clear();
    if (list->query().type != 0) k.set("ID_TIP", list->query().type);
    k.set("OBOZN", typed);
    list->locate();
}

}  // namespace object

void OBJECT()
{
    using namespace object;
    book::Request req = book::Request::enter();
    book::OpenTables tables{&db::ASPRAV, &db::FINT, &db::FSTR, &db::KOMPL, &db::KTS, &db::MODUL,
                            &db::PERSLUG, &db::RELGR, &db::SOTR, &db::SPRAV, &db::ZZZ};
    CHECK_VER_DLL("RUBRIKA", 20141017);  // the book goes on whatever it answers
    const std::int32_t rememberedId = readIdTip();
    const std::string rememberedName(
        rt::utf8::clip(rt::getIni(kObjectIni, kObjectSection, "TIPDSE", "")));
    int mode = glo::PRIZ.load() & 0xFF;
    glo::PRIZ = 0;
    if (mode != 1 && mode != 3) mode = 0;  // a stale PRIZ opens the plain book

    rt::Window win(" Справочник конструкторско-технологических объектов", {0, 0, 708, 290},
                   "~OBJECT");
    Book b{win};
    b.mode = mode;
    b.selectMode = req.entry == 4;
    b.chosenType = rememberedId;
    b.chosenName = rememberedName;

    // A start-up that fails still writes the type it read; no window, answer 2.
    auto refuse = [&](const char* notice) {
        if (notice) SOOB(notice, " Внимание !");
        closing(b);
        req.response = 2;
        req.leave();
    };
    if (!tables.ok()) return refuse(nullptr);
    b.tobjType = typeByLongName("TOBJ");
    if (b.tobjType == 0)
        return refuse("Не установлено соответствие \"Технологического объекта\" с типом ДСЕ из "
                      "справочника. Обратитесь к Администратору. ");
    b.materType = typeByLongName("MATER");
    if (b.materType == 0)
        return refuse("Не установлено соответствие \"Материалов\" с типом ДСЕ из справочника. "
                      "Обратитесь к Администратору. ");

    layout(win);
    b.list = std::make_unique<ObjectList>(
        win, [&b](std::int32_t id) { return b.marked.count(id) != 0; });
    win.open();
    wnd::Resizer resizer(win);
    wnd::restorePosition(win, "OBJECT");
    for (const rt::KeyStroke& k : {rt::keys::MouseLeft2, rt::keys::CtrlEnter, rt::keys::Delete,
                                   rt::keys::Insert, rt::keys::MouseRight, rt::keys::MouseLeft})
        win.alert(kList, k);
    for (char32_t c : locatorCharacters()) win.alert(kList, rt::KeyStroke::character(c));
    win.alert(kSearchText, rt::keys::Enter);
    win.disable(kSelect);
    rt::toolbarListMode(true, true, true, b.selectMode);

    bool opened = false;
    while (auto e = win.accept()) {
        using K = rt::EventKind;
        if (e.kind == K::OpenWindow) {
            if (!fillTypes(b, rememberedId, rememberedName)) {
                win.post(K::CloseWindow);
                continue;
            }
            if (b.selectMode) {
                win.enable(kSelect);
                win.setTitle("Выбор ДСЕ");
            }
            Query q;
            q.type = b.chosenType;
            b.list->setQuery(q);
            if (b.selectMode) b.refill();
            else b.list->scrollEnd(false);
            win.select(kList);
            opened = true;
            continue;
        }
        if (e.kind == K::CloseWindow) break;
        if (e.kind == K::GainFocus || e.kind == K::Resize) {
            // Shows what other stations changed meanwhile, at the page size now shown.
            if (opened) b.list->refreshPage();
            continue;
        }
        if (b.list->handle(e)) continue;
        if (e.kind == K::HeaderClick && e.control == kList) {
            b.headerClick(e.column);
            continue;
        }
        if (e.kind == K::AlertKey && e.control == kList) {
            const rt::KeyStroke& k = e.key;
            if (k == rt::keys::MouseLeft) {
                if (e.column == 1) b.toggleMark(e.row);
            } else if (k == rt::keys::MouseLeft2) {
                if (b.mode != 0) b.toggleMark(e.row);
                else if (win.enabled(kSelect) && b.select()) break;
            } else if (k == rt::keys::CtrlEnter) {
                b.change();
            } else if (k == rt::keys::Delete) {
                b.remove();
            } else if (k == rt::keys::Insert) {
                b.insert();
            } else if (k == rt::keys::MouseRight) {
                b.sourcePopup();
            } else if (k.key == rt::Key::Char) {
                b.locator(k.ch);
            }
            continue;
        }
        if (e.kind == K::AlertKey && e.control == kSearchText && e.key == rt::keys::Enter) {
            e.control = kSearch;
            e.kind = K::Accepted;
        }
        if (e.kind != K::Accepted) continue;
        const std::string& c = e.control;
        if (c.empty()) {  // the host frame's record toolbar in list mode
            bool picked = false;
            switch (e.number) {
            case rt::vcr::Insert: b.insert(); break;
            case rt::vcr::Change: b.change(); break;
            case rt::vcr::Delete: b.remove(); break;
            case rt::vcr::Select: picked = win.enabled(kSelect) && b.select(); break;
            case rt::vcr::Last: b.list->scrollEnd(true); break;
            case rt::vcr::First: b.list->scrollEnd(false); break;
            case rt::vcr::PageDown: b.list->scrollPage(true); break;
            case rt::vcr::PageUp: b.list->scrollPage(false); break;
            case rt::vcr::Next: b.list->scrollOne(true); break;
            case rt::vcr::Prior: b.list->scrollOne(false); break;
            case rt::vcr::Help: rt::showHelp("~OBJECT"); break;
            default: break;
            }
            if (picked) break;
            continue;
        }
        if (c == kClose) {
            b.response = 2;
            break;
        }
        if (c == kSelect) {
            if (b.select()) break;
        } else if (c == kInsert) {
            b.insert();
        } else if (c == kChange) {
            b.change();
        } else if (c == kDelete) {
            b.remove();
        } else if (c == kZamena) {
            if (b.list->makeCurrent()) {
                ZAMENA();
                b.list->refreshPage();
            }
        } else if (c == kWhereUsed) {
            if (b.list->makeCurrent())
                SPR_TEXN(static_cast<std::int32_t>(rt::Table::of(db::KTS).rec().toInt("ID_KTS")), 6);
        } else if (c == kExcel) {
            objectSpreadsheetPopup(b.chosenType, b.chosenName);
        } else if (c == kSearch) {
            Query q = b.list->query();
            q.search = std::string(rt::utf8::clip(win.value(kSearchText)));
            b.list->setQuery(q);
            b.refill();
        } else if (c == kType) {
            const int at = win.selected(kType);
            if (at >= 1 && at <= static_cast<int>(b.types.size())) {
                b.chosenType = b.types[at - 1].id;
                b.chosenName = b.types[at - 1].name;
                Query q = b.list->query();
                q.type = b.chosenType;
                b.list->setQuery(q);
                b.refill();
                win.select(kList);
            }
        } else if (c == kUnit) {
            b.unit();
        } else if (c == kPassport) {
            b.passport();
        }
    }
    closing(b);
    wnd::savePosition(win, "OBJECT");
    win.close();
    req.response = b.response;
    req.leave();
}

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
#include "runtime/db/Table.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Keys.h"
#include "runtime/ui/Toolbar.h"
#include "shared/Globals.h"
#include "shared/book/ListKeys.h"
#include "shared/book/Request.h"
#include "shared/book/SideRead.h"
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
// The remembered type's entries in the book's settings file, and the window's place and help.
constexpr const char* kIniTypeId = "IDTIP";
constexpr const char* kIniTypeName = "TIPDSE";
constexpr const char* kPositionSection = "OBJECT";
constexpr const char* kHelp = "~OBJECT";
constexpr const char* kNameHeader = "Наименование";
constexpr const char* kObozHeader = "Обозначение";

// IDTIP as a number; a value that is not one reads as 0.
std::int32_t readIdTip()
{
    const std::string text(rt::utf8::trim(rt::getIni(kObjectIni, kObjectSection, kIniTypeId, "0")));
    std::int32_t v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    return (ec == std::errc() && p == end) ? v : 0;
}

std::int32_t typeByLongName(const char* longName)
{
    return static_cast<std::int32_t>(
        book::sideValue("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 15 AND L_NAME = ?",
                        {rt::Value(longName)}, rt::Value(0))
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

// Type list: "> Все типы...", then the kind-11 and kind-15 rows but "TNOR", sorted by name;
// the remembered type chosen. False after a read error (warning 35 shown).
bool fillTypes(Book& b, std::int32_t rememberedId, std::string rememberedName)
{
    std::vector<TypeEntry> read;
    if (!book::readSprav({11, 15}, read)) return false;
    b.types.clear();
    b.types.push_back({kAllTypes, 0, 0, 15, ""});
    std::int32_t lastRead = 0;
    for (TypeEntry& t : read) {
        if (t.longName == "TNOR") continue;
        if (rememberedName.empty() && t.id == rememberedId) rememberedName = t.name;
        lastRead = t.id;
        b.types.push_back(std::move(t));
    }
    std::stable_sort(b.types.begin(), b.types.end(),
                     [](const TypeEntry& x, const TypeEntry& y) { return x.name < y.name; });
    if (!rememberedName.empty()) {
        const int at = book::showSprav(b.win, kType, b.types, rememberedName);
        b.chosenType = at ? b.types[at - 1].id : b.types.back().id;
        b.chosenName = rememberedName;
    } else {
        book::showSprav(b.win, kType, b.types, {});
        b.chosenType = lastRead;
        b.chosenName.clear();
    }
    return true;
}

void closing(const Book& b)
{
    rt::putIni(kObjectIni, kObjectSection, kIniTypeId, b.chosenType);
    rt::putIni(kObjectIni, kObjectSection, kIniTypeName, b.chosenName);
}

// What the book was entered with: the type the last call chose, and the mode PRIZ asks.
struct Entered {
    std::int32_t rememberedId = 0;
    std::string rememberedName;
    int mode = 0;
};

Entered entered()
{
    Entered in;
    in.rememberedId = readIdTip();
    in.rememberedName =
        std::string(rt::utf8::clip(rt::getIni(kObjectIni, kObjectSection, kIniTypeName, "")));
    in.mode = glo::PRIZ.load() & 0xFF;
    glo::PRIZ = 0;
    if (in.mode != 1 && in.mode != 3) in.mode = 0;  // a stale PRIZ opens the plain book
    return in;
}

// The start-up checks: the tables open, the technological-object and material types known.
// One that fails still writes the type read; no window opens and the answer stays 2.
bool startUp(Book& b, bool tablesOpen)
{
    auto refuse = [&](const char* notice) {
        if (notice) SOOB(notice, " Внимание !");
        closing(b);
        return false;
    };
    if (!tablesOpen) return refuse(nullptr);
    b.tobjType = typeByLongName("TOBJ");
    if (b.tobjType == 0)
        return refuse("Не установлено соответствие \"Технологического объекта\" с типом ДСЕ из "
                      "справочника. Обратитесь к Администратору. ");
    b.materType = typeByLongName("MATER");
    if (b.materType == 0)
        return refuse("Не установлено соответствие \"Материалов\" с типом ДСЕ из справочника. "
                      "Обратитесь к Администратору. ");
    return true;
}

void openWindow(Book& b)
{
    layout(b.win);
    b.list = std::make_unique<ObjectList>(
        b.win, [&b](std::int32_t id) { return b.marked.count(id) != 0; });
    b.win.open();
}

// After the resizer took the opening size: the place, the keys, the record toolbar.
void wireWindow(Book& b)
{
    rt::Window& win = b.win;
    wnd::restorePosition(win, kPositionSection);
    book::alertKeys(win, kList, {rt::keys::MouseLeft2, rt::keys::CtrlEnter, rt::keys::Delete,
                                 rt::keys::Insert, rt::keys::MouseRight, rt::keys::MouseLeft});
    book::alertTyping(win, kList, book::Typed::Printable);
    win.alert(kSearchText, rt::keys::Enter);
    win.disable(kSelect);
    rt::toolbarListMode(true, true, true, b.selectMode);
}

// The window opened: the type list, select mode's title, the first page. A type list that
// cannot be read closes the window.
void firstFill(Book& b, const Entered& in)
{
    rt::Window& win = b.win;
    if (!fillTypes(b, in.rememberedId, in.rememberedName)) {
        win.post(rt::EventKind::CloseWindow);
        return;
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
    b.opened = true;
}

enum class Next { Stay, Close };

Next listKey(Book& b, const rt::Event& e)
{
    const rt::KeyStroke& k = e.key;
    if (k == rt::keys::MouseLeft) {
        if (e.column == 1) b.toggleMark(e.row);
    } else if (k == rt::keys::MouseLeft2) {
        if (b.mode != 0) b.toggleMark(e.row);
        else if (b.win.enabled(kSelect) && b.select()) return Next::Close;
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
    return Next::Stay;
}

void search(Book& b)
{
    Query q = b.list->query();
    q.search = std::string(rt::utf8::clip(b.win.value(kSearchText)));
    b.list->setQuery(q);
    b.refill();
}

void chooseType(Book& b)
{
    const int at = b.win.selected(kType);
    if (at < 1 || at > static_cast<int>(b.types.size())) return;
    b.chosenType = b.types[at - 1].id;
    b.chosenName = b.types[at - 1].name;
    Query q = b.list->query();
    q.type = b.chosenType;
    b.list->setQuery(q);
    b.refill();
    b.win.select(kList);
}

// A button or the drop list of the window.
Next command(Book& b, const std::string& c)
{
    if (c == kClose) {
        b.response = 2;
        return Next::Close;
    }
    if (c == kSelect) {
        if (b.select()) return Next::Close;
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
            SPR_TEXN(static_cast<std::int32_t>(
                         rt::Table::of(db::KTS).rec().toInt(field::kIdKts)), 6);
    } else if (c == kExcel) {
        objectSpreadsheetPopup(b.chosenType, b.chosenName);
    } else if (c == kSearch) {
        search(b);
    } else if (c == kType) {
        chooseType(b);
    } else if (c == kUnit) {
        b.unit();
    } else if (c == kPassport) {
        b.passport();
    }
    return Next::Stay;
}

// One event of the accept loop.
Next onEvent(Book& b, const Entered& in, rt::Event& e)
{
    using K = rt::EventKind;
    if (e.kind == K::OpenWindow) {
        firstFill(b, in);
        return Next::Stay;
    }
    if (e.kind == K::CloseWindow) return Next::Close;
    if (e.kind == K::GainFocus || e.kind == K::Resize) {
        // Shows what other stations changed meanwhile, at the page size now shown.
        if (b.opened) b.list->refreshPage();
        return Next::Stay;
    }
    if (b.list->handle(e)) return Next::Stay;
    if (e.kind == K::HeaderClick && e.control == kList) {
        b.headerClick(e.column);
        return Next::Stay;
    }
    if (e.kind == K::AlertKey && e.control == kList) return listKey(b, e);
    if (e.kind == K::AlertKey && e.control == kSearchText && e.key == rt::keys::Enter) {
        e.control = kSearch;
        e.kind = K::Accepted;
    }
    if (e.kind != K::Accepted) return Next::Stay;
    if (e.control.empty())  // the host frame's record toolbar in list mode
        return b.toolbar(e.number) ? Next::Close : Next::Stay;
    return command(b, e.control);
}

void leave(Book& b)
{
    closing(b);
    wnd::savePosition(b.win, kPositionSection);
    b.win.close();
}

}  // namespace

void Book::refill()
{
    Query q = list->query();
    rt::Record& k = rt::Table::of(db::KTS).rec();
    if (q.type != 0) k.set(field::kIdTip, q.type);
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
    // In the name order typing does nothing.
    if (list->query().byOboz) list->stepLocate(c);
}

bool Book::toolbar(int vcr)
{
    switch (vcr) {
    case rt::vcr::Insert: insert(); return false;
    case rt::vcr::Change: change(); return false;
    case rt::vcr::Delete: remove(); return false;
    case rt::vcr::Select: return win.enabled(kSelect) && select();
    case rt::vcr::Help: rt::showHelp(kHelp); return false;
    default: book::toolbarMove(*list, vcr); return false;
    }
}

}  // namespace object

void OBJECT()
{
    using namespace object;
    book::Procedure proc{&db::ASPRAV, &db::FINT, &db::FSTR, &db::KOMPL, &db::KTS, &db::MODUL,
                         &db::PERSLUG, &db::RELGR, &db::SOTR, &db::SPRAV, &db::ZZZ};
    CHECK_VER_DLL("RUBRIKA", 20141017);  // the book goes on whatever it answers
    const Entered in = entered();

    rt::Window win(" Справочник конструкторско-технологических объектов", {0, 0, 708, 290},
                   kHelp);
    Book b{win};
    b.mode = in.mode;
    b.selectMode = proc.rq.entry == 4;
    b.chosenType = in.rememberedId;
    b.chosenName = in.rememberedName;
    if (!startUp(b, proc.ok())) return;

    openWindow(b);
    wnd::Resizer resizer(win);
    wireWindow(b);
    while (auto e = win.accept())
        if (onEvent(b, in, e) == Next::Close) break;
    leave(b);
    proc.rq.response = b.response;
}

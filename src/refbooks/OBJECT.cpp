// OBJECT: the objects book on the browse shell. Here its differences of entry, start-up,
// window, type list, search, orders by header click, keys and buttons, and closing; the
// changes from the book are in OBJECT_Changes.cpp, marks and the select and technology modes
// in OBJECT_Modes.cpp, the page list in OBJECT_List.cpp. Called by the host (the mirta menu)
// and by ZAMENA.
#include "refbooks/OBJECT.h"

#include "refbooks/OBJECT_p.h"
#include "refbooks/ObjectSpreadsheet.h"
#include "refbooks/SPR_TEXN.h"
#include "refbooks/U_OBJECT.h"
#include "refbooks/ZAMENA.h"
#include "runtime/core/Settings.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Keys.h"
#include "shared/Globals.h"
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

#include <algorithm>
#include <charconv>

namespace object {
namespace {

constexpr const char* kAllTypes = "> Все типы...";
// The remembered type's entries in the book's settings file, and the window's help.
constexpr const char* kIniTypeId = "IDTIP";
constexpr const char* kIniTypeName = "TIPDSE";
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
    // Besides the shell's keys: the marks' click and double click, Enter for the search.
    book::alertKeys(win, kList, {rt::keys::MouseLeft2, rt::keys::MouseLeft});
    win.alert(kSearchText, rt::keys::Enter);
}

}  // namespace

ObjectBook::ObjectBook() : book::Browse(bookSpec(*this)) {}

// The callbacks reach the book only once run() has begun, when it is whole.
book::BrowseSpec ObjectBook::bookSpec(ObjectBook& self)
{
    book::BrowseSpec s;
    s.procedure = "OBJECT";
    s.title = " Справочник конструкторско-технологических объектов";
    s.help = kHelp;
    s.at = {0, 0, 708, 290};
    s.tables = {&db::ASPRAV, &db::FINT, &db::FSTR, &db::KOMPL, &db::KTS, &db::MODUL,
                &db::PERSLUG, &db::RELGR, &db::SOTR, &db::SPRAV, &db::ZZZ};
    s.primary = &db::KTS;
    s.list = objectListSpec([&self](std::int32_t id) { return self.marked_.count(id) != 0; },
                            [&self](const std::string& id) { self.window().setValue(kId, id); },
                            [&self] { return self.objects().query().type; });
    s.layout = layout;
    s.typed = book::Typed::Printable;
    s.selectHidden = false;
    s.form = U_OBJECT;
    // Its rights are the object type's (admit): the book opens for every user.
    s.readRight = false;
    return s;
}

std::unique_ptr<lst::PagedList> ObjectBook::makeList(rt::Window& w)
{
    return std::make_unique<ObjectList>(w, spec().list);
}

// Before the window: the version test, the remembered type and the mode, then the types of
// technological objects and materials. A start-up that fails still writes the type read.
bool ObjectBook::start(bool tablesOpen)
{
    CHECK_VER_DLL("RUBRIKA", 20141017);  // the book goes on whatever it answers
    rememberedId_ = readIdTip();
    rememberedName_ =
        std::string(rt::utf8::clip(rt::getIni(kObjectIni, kObjectSection, kIniTypeName, "")));
    chosenType_ = rememberedId_;
    chosenName_ = rememberedName_;
    mode_ = glo::PRIZ.load() & 0xFF;
    glo::PRIZ = 0;
    if (mode_ != 1 && mode_ != 3) mode_ = 0;  // a stale PRIZ opens the plain book
    if (!tablesOpen) return false;
    auto refuse = [](const char* notice) {
        SOOB(notice, " Внимание !");
        return false;
    };
    tobjType_ = typeByLongName("TOBJ");
    if (tobjType_ == 0)
        return refuse("Не установлено соответствие \"Технологического объекта\" с типом ДСЕ из "
                      "справочника. Обратитесь к Администратору. ");
    materType_ = typeByLongName("MATER");
    if (materType_ == 0)
        return refuse("Не установлено соответствие \"Материалов\" с типом ДСЕ из справочника. "
                      "Обратитесь к Администратору. ");
    return true;
}

void ObjectBook::closing()
{
    rt::putIni(kObjectIni, kObjectSection, kIniTypeId, chosenType_);
    rt::putIni(kObjectIni, kObjectSection, kIniTypeName, chosenName_);
}

// Type list: "> Все типы...", then the kind-11 and kind-15 rows but "TNOR", sorted by name;
// the remembered type chosen. False after a read error (warning 35 shown).
bool ObjectBook::fillTypes()
{
    std::vector<TypeEntry> read;
    if (!book::readSprav({11, 15}, read)) return false;
    std::string rememberedName = rememberedName_;
    types_.clear();
    types_.push_back({kAllTypes, 0, 0, 15, ""});
    std::int32_t lastRead = 0;
    for (TypeEntry& t : read) {
        if (t.longName == "TNOR") continue;
        if (rememberedName.empty() && t.id == rememberedId_) rememberedName = t.name;
        lastRead = t.id;
        types_.push_back(std::move(t));
    }
    std::stable_sort(types_.begin(), types_.end(),
                     [](const TypeEntry& x, const TypeEntry& y) { return x.name < y.name; });
    if (!rememberedName.empty()) {
        const int at = book::showSprav(window(), kType, types_, rememberedName);
        chosenType_ = at ? types_[at - 1].id : types_.back().id;
        chosenName_ = rememberedName;
    } else {
        book::showSprav(window(), kType, types_, {});
        chosenType_ = lastRead;
        chosenName_.clear();
    }
    return true;
}

// The window opened: the type list, select mode's title, the first page. A type list that
// cannot be read closes the window.
void ObjectBook::firstFill()
{
    if (!fillTypes()) {
        window().post(rt::EventKind::CloseWindow);
        return;
    }
    if (selectMode()) window().setTitle("Выбор ДСЕ");
    Query q;
    q.type = chosenType_;
    objects().setQuery(q);
    if (selectMode()) refill();
    else list().scrollEnd(false);
    window().select(kList);
    opened_ = true;
}

// Shows what other stations changed meanwhile, at the page size now shown.
void ObjectBook::refresh()
{
    if (opened_) list().refreshPage();
}

void ObjectBook::refill()
{
    const Query& q = objects().query();
    if (q.type != 0) rt::Table::of(db::KTS).rec().set(field::kIdTip, q.type);
    list().locate();
}

void ObjectBook::search()
{
    Query q = objects().query();
    q.search = std::string(rt::utf8::clip(window().value(kSearchText)));
    objects().setQuery(q);
    refill();
}

void ObjectBook::chooseType()
{
    const int at = window().selected(kType);
    if (at < 1 || at > static_cast<int>(types_.size())) return;
    chosenType_ = types_[at - 1].id;
    chosenName_ = types_[at - 1].name;
    Query q = objects().query();
    q.type = chosenType_;
    objects().setQuery(q);
    refill();
    window().select(kList);
}

void ObjectBook::headerClick(int column)
{
    Query q = objects().query();
    bool byOboz = q.byOboz;
    if (column == 1 || column == 2) byOboz = false;
    else if (column == 4) byOboz = true;
    else {
        window().select(kSearchText);
        return;
    }
    window().update(kList, [&](rt::Control& c) {
        c.columns[1].header = byOboz ? kNameHeader : std::string("v ") + kNameHeader;
        c.columns[3].header = byOboz ? std::string("v ") + kObozHeader : kObozHeader;
    });
    if (byOboz != q.byOboz) {
        q.byOboz = byOboz;
        objects().setQuery(q);
        refill();
    }
    window().select(kSearchText);
}

// The buttons of the window that the shell does not have; false for another control.
bool ObjectBook::command(const std::string& c)
{
    if (c == kZamena) {
        if (list().makeCurrent()) {
            ZAMENA();
            list().refreshPage();
        }
    } else if (c == kWhereUsed) {
        if (list().makeCurrent())
            SPR_TEXN(static_cast<std::int32_t>(
                         rt::Table::of(db::KTS).rec().toInt(field::kIdKts)), 6);
    } else if (c == kExcel) {
        objectSpreadsheetPopup(chosenType_, chosenName_);
    } else if (c == kSearch) {
        search();
    } else if (c == kType) {
        chooseType();
    } else if (c == kUnit) {
        unit();
    } else if (c == kPassport) {
        passport();
    } else {
        return false;
    }
    return true;
}

// Insert, change, delete, "Отбор", the record toolbar, the page's scrolling and the locator
// are the shell's; here the marks, the source popup, the headers, the search and the close
// button, which answers 2 in every mode.
bool ObjectBook::event(const rt::Event& e)
{
    using K = rt::EventKind;
    if (e.is(K::HeaderClick, kList)) {
        headerClick(e.column);
        return true;
    }
    if (e.is(K::AlertKey, kList)) {
        const rt::KeyStroke& k = e.key;
        if (k == rt::keys::MouseLeft) {
            if (e.column == 1) toggleMark(e.row);
        } else if (k == rt::keys::MouseLeft2) {
            if (mode_ != 0) toggleMark(e.row);
            else if (selectMode()) choose();
        } else if (k == rt::keys::MouseRight) {
            sourcePopup();
        } else if (k.key == rt::Key::Char) {
            return !objects().query().byOboz;  // in the name order typing does nothing
        } else {
            return false;
        }
        return true;
    }
    if (e.is(K::AlertKey, kSearchText) && e.key == rt::keys::Enter) {
        search();
        return true;
    }
    if (e.kind != K::Accepted || e.control.empty()) return false;
    if (e.control == kClose) {
        request().response = 2;
        window().close();
        return true;
    }
    if (e.control == kList) return true;  // Enter on the list does nothing
    return command(e.control);
}

}  // namespace object

void OBJECT() { object::ObjectBook().run(); }

// OBESPEC: the stock and provision window of a part. Its entry and opening, the layout, the
// new current part (totals, author, the active tab's list, the substitutes), the tab sheet,
// the period and its calendar buttons, the searches, the where-used, work-instruction and
// help buttons, the events other threads post, and its closing. The lists and figures are
// in Obespec*.cpp. Started by the host on a thread of its own (OBESPEC_MENU in the menu).
#include "production/OBESPEC.h"

#include "common/KALENDAR.h"
#include "production/OBESPEC_p.h"
#include "production/WORKINSTR.h"
#include "refbooks/SPR_TEXN.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Dates.h"
#include "runtime/core/Picture.h"
#include "runtime/core/Settings.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "runtime/os/Program.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Event.h"
#include "runtime/ui/Keys.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Toolbar.h"
#include "shared/Globals.h"
#include "shared/book/ListKeys.h"
#include "shared/book/Request.h"
#include "shared/book/SideRead.h"
#include "shared/records/COMMENT.h"
#include "shared/records/COORD.h"
#include "shared/records/DOKSKL.h"
#include "shared/records/KTS.h"
#include "shared/records/MODUL.h"
#include "shared/records/NASTR.h"
#include "shared/records/PARTIA.h"
#include "shared/records/PassThrough.h"
#include "shared/records/RASXOD.h"
#include "shared/records/REKVIZIT.h"
#include "shared/records/SPRAV.h"
#include "shared/records/TREBOV.h"
#include "shared/records/UMASS.h"
#include "shared/services/Messages.h"
#include "shared/services/Lookups.h"
#include "shared/window/WindowPosition.h"

#include <memory>

namespace obespec {
namespace {

// Runs one window from opening to closing: OBESPEC prepares the period and the controls, then a
// single accept loop offers each event to the lists before the buttons and entries. Stock holds
// the window's state, and a new part, period, tab or search leads to its newPart, which recomputes
// the totals and passes the part on to the lists. The period, the search text and the linked
// thread's number are globals, read again at each use. The start date is kept in the INI file
// between runs.
constexpr std::string_view kIni = ".\\KONVEER.INI";
constexpr std::string_view kSection = "OBESPEC";
constexpr const char* kDatePicture = "@D6.";
constexpr const char* kFromInventoryCaption = "Итого от момента инвентаризации:";
constexpr const char* kAllTimeCaption = "Итого:";

// A control placed on a tab of the sheet.
void onTab(rt::Window& w, std::string_view use, int tab)
{
    w.update(use, [tab](rt::Control& c) {
        c.parent = kSheet;
        c.tab = tab;
    });
}

// Coordinates are left, top, width, height inside the 640 by 316 window that OBESPEC makes. The
// sheet ends at 264 + 372 = 636 and the substitutes at 232 + 80 = 312, which leaves a margin of 4.
void layout(rt::Window& w)
{
    w.addButton(kClose, {4, 4, 18, 16}, "", "EXIT.ico");
    w.addButton(kWhereUsed, {24, 4, 18, 16}, "", "jet.ICO");
    w.setTip(kWhereUsed, "Применяемость комплектующего в ТП");
    w.addButton(kExpress, {46, 4, 76, 16}, "Экспресс-анализ", "wizcnvt.ico");
    w.addButton(kHelp, {124, 4, 40, 16}, "Помощь");
    w.addCheck(kDeficit, {168, 6, 50, 10}, "Дефицит");
    w.addButton(kExport, {222, 4, 76, 16}, "Выгрузка остатков");
    w.addEntry(kPartId, {302, 6, 50, 12}, "@n_14b");
    w.update(kPartId, [](rt::Control& c) { c.readOnly = true; });
    w.addPrompt("?STROK:Prompt", {358, 8, 26, 10}, "Найти:");
    w.addEntry(kSearchText, {386, 6, 200, 12}, "@s100");
    w.addButton(kSearch, {590, 4, 18, 16}, "", "BINOKL.ICO");
    w.setTip(kSearch, "По данным из Team Center");
    w.addButton(kClear, {610, 4, 18, 16}, "", "CLEAR.ico");
    w.setTip(kClear, "Очистить поиск");

    // Left: the parts, the author, the substitutes.
    w.addList(kPartList, {4, 24, 256, 180},
              {{"Наименование", 96, true, true}, {"Обозначение", 80, true, true},
               {"Ед.изм.", 30, true, true}, {"Наличие", 46, true, true, false, rt::CellAlign::Right}});
    // The two buttons lie over the first two column heads of the part list: their widths 96 and 80
    // are the column widths, and 100 is 4 + 96. A change to either column has to be made here too.
    w.addButton(kByName, {4, 24, 96, 10}, "");
    w.addButton(kByOboz, {100, 24, 80, 10}, "");
    w.addPrompt("?AVTV:Prompt", {4, 208, 50, 10}, "Автор записи:");
    w.addEntry(kAuthor, {56, 206, 204, 12}, "@s50");
    w.update(kAuthor, [](rt::Control& c) { c.readOnly = true; });
    w.addPrompt("?SubstList:Prompt", {4, 222, 256, 10}, "Альтернативная замена ДСЕ");
    w.addList(kSubstList, {4, 232, 256, 80},
              {{"Ид.позиции", 40, true, true, false, rt::CellAlign::Centre},
               {"Наименование/Обозначение", 110, true, true},
               {"Основание", 60, true, true},
               {"Наличие", 40, true, true, false, rt::CellAlign::Centre}});

    // Right: the sheet with the lots, the issues and the provision.
    w.addCheck(kFromInventory, {520, 24, 112, 10}, "от момента инвентаризации");
    w.addSheet(kSheet, {264, 24, 372, 244}, {"Приход", "Расход", "Обеспеченность"});
    w.addText(kLotId, {270, 40, 50, 10});
    onTab(w, kLotId, kTabLots);
    w.addList(kLotList, {268, 52, 364, 212},
              {{"Поставщик", 50, true, true, true}, {"Документ", 50, true, true},
               {"Борт №", 25, true, true, false, rt::CellAlign::Centre},
               {"Сер. №", 25, true, true, false, rt::CellAlign::Centre},
               {"годности", 30, true, true, false, rt::CellAlign::Centre, 0, "Срок"},
               {"№ скл.", 20, true, true, false, rt::CellAlign::Centre, 0, "Принял"},
               {"Дата", 30, true, true, false, rt::CellAlign::Left, 0, "Принял"},
               {"Кладовщик", 40, true, true, false, rt::CellAlign::Left, 0, "Принял"},
               {"Реквизиты", 40, true, true, false, rt::CellAlign::Centre, 0, "Принял"},
               {"приход", 28, true, true, false, rt::CellAlign::Centre, 0, "Кол-во"},
               {"Брак", 24, true, true, false, rt::CellAlign::Centre, 0, "Кол-во"}});
    onTab(w, kLotList, kTabLots);
    w.setIcons(kLotList, {"~CROSS.ICO", "~Exclamation.ico", "~OK.ICO"});
    w.addList(kIssueList, {268, 40, 364, 224},
              {{"Документ", 50, true, true}, {"№ маш - ТП - Опер.", 60, true, true},
               {"Кому", 40, true, true}, {"№ паспорта", 36, true, true},
               {"Кол-во по ТП", 30, true, true}, {"Кладовщик", 40, true, true},
               {"№ склада", 24, true, true},
               {"Дата", 34, true, true, false, rt::CellAlign::Left, 0, "Выдал"},
               {"Кол_во", 34, true, true, false, rt::CellAlign::Left, 0, "Выдал"}});
    onTab(w, kIssueList, kTabIssues);
    w.addPrompt("?SDAT:Prompt", {270, 42, 10, 10}, "С");
    w.addEntry(kStart, {282, 40, 50, 12}, kDatePicture);
    w.addButton(kStartCalendar, {334, 38, 16, 14}, "", "CALENDAR.ico");
    w.addPrompt("?PDAT:Prompt", {356, 42, 12, 10}, "По");
    w.addEntry(kEnd, {370, 40, 50, 12}, kDatePicture);
    w.addButton(kEndCalendar, {422, 38, 16, 14}, "", "CALENDAR.ico");
    w.addList(kProvList, {268, 56, 364, 180},
              {{"№ машины", 34, true, true}, {"ТП", 26, true, true}, {"Опер.", 24, true, true},
               {"Дата - время", 50, true, true},
               {"под № борта", 40, true, true, false, rt::CellAlign::Left, 0, "На складе"},
               {"по ТП", 36, true, true, false, rt::CellAlign::Left, 0, "Количество"},
               {"требуется", 40, true, true, false, rt::CellAlign::Left, 0, "Количество"},
               {"к выдаче", 40, true, true, false, rt::CellAlign::Left, 0, "Количество"},
               {"№ требования", 36, true, true}});
    w.addPrompt("?NALIC:Prompt", {270, 240, 40, 10}, "В наличии:");
    w.addText(kStockShown, {312, 240, 60, 10});
    w.addPrompt("?PDAT2:Prompt", {376, 240, 56, 10}, "Требуется на: ");
    w.addText(kRequiredBy, {434, 240, 44, 10});
    w.addText(kRequired, {480, 240, 60, 10});
    w.addPrompt("?ITOGO6:Prompt", {544, 240, 32, 10}, "Дефицит:");
    w.addText(kShortage, {578, 240, 54, 10});
    // A control added for the provision tab has to be named here as well; otherwise it belongs to
    // no tab.
    for (const char* c : {"?SDAT:Prompt", kStart, kStartCalendar, "?PDAT:Prompt", kEnd, kEndCalendar,
                          kProvList, "?NALIC:Prompt", kStockShown, "?PDAT2:Prompt", kRequiredBy,
                          kRequired, "?ITOGO6:Prompt", kShortage})
        onTab(w, c, kTabProvision);

    // Below the sheet: the work instruction and the totals.
    w.addButton(kWorkInstr, {264, 272, 90, 16}, "Рабочая инструкция", "TASK.ICO");
    w.addPrompt(kTotalsCaption, {358, 272, 130, 10}, "Итого");
    w.addPrompt("?ITOGO:Prompt", {490, 272, 30, 10}, "приход:");
    w.addText(kReceipts, {520, 272, 50, 10});
    w.addPrompt("?ITOGO3:Prompt", {574, 272, 30, 10}, "расход:");
    w.addText(kIssues, {604, 272, 32, 10});
    w.addPrompt("?SDAT2:Prompt", {358, 286, 24, 10}, "в т.ч c");
    w.addText(kPeriodStart, {384, 286, 44, 10});
    w.addPrompt("?PDAT3:Prompt", {430, 286, 12, 10}, "по");
    w.addText(kPeriodEnd, {444, 286, 44, 10});
    w.addText(kPeriodReceipts, {520, 286, 50, 10});
    w.addText(kPeriodIssues, {604, 286, 32, 10});
}

// One open window's state.
class Stock {
public:
    // The two lists ask the sheet itself whether their tab is showing, not the tab field, which
    // changes only when the loop handles the selection. The window is held by reference, so it
    // must outlive this object; OBESPEC declares it first.
    explicit Stock(rt::Window& w)
        : win(w), parts(w), lots(w, [&w] { return w.selected(kSheet) == kTabLots; }),
          issues(w, [&w] { return w.selected(kSheet) == kTabIssues; }), substitutes(w)
    {
    }

    rt::Window& win;
    PartList parts;
    LotList lots;
    IssueList issues;
    SubstituteList substitutes;
    // The part newPart last worked with. refreshWindow compares its id with the list's to notice a
    // change; id 0 means no part.
    Part part;
    // Handed to readTotals, and its inv, invNk and date are used for the lists only after that
    // call.
    Inventory inventory;
    Totals totals;
    Provision provision;
    // Mirrors the check box, which OBESPEC sets to 1 at the start to agree with this value.
    bool fromInventory = true;
    std::int32_t module = 0;   // the module of the issue or requirement chosen, 0 none
    // The tab last dealt with, so that selecting the same tab again causes no reading.
    int tab = kTabLots;
    // What the caller's request gets at the end: 2 unless the close button changes it.
    int response = 2;
    int entry = 0;

    void newPart();
    bool refreshWindow(bool force);
    void search(bool focusList = true);
    void showPeriod();
    void showTotals();
    void showProvision();
    void chooseModule(std::int32_t workItem);
    void makeCurrent();
    void calendar(bool start);
    void whereUsed();
    void help();
    void workInstruction();
};

// Writes both dates wherever they appear: the entries, the totals line and the provision tab. It
// has to run after each change of SDAT or PDAT, and it also puts the valid date back over a
// rejected entry.
void Stock::showPeriod()
{
    const double s = glo::SDAT.load(), p = glo::PDAT.load();
    win.setValue(kStart, rt::pic::format(s, kDatePicture));
    win.setValue(kEnd, rt::pic::format(p, kDatePicture));
    win.setValue(kPeriodStart, shortDate(glo::SDAT.load()));
    win.setValue(kPeriodEnd, shortDate(glo::PDAT.load()));
    win.setValue(kRequiredBy, longDate(glo::PDAT.load()));
}

// Computes nothing: it shows what newPart and showProvision left in totals and provision, so it
// comes after them. A part id of 0 is shown as an empty field.
void Stock::showTotals()
{
    win.setValue(kPartId, part.id ? std::to_string(part.id) : std::string());
    win.setValue(kReceipts, figure(totals.receipts));
    win.setValue(kIssues, figure(totals.issues));
    win.setValue(kPeriodReceipts, figure(totals.periodReceipts));
    win.setValue(kPeriodIssues, figure(totals.periodIssues));
    win.setValue(kStockShown, figure(provision.stock));
    win.setValue(kRequired, figure(provision.required));
    win.setValue(kShortage, figure(provision.shortage));
}

// Recomputes the requirements up to PDAT and fills the list. Stock, required and shortage are left
// to showTotals, which newPart calls afterwards.
void Stock::showProvision()
{
    rt::WaitCursor wait;
    provision = computeProvision(part.id, part.stock, part.passport, glo::PDAT.load());
    std::vector<rt::ListRow> rows;
    for (const ProvisionRow& r : provision.rows) {
        rt::ListRow row;
        // Nine cells in the order of the nine columns set in layout; the last one, the work item,
        // stands under the requirement number.
        row.cells = {r.serial, r.process, r.operation, r.when, figure(r.aboard), figure(r.byProcess),
                     figure(r.still), figure(r.toIssue), std::to_string(r.workItem)};
        rows.push_back(std::move(row));
    }
    win.setRows(kProvList, std::move(rows));
    // List rows count from 1, and 0 selects none. The rows keep the order of provision.rows, which
    // lets the event loop find the work item by position.
    win.setSelected(kProvList, provision.rows.empty() ? 0 : 1);
}

// Brings the whole window to the part list's current row. The order matters: totals are read first
// because the lots and issues take their inventory from that step, the provision follows, and
// showTotals comes when all figures are there. With no part the same lists are called with id 0,
// so nothing of the previous part stays.
void Stock::newPart()
{
    part = parts.part();
    totals = {};
    provision = {};
    provision.stock = 0;
    if (part.id != 0) {
        totals = readTotals(part.id, fromInventory, inventory, glo::SDAT.load(), glo::PDAT.load());
        // Off the provision tab showProvision does not run, so the stock comes straight from the
        // part while required and shortage keep their initial values.
        provision.stock = part.stock;
        // Tells the linked thread that the part has changed; 0 means that no thread is linked.
        if (const int linked = glo::TREADTP.load()) rt::post(rt::kUserEvent, linked);
        // The active tab's list for the part; the hidden ones take the filter and read it
        // when their tab is shown.
        lots.show(part.id, fromInventory, inventory.inv, inventory.invNk);
        // The issues are limited by a date, not by the inventory's numbers. It is 0 when the check
        // box is off or the part has no inventory.
        issues.show(part.id, fromInventory && inventory.inv != 0 ? inventory.date : 0);
        if (tab == kTabProvision) showProvision();
        win.setValue(kAuthor, {});
        if (part.code.empty())
            win.setValue(kAuthor, std::string(rt::utf8::clip(FIO(part.user))) + "  " + longDate(part.entered));
    } else {
        win.setValue(kAuthor, {});
        lots.show(0, fromInventory, 0, 0);
        issues.show(0, 0);
        if (tab == kTabProvision) showProvision();
    }
    showTotals();
    win.select(kSearchText);
    // An empty part list has no part: its substitutes are emptied, not read for a stale id.
    substitutes.show(part.id);
}

// The window refresh: each list brought up to date (read again around its current row when
// forced), and a new current part when the part list's row changed.
bool Stock::refreshWindow(bool force)
{
    // Remembered before the lists are refreshed, since the refresh itself may land on another row.
    // The answer tells the caller whether newPart has already run.
    const std::int32_t before = part.id;
    parts.refreshIfNeeded(force);
    issues.refreshIfNeeded(force);
    lots.refreshIfNeeded(force);
    substitutes.refreshIfNeeded(force);
    if (parts.part().id == before) return false;
    newPart();
    return true;
}

// No text is passed along: callers that change it store it in glo::STROK first.
void Stock::search(bool focusList)
{
    parts.search();
    if (focusList) win.select(kPartList);
    newPart();
    if (parts.empty() && focusList) win.select(kPartList);
}

void Stock::chooseModule(std::int32_t workItem)
{
    // With no work item the module chosen earlier stays as it is.
    if (workItem == 0) return;
    module = static_cast<std::int32_t>(
        book::sideValue("SELECT M.ID_MDL FROM MODUL M INNER JOIN UMASS U ON U.ID_MDL = M.ID_MDL "
                        "WHERE U.ID_UMS = ?",
                        {rt::Value(std::int64_t{workItem})}, rt::Value(0))
            .toInt());
    // The MODUL record is cleared and given the id alone, so that no field of an earlier module
    // stays beside it.
    rt::Record& m = rt::Table::of(db::MODUL).rec();
    m.clear();
    m.set("ID_MDL", std::int64_t{module});
}

// Run before another procedure is called and when the window is closed by its button. Of the lots
// and issues only the list on the active tab takes part, because a hidden one may not have been
// read for this part yet.
void Stock::makeCurrent()
{
    parts.makeCurrent();
    if (tab == kTabLots) lots.makeCurrent();
    if (tab == kTabIssues) issues.makeCurrent();
    substitutes.makeCurrent();
}

void Stock::calendar(bool start)
{
    makeCurrent();
    // A reference to the global itself, so the day KALENDAR returns is stored in SDAT or PDAT
    // directly. A date of 0 opens the calendar at today.
    glo::Long& date = start ? glo::SDAT : glo::PDAT;
    const std::int32_t given = date.load() != 0 ? date.load() : rt::today();
    date = KALENDAR(given);
    showPeriod();
    newPart();
}

void Stock::whereUsed()
{
    makeCurrent();
    // The window gives up staying on top, so that the search can be seen; it is not set again.
    win.setOnTop(false);
    if (part.id != 0) SPR_TEXN(part.id, 6);
}

void Stock::help()
{
    makeCurrent();
    // The path is joined without a separator, so GTOP has to end with one.
    const std::string page = glo::GTOP.get() + "UPDATE/spr_kom.mht";
    const rt::os::Started s = rt::os::openFile(page);
    if (!s.ok()) SOOB(s.error, "Внимание !");
}

void Stock::workInstruction()
{
    makeCurrent();
    // Nothing happens until a row with a module has been chosen; changing the tab sets the module
    // back to 0.
    if (module != 0) WORKINSTR(module);
}

}  // namespace
}  // namespace obespec

// The call lasts as long as the window is open. The search text fills the search field and the
// first condition; onTop keeps the window above others only when it is exactly "1".
void OBESPEC(std::string_view search, std::string_view onTop)
{
    using namespace obespec;
    book::Procedure proc{&db::KTS, &db::SPRAV, &db::PARTIA, &db::DOKSKL, &db::REKVIZIT, &db::COORD,
                         &db::RASXOD, &db::UMASS, &db::MODUL, &db::TREBOV, &db::COMMENTS, &db::AKTS,
                         &db::NASTR, &db::FINT, &db::FSTR, &db::ZZZ};
    // Leaves before any global is touched, so the period and the links to other threads stay as
    // they were.
    if (!proc.ok()) return;
    // A missing INI key gives 1, the earliest start, while a stored 0 becomes today. The end date
    // is not read from the file: a nonzero PDAT left in the global is kept.
    glo::SDAT = static_cast<std::int32_t>(rt::getIniInt(kIni, kSection, "SDAT", 1));
    if (glo::SDAT.load() == 0) glo::SDAT = rt::today();
    if (glo::PDAT.load() == 0) glo::PDAT = rt::today();

    rt::Window win(kTitle, {0, 0, 640, 316}, "~OBESPEC");
    layout(win);
    Stock s(win);
    s.entry = proc.rq.entry;
    win.setValue(kFromInventory, "1");
    win.setCaption(kTotalsCaption, kFromInventoryCaption);
    // The window opens on the lots, where no module can be chosen; the tab change below enables
    // the button for the issues and the provision.
    win.disable(kWorkInstr);
    // The kind's id is looked up by its text value in COORD, with 0 as the fallback, and is set
    // before the lots are first read.
    s.lots.setShelfLifeKind(static_cast<std::int32_t>(
        book::sideValue("SELECT ID_SPR FROM COORD WHERE VAL_CR = 'DAT_GODN'", {}, rt::Value(0)).toInt()));
    win.open();
    glo::IDKTS = 0;
    if (onTop == "1") win.setOnTop(true);
    glo::STROK.set(search);
    win.setValue(kSearchText, glo::STROK.get());
    wnd::restorePosition(win, "OBESPEC");
    // These keys and typed characters now reach the loop as AlertKey events, where typing becomes
    // a step of the locator.
    for (const char* list : {kPartList, kLotList, kIssueList, kSubstList}) {
        book::alertKeys(win, list, {rt::keys::MouseLeft2, rt::keys::MouseRight, rt::keys::ContextMenu});
        book::alertTyping(win, list, book::Typed::Printable);
    }
    win.alert(kSearchText, rt::keys::Enter);
    s.showPeriod();
    // Set before the loop starts, so the first refresh already reads the parts that match the
    // search text.
    s.parts.setCondition(PartList::orderKey(false), PartList::condition(glo::STROK.get(), 0));

    bool opened = false;
    // The order of the tests decides who gets an event: each branch that takes one ends with
    // continue, and the lists come before the general Accepted cases.
    while (auto e = win.accept()) {
        using K = rt::EventKind;
        if (e.kind == K::CloseWindow) break;
        if (e.kind == K::OpenWindow) continue;
        // Event 1023 is posted by the Resize branch below and refreshes like a gained focus. At
        // the first pass newPart runs exactly once: inside refreshWindow when a part is found, or
        // by the second condition when the id is still 0.
        if (e.kind == K::GainFocus || (e.kind == K::Posted && e.number == 1023)) {
            rt::toolbarListMode(false, false, false, false);
            rt::toolbarEnable(rt::vcr::Ditto, false);
            // The first refresh is the opening one: the active tab's list loads for the part.
            if (!s.refreshWindow(opened) && !opened) s.newPart();
            opened = true;
            continue;
        }
        if (e.kind == K::Resize) {
            win.post(1023);
            continue;
        }
        // The event carries no text; the sender leaves it in glo::STROK, from where it is shown
        // and searched.
        if (e.kind == K::Posted && e.number == rt::kUserEvent) {
            win.setValue(kSearchText, glo::STROK.get());
            s.search();
            continue;
        }
        if (s.parts.handle(e)) {
            s.newPart();
            continue;
        }
        if (s.lots.handle(e) || s.substitutes.handle(e)) continue;
        if (s.issues.handle(e)) {
            // Other events the issue list handles leave the module alone; a new row brings its
            // own.
            if (e.kind == K::NewSelection) s.chooseModule(s.issues.workItem());
            continue;
        }
        if (e.kind == K::NewSelection && e.control == kProvList) {
            const int at = win.selected(kProvList);
            // The range test covers 0, the selection of an empty list; row 3 reads
            // provision.rows[2].
            if (at >= 1 && at <= static_cast<int>(s.provision.rows.size()))
                s.chooseModule(s.provision.rows[static_cast<std::size_t>(at - 1)].workItem);
            continue;
        }
        if (e.kind == K::NewSelection && e.control == kSheet) {
            const int tab = win.selected(kSheet);
            if (tab != s.tab) {
                s.tab = tab;
                // Forgets the module of the tab just left, so the work instruction cannot open for
                // a row no longer in view. newPart then loads the new tab's list.
                s.module = 0;
                rt::Table::of(db::MODUL).rec().clear();
                win.enable(kWorkInstr, tab == kTabIssues || tab == kTabProvision);
                s.newPart();
            }
            continue;
        }
        if (e.kind == K::HeaderClick && e.control == kPartList) {
            // Columns 1 and 2 are name and designation; a click on another head changes nothing.
            if (e.column == 1 || e.column == 2) {
                s.parts.setByName(e.column == 1);
                s.search();
            }
            continue;
        }
        if (e.kind == K::AlertKey && e.control == kPartList) {
            // Typing locates a part only in designation order; in name order the character is
            // taken and dropped.
            if (e.key.key == rt::Key::Char && !s.parts.byName()) {
                s.parts.stepLocate(e.key.ch);
                s.newPart();
            }
            continue;
        }
        if (e.kind == K::AlertKey && e.key.key == rt::Key::Char) {
            if (e.control == kLotList) s.lots.stepLocate(e.key.ch);
            if (e.control == kSubstList) s.substitutes.stepLocate(e.key.ch);
            if (e.control == kIssueList) {
                s.issues.stepLocate(e.key.ch);
                // The step may have moved to another issue, so its module is looked up at once.
                s.chooseModule(s.issues.workItem());
            }
            continue;
        }
        // Enter searches straight away with the text now in the field, whereas the Accepted case
        // further down only stores it.
        if (e.kind == K::AlertKey && e.control == kSearchText && e.key == rt::keys::Enter) {
            glo::STROK.set(rt::utf8::clip(win.value(kSearchText)));
            s.search();
            continue;
        }
        if (e.kind != K::Accepted) continue;
        const std::string& c = e.control;
        if (c.empty()) {  // the host frame's record toolbar, on the part list
            if (book::toolbarMove(s.parts, e.number)) s.newPart();
            else if (e.number == rt::vcr::Help) rt::showHelp("~OBESPEC");
            continue;
        }
        if (c == kClose) {
            s.makeCurrent();
            // Only this button can answer 1, and not when the window was entered with request 4;
            // leaving by CloseWindow keeps 2.
            s.response = s.entry == 4 ? 2 : 1;
            break;
        }
        if (c == kSearchText) {
            glo::STROK.set(rt::utf8::clip(win.value(kSearchText)));
        } else if (c == kSearch) {
            s.search();
            s.makeCurrent();
        } else if (c == kClear) {
            glo::STROK.clear();
            win.setValue(kSearchText, {});
            s.search();
            s.makeCurrent();
        } else if (c == kByName || c == kByOboz) {
            s.parts.setByName(c == kByName);
            s.search();
        } else if (c == kFromInventory) {
            s.fromInventory = win.value(kFromInventory) == "1";
            win.setCaption(kTotalsCaption, s.fromInventory ? kFromInventoryCaption : kAllTimeCaption);
            s.newPart();
        } else if (c == kStartCalendar || c == kEndCalendar) {
            s.calendar(c == kStartCalendar);
        } else if (c == kStart || c == kEnd) {
            const auto day = rt::pic::tryDeformat(win.value(c), kDatePicture);
            const std::int64_t* d = day ? std::get_if<std::int64_t>(&*day) : nullptr;
            // Only a whole day number above 0 replaces the date. Anything else beeps, and
            // showPeriod then writes the old date back into the field.
            if (d && *d > 0) (c == kStart ? glo::SDAT : glo::PDAT) = static_cast<std::int32_t>(*d);
            else rt::beep();
            s.showPeriod();
            s.newPart();
        } else if (c == kWhereUsed) {
            s.whereUsed();
        } else if (c == kHelp) {
            s.help();
        } else if (c == kWorkInstr) {
            s.workInstruction();
        } else if (c == kExpress) {
            SOOB("Экспресс-анализ складских операций пока не подключён.");
        } else if (c == kExport) {
            SOOB("Выгрузка остатков в электронную таблицу пока не подключена.");
        }
    }
    // Only the start date goes to the file; the end date lives on in its global.
    rt::putIni(kIni, kSection, "SDAT", glo::SDAT.load());
    // The number is taken and zeroed in one call, so the linked thread is asked to close once and
    // the next window starts unlinked.
    if (const int linked = glo::TREADTP.exchange(0)) rt::postClose(linked);
    glo::TREAD_OBES = 0;
    // The position is saved while the window is still open.
    wnd::savePosition(win, "OBESPEC");
    win.close();
    proc.rq.response = s.response;
}

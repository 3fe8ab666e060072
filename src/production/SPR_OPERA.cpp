// SPR_OPERA: the operation card (see SPR_OPERA.h). Every value reaches SQL bound; a failed
// statement is told and the card goes on with what it read. A comment the user changed is
// saved before anything replaces it (another factor, the same again, a tab, a refresh, an
// add, the close); a text the program cleared is never stored.
#include "production/SPR_OPERA.h"

#include "common/TERMINS_NEW.h"
#include "production/OperationKit.h"
#include "production/PEC_DEF.h"
#include "production/SPKOMP.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Picture.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Keys.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "shared/book/Request.h"
#include "shared/list/PagedList.h"
#include "shared/pickers/FAKTOR_P.h"
#include "shared/records/COMMENT.h"
#include "shared/records/FACTOR.h"
#include "shared/records/KOMPL.h"
#include "shared/records/KTS.h"
#include "shared/records/MODUL.h"
#include "shared/records/NASTR.h"
#include "shared/records/OPER.h"
#include "shared/records/PassThrough.h"
#include "shared/records/RASXOD.h"
#include "shared/records/RELTP.h"
#include "shared/records/RZ.h"
#include "shared/records/SOTR.h"
#include "shared/records/SPRAV.h"
#include "shared/records/TEXPR.h"
#include "shared/records/TREBOV.h"
#include "shared/records/UMASS.h"
#include "shared/services/HandOver.h"
#include "shared/services/Lookups.h"
#include "shared/services/Messages.h"
#include "shared/services/Rights.h"
#include "shared/services/Technology.h"
#include "shared/window/Resizer.h"
#include "shared/window/WindowPosition.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace production;

using namespace std::chrono_literals;

constexpr const char* kProcedure = "SPR_OPERA";
constexpr const char* kSheet = "?Sheet";
// Tab numbers count from 1 in the order of the captions given to addSheet. They are compared with
// the sheet's selection and with the row of its NewSelection event, so a moved caption needs a
// changed number here.
constexpr int kParamsTab = 1, kKitTab = 2, kCommentsTab = 3;

// Tab 1.
constexpr const char* kId = "?UMS:ID_UMS";
constexpr const char* kPassport = "?MDL:NM_MDL";
constexpr const char* kProcessNo = "?ProcessNo";
constexpr const char* kProcess = "?TEX:NM_TP";
constexpr const char* kOperation = "?OPE:NM_OP";
constexpr const char* kNorm = "?UMS:NOR_UMS";
constexpr const char* kTechTime = "?OPE:TNOR";
constexpr const char* kTechComment = "?TechComment";
constexpr const char* kMode = "?Mode";
constexpr const char* kWorkers = "?UMS:KOL_RAB";
constexpr const char* kSpecialities = "?Specialities";
constexpr const char* kStartDate = "?UMS:DATN";
constexpr const char* kStartTime = "?StartTime";
constexpr const char* kExecutor = "?Executor";
constexpr const char* kExecutorDate = "?UMS:DAT_ISP";
constexpr const char* kMaster = "?Master";
constexpr const char* kMasterDate = "?UMS:DAT_MASTER";
constexpr const char* kController = "?Controller";
constexpr const char* kControlDate = "?UMS:DAT_KONTR";
constexpr const char* kBrigade = "?Brigade";
// Tab 2.
constexpr const char* kDeficit = "?Deficit";
constexpr const char* kPrint = "?PrintDeficit";
constexpr const char* kTakenDate = "?UMS:DATR";
constexpr const char* kMaterials = "?WithMaterials";
constexpr const char* kKit = "?KitList";
constexpr const char* kPartId = "?QKM:ID_KTS";
// Tab 3.
constexpr const char* kTerms = "?Terms";
constexpr const char* kComponents = "?Components";
constexpr const char* kComment = "?Comment";
constexpr const char* kFactors = "?Factors";
constexpr const char* kStopDate = "?FAC:DATZ";
constexpr const char* kStopTime = "?StopTime";
constexpr const char* kSubdivision = "?Subdivision";
constexpr const char* kPlanDate = "?FAC:PLDAT";
constexpr const char* kStatus = "?FAC:STATUS";
constexpr const char* kRemovedDate = "?FAC:DATU";
constexpr const char* kRemovedTime = "?RemovedTime";
constexpr const char* kRegistered = "?Registered";
constexpr const char* kRemovedBy = "?RemovedBy";
constexpr const char* kAdd = "?AddFactor";
constexpr const char* kDelete = "?DeleteFactor";
constexpr const char* kClose = "?Close";

// Needed to add or delete a factor and to edit or store its comment.
constexpr int kFactorRight = 87;
constexpr int kPrintRight = 103;
constexpr int kFactorKind = 3;      // FACTOR.PRIZ of a work item
constexpr int kCommentKind = 70;    // COMMENT.CM_TAB of a factor's comment
// Counted in characters, not bytes. saveComment cuts a longer text to this size, while insertText
// refuses an insertion that would pass it.
constexpr int kCommentChars = 2000;
constexpr int kSpecialityChars = 300;
constexpr const char* kCaption = "Внимание !";

std::string clipped(std::string_view s) { return std::string(rt::utf8::clip(s)); }

std::string dateText(const rt::Value& v, std::string_view picture = "@d6.")
{
    if (v.isNull() || v.toInt() == 0) return {};
    return rt::pic::format(static_cast<double>(v.toInt()), picture);
}

// Minutes after midnight as hh:mm; "" for none.
std::string clockText(const rt::Value& v)
{
    // Only null means no time. 0 is midnight and shows as 00:00, and 125 shows as 02:05.
    if (v.isNull()) return {};
    const long long m = v.toInt();
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", m / 60, m % 60);
    return buf;
}

void told(rt::Session& s, std::string_view sql) { svc::reportSqlFailure(s.error(), sql); }

// One row of `def` by `column` = `value` into the thread's record; false when none.
bool readInto(const rt::TableDef& def, std::string_view column, std::int32_t value)
{
    // The columns are named in the order of the definition's fields because setValues fills the
    // record by position.
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        if (i) sql += ", ";
        sql += def.fields[i].name;
    }
    sql += " FROM " + std::string(def.table.empty() ? def.name : def.table) + " WHERE " +
           std::string(column) + " = ?";
    rt::Record& rec = rt::Table::of(def).rec();
    // Cleared before the read, so a missing row or a failed statement leaves an empty record and
    // not the fields of the row read before.
    rec.clear();
    bool found = false;
    rt::Session& s = rt::Session::current();
    if (!s.exec(sql, {rt::Value(value)}, [&](rt::Row& r) {
            rec.setValues(r.cols);
            found = true;
            return false;
        }))
        told(s, sql);
    return found;
}

// The factors of a work item whose reason is not of the hidden class; a reason without a
// class is listed. The item and the kind fix the key's leading columns: one statement a page.
std::string factorFilter(std::int32_t item)
{
    return "FAC:ID_COMP=" + std::to_string(item) + " AND FAC:PRIZ=" + std::to_string(kFactorKind) +
           " AND (ASP:KLASS_SPR<>" + std::to_string(pickers::kHiddenReasonClass) +
           " OR NULL(ASP:KLASS_SPR))";
}

// Puts a control on a tab of the sheet. It is called after the control has been added, since
// update works on an existing one.
void addOn(rt::Window& w, std::string_view use, int tab)
{
    w.update(use, [tab](rt::Control& c) {
        c.parent = kSheet;
        c.tab = tab;
    });
}

// The card's window and the state behind it. loadWorkItem reads the item numbered in ID_IS into
// the thread's records and fills the first tab. The kit is loaded when its tab needs it and is
// shared with the search window and the printed statement. Factors come through a paged list, and
// factorSelected moves the comment text from one factor to the next. Other threads don't call the
// card: they leave a text in TR or VYBOR_KOMP and post an event, which notification() sorts out on
// the card's own thread.
class Card {
public:
    Card(rt::Window& w, book::Request& rq) : w_(w), rq_(rq) {}

    void layout();
    void run();

private:
    // ---- the work item ----
    void loadWorkItem();
    void clearWorkItem();
    void showSpecialities(std::int32_t node);
    void showBrigade(std::int32_t item);
    // ---- the kit ----
    void loadKit();
    void showKit();
    void showPartId();
    void toggleDeficit();
    void printDeficit();
    // ---- factors and the comment ----
    void makeFactorList();
    void reloadFactors();
    void factorSelected();
    void clearFactorDetails();
    void saveComment();
    void forgetComment();
    void insertText(const std::string& chosen);
    void startTerms();
    void startComponents();
    void addFactor();
    void deleteFactor();
    // ---- events ----
    void notification();
    void tabChosen(int tab);
    void enableFactorButtons(bool on);
    void closeCompanions();
    std::int32_t workItemLong(std::string_view field) const;

    rt::Window& w_;
    book::Request& rq_;
    // Set from ID_IS before the row is read, so it holds the number even when the work item isn't
    // found. 0 means none was asked for.
    std::int32_t shown_ = 0;       // the work item shown
    // Compared with shown_ when the kit tab is chosen: a difference means the kit has to be
    // loaded. It goes back to 0 when the card clears the kit for another item.
    std::int32_t kitFor_ = 0;      // the work item the kit was loaded for; 0 none
    // Designation and name of the module together. It is shown on the first tab and also goes into
    // the kit query.
    std::string passport_;
    std::int32_t serial_ = 0;      // the module's aircraft serial number
    std::unique_ptr<lst::PagedList> factors_;
    // saveComment stores under this id, not under the factor selected in the list, which may
    // already be the next one.
    std::int32_t loadedFactor_ = 0;  // whose comment is in the text; 0 none
    // Decides between UPDATE and INSERT in saveComment.
    bool storedComment_ = false;
    // True once the user has clicked into the comment. It makes the first click put the caret at
    // the end, and later clicks leave it alone.
    bool entered_ = false;
    // The comment as last loaded or stored. saveComment compares the window's text with it to see
    // whether the user changed anything.
    std::string savedCopy_;
};

std::int32_t Card::workItemLong(std::string_view field) const
{
    return static_cast<std::int32_t>(rt::Table::of(db::UMASS).rec().toInt(field));
}

void Card::layout()
{
    w_.addButton(kClose, {452, 4, 40, 14}, "Закрыть", "cancel.ico");
    w_.addSheet(kSheet, {4, 20, 488, 300}, {"Параметры", "Комплектация", "Комментарии"});

    // Параметры
    auto prompt = [&](std::string use, rt::Rect at, std::string caption, int tab) {
        w_.addPrompt(use, at, std::move(caption));
        addOn(w_, use, tab);
    };
    auto entry = [&](std::string use, rt::Rect at, int tab, std::string picture = {}) {
        w_.addEntry(use, at, std::move(picture));
        // Every field made through this helper shows data without taking input, so there is no
        // save path for them.
        w_.update(use, [](rt::Control& c) { c.readOnly = true; });
        addOn(w_, use, tab);
    };
    prompt("?Id:Prompt", {10, 40, 60, 10}, "Работа №:", kParamsTab);
    entry(kId, {74, 38, 60, 12}, kParamsTab, "@n-14");
    prompt("?Passport:Prompt", {10, 56, 60, 10}, "Паспорт:", kParamsTab);
    entry(kPassport, {74, 54, 410, 12}, kParamsTab);
    prompt("?Process:Prompt", {10, 72, 60, 10}, "Техпроцесс:", kParamsTab);
    entry(kProcessNo, {74, 70, 70, 12}, kParamsTab);
    entry(kProcess, {148, 70, 336, 12}, kParamsTab);
    prompt("?Operation:Prompt", {10, 88, 60, 10}, "Операция:", kParamsTab);
    entry(kOperation, {74, 86, 410, 12}, kParamsTab);
    prompt("?Norm:Prompt", {10, 104, 60, 10}, "Трудоёмкость:", kParamsTab);
    entry(kNorm, {74, 102, 60, 12}, kParamsTab);
    prompt("?TechTime:Prompt", {140, 104, 110, 10}, "Технологическое время (час):", kParamsTab);
    entry(kTechTime, {252, 102, 50, 12}, kParamsTab);
    entry(kTechComment, {306, 102, 178, 12}, kParamsTab);
    prompt("?Mode:Prompt", {10, 120, 60, 10}, "Учёт:", kParamsTab);
    entry(kMode, {74, 118, 110, 12}, kParamsTab);
    prompt("?Workers:Prompt", {190, 120, 60, 10}, "Рабочих:", kParamsTab);
    entry(kWorkers, {252, 118, 30, 12}, kParamsTab);
    prompt("?Specialities:Prompt", {10, 136, 60, 10}, "Специальности:", kParamsTab);
    w_.addText(kSpecialities, {74, 134, 410, 30});
    addOn(w_, kSpecialities, kParamsTab);
    prompt("?Start:Prompt", {10, 170, 60, 10}, "Начало:", kParamsTab);
    entry(kStartDate, {74, 168, 50, 12}, kParamsTab);
    entry(kStartTime, {128, 168, 30, 12}, kParamsTab);
    prompt("?Executor:Prompt", {10, 186, 60, 10}, "Исполнитель:", kParamsTab);
    entry(kExecutor, {74, 184, 110, 12}, kParamsTab);
    entry(kExecutorDate, {188, 184, 50, 12}, kParamsTab);
    prompt("?Master:Prompt", {10, 202, 60, 10}, "Мастер:", kParamsTab);
    entry(kMaster, {74, 200, 110, 12}, kParamsTab);
    entry(kMasterDate, {188, 200, 50, 12}, kParamsTab);
    prompt("?Controller:Prompt", {10, 218, 60, 10}, "Контроль:", kParamsTab);
    entry(kController, {74, 216, 110, 12}, kParamsTab);
    entry(kControlDate, {188, 216, 50, 12}, kParamsTab);
    w_.addList(kBrigade, {250, 170, 234, 140}, {{"ФИО", 150}, {"н.час.", 60}});
    addOn(w_, kBrigade, kParamsTab);
    // Shown again by showBrigade, which runs for a work item that has an executor.
    w_.hide(kBrigade);

    // Комплектация
    w_.addToggle(kDeficit, {10, 38, 60, 14}, "Дефицит");
    addOn(w_, kDeficit, kKitTab);
    w_.addButton(kPrint, {74, 38, 70, 14}, "Печать дефицита");
    addOn(w_, kPrint, kKitTab);
    prompt("?Taken:Prompt", {150, 40, 90, 10}, "Принято к комплектации:", kKitTab);
    entry(kTakenDate, {242, 38, 50, 12}, kKitTab, "@d6.");
    w_.setTip(kTakenDate, "Дата взятия на комплектацию");
    w_.addCheck(kMaterials, {300, 40, 80, 10}, "С материалами");
    addOn(w_, kMaterials, kKitTab);
    entry(kPartId, {420, 38, 64, 12}, kKitTab, "@n-14");
    {
        // Three zero-width columns carry the first cells of a kit row without showing them.
        // showKit must fill its cells in this column order.
        std::vector<rt::Column> cols{{"", 0}, {"", 0}, {"", 0}};
        rt::Column name{"Обозначение\\Наименование", 200};
        name.lines = 2;
        cols.push_back(name);
        cols.push_back({"Ед.изм.", 29});
        const std::pair<const char*, int> quantities[] = {
            {"на складе", 39}, {"под № сам.", 40}, {"по ТП", 39}, {"отпущено", 36},
            {"требуется", 36}, {"скомплектовано", 59}, {"дефицит", 30}};
        for (const auto& [header, width] : quantities) {
            rt::Column c{header, width};
            c.group = "Количество";
            c.align = rt::CellAlign::Right;
            cols.push_back(c);
        }
        w_.addList(kKit, {10, 56, 474, 258}, cols);
        addOn(w_, kKit, kKitTab);
    }

    // Комментарии
    w_.addButton(kTerms, {10, 38, 60, 14}, "Термины");
    addOn(w_, kTerms, kCommentsTab);
    w_.addButton(kComponents, {74, 38, 100, 14}, "Комплектующие к операции");
    addOn(w_, kComponents, kCommentsTab);
    w_.addList(kFactors, {10, 56, 260, 120}, {{"Фактор останова", 520}});
    addOn(w_, kFactors, kCommentsTab);
    prompt("?StopDate:Prompt", {276, 58, 90, 10}, "Дата останова пр-ва:", kCommentsTab);
    entry(kStopDate, {368, 56, 50, 12}, kCommentsTab, "@d5.");
    entry(kStopTime, {422, 56, 40, 12}, kCommentsTab);
    prompt("?Subdivision:Prompt", {276, 74, 90, 10}, "Отв. подразделение:", kCommentsTab);
    entry(kSubdivision, {368, 72, 116, 12}, kCommentsTab);
    prompt("?PlanDate:Prompt", {276, 90, 90, 10}, "Пл.дата устранения:", kCommentsTab);
    entry(kPlanDate, {368, 88, 50, 12}, kCommentsTab, "@d5.");
    prompt("?Status:Prompt", {276, 106, 90, 10}, "Уровень оповещения:", kCommentsTab);
    entry(kStatus, {368, 104, 30, 12}, kCommentsTab, "@n2B");
    prompt("?Registered:Prompt", {276, 122, 90, 10}, "Зарегистрировал:", kCommentsTab);
    entry(kRegistered, {368, 120, 116, 12}, kCommentsTab);
    prompt("?Removed:Prompt", {276, 138, 90, 10}, "Дата устранения:", kCommentsTab);
    entry(kRemovedDate, {368, 136, 50, 12}, kCommentsTab, "@d17");
    entry(kRemovedTime, {422, 136, 40, 12}, kCommentsTab);
    prompt("?RemovedBy:Prompt", {276, 154, 90, 10}, "Устранил:", kCommentsTab);
    entry(kRemovedBy, {368, 152, 116, 12}, kCommentsTab);
    prompt("?Comment:Prompt", {10, 180, 60, 10}, "Комментарий", kCommentsTab);
    w_.addText(kComment, {10, 192, 474, 100});
    addOn(w_, kComment, kCommentsTab);
    // Passes the mouse click to run() as an AlertKey event, where the first click moves the caret
    // to the end of the text.
    w_.alert(kComment, rt::keys::MouseLeft);
    w_.addButton(kAdd, {10, 298, 120, 14}, "Добавить фактор останова");
    addOn(w_, kAdd, kCommentsTab);
    w_.addButton(kDelete, {134, 298, 120, 14}, "Удалить фактор останова");
    addOn(w_, kDelete, kCommentsTab);
    // The buttons start disabled. The OpenWindow event enables them once the right and the work
    // item's technologist are known.
    enableFactorButtons(false);
    // Comes after the factor list control has been added, because the paged list attaches to that
    // control.
    makeFactorList();
}

void Card::enableFactorButtons(bool on)
{
    for (const char* b : {kAdd, kDelete, kTerms, kComponents}) w_.enable(b, on);
}

void Card::makeFactorList()
{
    lst::ListSpec l;
    l.primary = &db::FACTOR;
    l.order = "FAC:K_COMP";
    // Item 0 is a placeholder until the work item is known; reloadFactors puts the real filter in.
    l.filter = factorFilter(0);
    l.project = {"FAC:ID_FAC", "FAC:ID_SPR",  "FAC:USER_ID", "FAC:DATZ",  "FAC:TIMV",
                 "FAC:DATU",   "FAC:TIMU",    "FAC:USERU",   "FAC:PLDAT", "FAC:STATUS",
                 "FAC:ID_COMP", "FAC:PRIZ",   "ASP:L_NAME",  "ASP:KOD_SPR", "ASP:KLASS_SPR"};
    l.joins = {{&db::ASPRAV, "PrimaryKey", {"FAC:ID_SPR"}}};
    l.keep = {"FAC:ID_FAC", "FAC:ID_SPR", "FAC:USER_ID", "FAC:DATZ", "FAC:TIMV", "FAC:DATU",
              "FAC:TIMU", "FAC:USERU", "FAC:PLDAT", "FAC:STATUS", "FAC:ID_COMP", "FAC:PRIZ"};
    l.tableName = "FACTOR";
    l.build = [](lst::Entry& e) {
        // A reference to the thread's own ASPRAV record, looked up once per thread. It shows
        // whichever joined row is current when the entry is built.
        static thread_local const rt::Record& a = rt::Table::of(db::ASPRAV).rec();
        e.row.cells = {a.clip("ASP:L_NAME")};
        // factorSelected reads this first extra value as the code of the responsible subdivision,
        // so its place in the list matters.
        e.extra = {a.value("ASP:KOD_SPR")};
    };
    // A typed digit moves by the factor id, among the shown work item's own factors.
    l.firstOrderText = lst::keptText(l, "FAC:ID_FAC");
    // Sets the full key, not just the digit: without the item and the kind the search would leave
    // the shown work item's factors. The subtraction gives 0 to 9 because those are the characters
    // alerted below.
    l.setLocateValue = [this](char32_t c) {
        rt::Record& r = rt::Table::of(db::FACTOR).rec();
        r.set("FAC:ID_COMP", shown_);
        r.set("FAC:PRIZ", kFactorKind);
        r.set("FAC:ID_FAC", static_cast<int>(c - U'0'));
    };
    factors_ = std::make_unique<lst::PagedList>(w_, kFactors, std::move(l));
    for (char32_t c = U'0'; c <= U'9'; ++c) w_.alert(kFactors, rt::KeyStroke::character(c));
    w_.alert(kFactors, rt::keys::MouseLeft2);
    w_.alert(kFactors, rt::keys::MouseRight);
    w_.alert(kFactors, rt::keys::ContextMenu);
}

// ---- the work item ----

void Card::clearWorkItem()
{
    // Empties the first tab, the taken date and the values taken from the module. The thread's
    // records, the kit and the factors are left to the callers.
    for (const char* c : {kId, kPassport, kProcessNo, kProcess, kOperation, kNorm, kTechTime,
                          kTechComment, kMode, kWorkers, kSpecialities, kStartDate, kStartTime,
                          kExecutor, kExecutorDate, kMaster, kMasterDate, kController,
                          kControlDate, kTakenDate})
        w_.setValue(c, {});
    w_.clearRows(kBrigade);
    w_.hide(kBrigade);
    passport_.clear();
    serial_ = 0;
}

// Called at opening and when the host names another item. It clears first, so that a failed read
// can't leave the previous item's values on show. It then goes from the work item to its module
// and its operation node, and from the node to the parent process. When the kit tab is in front it
// ends by loading the kit, which needs the passport and serial number set here.
void Card::loadWorkItem()
{
    clearWorkItem();
    rt::Table::of(db::UMASS).rec().clear();
    rt::Table::of(db::MODUL).rec().clear();
    rt::Table::of(db::OPER).rec().clear();
    rt::Table::of(db::TEXPR).rec().clear();
    const std::int32_t id = glo::ID_IS.load();
    if (id == 0) {
        shown_ = 0;
        // With no work item the shared kit is emptied too, so the list and the search window don't
        // go on showing another item's parts.
        Kit::shared().clear();
        kitFor_ = 0;
        showKit();
        w_.setTitle(production::kCardTitle);
        return;
    }
    shown_ = id;
    std::optional<rt::WaitCursor> wait;
    wait.emplace();
    if (!readInto(db::UMASS, "ID_UMS", id)) {
        // The wait cursor is dropped before the message box opens.
        wait.reset();
        SOOB("Работа № " + std::to_string(id) + " не найдена.", kCaption);
        rt::Table::of(db::UMASS).rec().clear();
        Kit::shared().clear();
        kitFor_ = 0;
        showKit();
        w_.setTitle(production::kCardTitle);
        return;
    }
    const rt::Record& ums = rt::Table::of(db::UMASS).rec();
    readInto(db::MODUL, "ID_MDL", workItemLong("UMS:ID_MDL"));
    rt::Record& mdl = rt::Table::of(db::MODUL).rec();
    passport_ = clipped(mdl.clip("MDL:OBOZ_MDL") + " " + mdl.clip("MDL:NM_MDL"));
    {
        const std::string sn = mdl.clip("MDL:SN_MDL");
        std::int32_t n = 0;
        const auto r = std::from_chars(sn.data(), sn.data() + sn.size(), n);
        // The number counts only when the whole text is one: "0412" gives 412, while "12A" gives
        // 0, as does an empty text.
        serial_ = r.ec == std::errc() && r.ptr == sn.data() + sn.size() ? n : 0;
    }
    // From here on the thread's MODUL record holds the designation and the name together in the
    // name field, not the name as stored in the table.
    mdl.set("MDL:NM_MDL", passport_);
    const std::int32_t node = workItemLong("UMS:ID_RTP");
    const auto key1 = static_cast<std::int32_t>(mdl.toInt("MDL:ID_EFF1"));
    const auto key2 = static_cast<std::int32_t>(mdl.toInt("MDL:ID_EFF2"));
    GET_TEXOPER(node, key1, key2);
    // A reference to the thread's record, not a copy. The GET_TEXOPER calls further down can
    // change what it shows, so the title and the mode are set from the first load and the other
    // operation fields after the last one.
    const rt::Record& ope = rt::Table::of(db::OPER).rec();
    w_.setTitle("Операция №" + clipped(NOPER(ope.toReal("OPE:OPER"))) + " " +
                ope.clip("OPE:NM_OP"));
    switch (ope.toInt("OPE:PR_UCH")) {
    case 1: w_.setValue(kMode, "Только мастер"); break;
    case 2: w_.setValue(kMode, "Только БТК"); break;
    case 3: w_.setValue(kMode, "Без исполнителя"); break;
    default: w_.setValue(kMode, "Полный"); break;
    }
    // The process: the operation node's parent.
    std::int32_t process = 0;
    {
        const std::string sql = "SELECT ID_ROD FROM RELTP WHERE ID_RTP = ?";
        rt::Session& s = rt::Session::current();
        if (!s.exec(sql, {rt::Value(node)}, [&](rt::Row& r) {
                // Without a row, process stays 0 and the load of the process node is skipped.
                process = static_cast<std::int32_t>(r.cols[0].toInt());
                return false;
            }))
            told(s, sql);
    }
    rt::Table::of(db::TEXPR).rec().clear();
    if (process != 0) GET_TEXOPER(process, key1, key2);
    // GET_TEXOPER of the process node left the operation record alone only when the node
    // carries no operation; load the operation again so that OPE: is this work item's.
    GET_TEXOPER(node, key1, key2);
    w_.setValue(kProcessNo, NOMERTP(0));
    w_.setValue(kProcess, rt::Table::of(db::TEXPR).rec().clip("TEX:NM_TP"));

    w_.setValue(kId, std::to_string(id));
    w_.setValue(kPassport, passport_);
    w_.setValue(kOperation, ope.clip("OPE:NM_OP"));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", ums.toReal("UMS:NOR_UMS"));
    w_.setValue(kNorm, buf);
    w_.setValue(kTechTime, svc::shortestDecimal(ope.toReal("OPE:TNOR"), 3));
    w_.setValue(kWorkers, std::to_string(ums.toInt("UMS:KOL_RAB")));
    w_.setValue(kStartDate, dateText(ums.value("UMS:DATN")));
    w_.setValue(kTakenDate, dateText(ums.value("UMS:DATR")));
    w_.setValue(kExecutorDate, dateText(ums.value("UMS:DAT_ISP")));
    w_.setValue(kMasterDate, dateText(ums.value("UMS:DAT_MASTER")));
    w_.setValue(kControlDate, dateText(ums.value("UMS:DAT_KONTR")));

    showSpecialities(node);
    // The brigade list appears only together with an executor. Without one it stays hidden, as
    // clearWorkItem left it.
    if (const std::int32_t isp = workItemLong("UMS:ID_ISP")) {
        w_.setValue(kExecutor, FIO(isp));
        showBrigade(id);
    }
    if (const std::int32_t master = workItemLong("UMS:ID_MASTER")) w_.setValue(kMaster, FIO(master));
    // The controller's name is tied to the control date: until the date is set the field stays
    // empty, even if an id is stored.
    if (!ums.isNull("UMS:DAT_KONTR") && ums.toInt("UMS:DAT_KONTR") != 0)
        w_.setValue(kController, FIO(workItemLong("UMS:ID_KONTR")));

    // The technologist's comment explains the time beside it, so it isn't read for an operation
    // without a technological time. The first 30 characters are shown.
    if (ope.toReal("OPE:TNOR") != 0) {
        const std::string sql = "SELECT COMS FROM COMMENT WHERE CM_ID = ? AND CM_TAB = 1";
        std::string text;
        rt::Session& s = rt::Session::current();
        if (!s.exec(sql, {rt::Value(static_cast<std::int32_t>(ope.toInt("OPE:ID_OP")))},
                    [&](rt::Row& r) {
                        text = r.cols[0].isNull() ? std::string() : r.cols[0].toString();
                        return false;
                    }))
            told(s, sql);
        w_.setValue(kTechComment, rt::utf8::left(clipped(text), 30));
    }
    const long long timn = ums.toInt("UMS:TIMN");
    // Minutes after midnight, written with a point here, unlike clockText: 485 gives 8.05.
    std::snprintf(buf, sizeof buf, "%lld.%02lld", timn / 60, timn % 60);
    w_.setValue(kStartTime, buf);

    // With another tab in front the load is put off: shown_ and kitFor_ then differ, and tabChosen
    // loads the kit when its tab is opened.
    if (w_.selected(kSheet) == kKitTab) loadKit();
}

void Card::showSpecialities(std::int32_t node)
{
    // The specialities hang on a child of the operation node. When the node has several children
    // of kind 11, the one with the highest id is used, and DISTINCT keeps a name from being listed
    // twice.
    const std::string sql =
        "SELECT DISTINCT S.L_NAME FROM SPRAV S INNER JOIN NORMA N ON S.ID_SPR = N.ID_SPEC"
        " WHERE N.ID_RTP = (SELECT MAX(ID_RTP) FROM RELTP WHERE PRIZ = 11 AND ID_ROD = ?)";
    std::string text;
    rt::Session& s = rt::Session::current();
    if (!s.exec(sql, {rt::Value(node)}, [&](rt::Row& r) {
            const std::string name = r.cols[0].isNull() ? std::string() : clipped(r.cols[0].toString());
            if (text.empty()) text = name;
            else if (name != text) text += ";\r\n" + name;
            return true;
        }))
        told(s, sql);
    // A long list is cut at the limit, possibly in the middle of a name.
    w_.setValue(kSpecialities, rt::utf8::left(text, kSpecialityChars));
}

void Card::showBrigade(std::int32_t item)
{
    const std::string sql = "SELECT ID_SOTR, TRUD FROM RZ WHERE ID_UMS = ?";
    std::vector<rt::ListRow> rows;
    rt::Session& s = rt::Session::current();
    // Rows are collected first and the names looked up after the statement has finished, so that
    // FIO isn't called from inside the row callback.
    std::vector<std::pair<std::int32_t, double>> members;
    if (!s.exec(sql, {rt::Value(item)}, [&](rt::Row& r) {
            members.emplace_back(static_cast<std::int32_t>(r.cols[0].toInt()),
                                 r.cols[1].isNull() ? 0 : r.cols[1].toReal());
            return true;
        }))
        told(s, sql);
    for (const auto& [who, hours] : members) {
        char buf[32];
        // Kept with two places, rounded as a decimal is.
        std::snprintf(buf, sizeof buf, "%.2f", std::round(hours * 100) / 100);
        rows.push_back({{rt::utf8::left(FIO(who), 20), buf}});
    }
    w_.setRows(kBrigade, std::move(rows));
    // Unhidden even when no rows came, so an executor without a brigade shows an empty list.
    w_.unhide(kBrigade);
}

// ---- the kit ----

void Card::loadKit()
{
    // The query is built from the window and the globals at the moment of loading. Ticking the
    // materials box therefore needs nothing but another call, while the passport and serial number
    // depend on loadWorkItem having run for shown_.
    KitQuery q;
    q.workItem = shown_;
    q.withMaterials = w_.value(kMaterials) == "1";
    q.site = glo::N_PRED.load();
    q.warehouses = clipped(glo::SKLAD.get());
    q.passport = passport_;
    q.serial = serial_;
    // Replaces the rows of the one shared kit, so the search window and the statement work with
    // the new rows as well.
    Kit::shared().load(q);
    kitFor_ = shown_;
    showKit();
}

void Card::showKit()
{
    std::vector<rt::ListRow> rows;
    const auto q = [](double v) { return svc::shortestDecimal(v); };
    // The cells follow the columns of layout(): three hidden ones, the two-line name, the unit and
    // seven quantities. The last one, mesto, stands under the deficit header. An operation number
    // of 0 shows as blank.
    for (const KitRow& k : Kit::shared().rows())
        rows.push_back({{k.nmash, k.nomtp, k.oper ? std::to_string(k.oper) : std::string(),
                         k.obozn + "\n" + k.nam, k.ediz, q(k.nalic), q(k.nalmash), q(k.koltp),
                         q(k.otp), q(k.kolvo), q(k.obes), k.mesto}});
    // Taken before the rows are moved into the list, since the vector can't be relied on
    // afterwards.
    const bool any = !rows.empty();
    w_.setRows(kKit, std::move(rows));
    w_.setSelected(kKit, any ? 1 : 0);
    showPartId();
}

void Card::showPartId()
{
    // Looks the row up in the shared kit by its place in the list. With nothing selected, or a
    // place the kit doesn't have, the field is emptied.
    const auto row = Kit::shared().row(w_.selected(kKit));
    w_.setValue(kPartId, row ? std::to_string(row->idKts) : std::string());
}

void Card::toggleDeficit()
{
    // Switching on cuts the loaded kit itself and not just the list, so the search and the print
    // see the deficit rows alone. The rows cut away are gone from memory, which is why switching
    // off reads the kit again.
    const bool on = w_.value(kDeficit) == "1";
    TOLKO_DEF = on ? 1 : 0;
    if (on) {
        Kit::shared().cutToDeficit();
        showKit();
    } else {
        loadKit();
    }
}

void Card::printDeficit()
{
    if (!DOSTUP(kPrintRight, 2, 1)) return;
    PEC_DEF();
}

// ---- factors and the comment ----

void Card::reloadFactors()
{
    // Renews the list but not the details beside it. Callers go on to factorSelected when the
    // comments tab is in front.
    factors_->setQuery("FAC:K_COMP", factorFilter(shown_));
    factors_->refreshPage();
}

void Card::clearFactorDetails()
{
    for (const char* c : {kStopDate, kStopTime, kSubdivision, kPlanDate, kStatus, kRemovedDate,
                          kRemovedTime, kRegistered, kRemovedBy})
        w_.setValue(c, {});
}

void Card::forgetComment()
{
    // Resets the text together with everything that describes it. With loadedFactor_ at 0
    // saveComment does nothing, so a text to be kept has to be saved before this call.
    w_.setValue(kComment, {});
    w_.setCaret(kComment, 1);
    savedCopy_.clear();
    storedComment_ = false;
    entered_ = false;
    loadedFactor_ = 0;
}

// The save rule: a non-empty text that differs from the one loaded, on a loaded factor, with
// the right. Bound values; the text is cut to the comment's size.
void Card::saveComment()
{
    const std::string text = rt::utf8::left(w_.value(kComment), kCommentChars);
    // Trailing blanks don't count as a change: "abc" and "abc  " compare equal and nothing is
    // written. Because an empty text is never stored, clearing the field doesn't delete a stored
    // comment.
    if (clipped(text).empty() || clipped(text) == clipped(savedCopy_) || loadedFactor_ == 0) return;
    if (!DOSTUP(kFactorRight, 2, 0)) return;
    rt::Session& s = rt::Session::current();
    // Both statements take text, kind and id in the same order, so one list of bound values serves
    // either.
    const std::string sql =
        storedComment_ ? "UPDATE COMMENT SET COMS = ? WHERE CM_TAB = ? AND CM_ID = ?"
                       : "INSERT INTO COMMENT (COMS, CM_TAB, CM_ID, CM_MTP) VALUES (?, ?, ?, NULL)";
    if (!s.exec(sql, {rt::Value(text), rt::Value(kCommentKind), rt::Value(loadedFactor_)})) {
        // savedCopy_ keeps its old value on failure, so the text still counts as changed and the
        // next save tries again.
        told(s, sql);
        return;
    }
    savedCopy_ = text;
    // The row exists now, so a further change to this factor's comment must be an UPDATE.
    storedComment_ = true;
}

// Run after whatever may have changed the selected factor. makeCurrent brings the new row into the
// FACTOR record, and the text in the window is then saved under loadedFactor_, still the previous
// factor. Only after that are the text and the details replaced. Saving later would lose the
// user's text, because forgetComment drops both the text and the id it belongs to.
void Card::factorSelected()
{
    factors_->makeCurrent();
    saveComment();
    forgetComment();
    clearFactorDetails();
    // Locked until the new factor's comment is in place and the right is confirmed. An empty list
    // leaves the field locked, as there is no factor to store a text for.
    w_.update(kComment, [](rt::Control& c) { c.readOnly = true; });
    const lst::Entry* e = factors_->currentEntry();
    if (!e) return;
    const rt::Record& f = rt::Table::of(db::FACTOR).rec();
    w_.setValue(kStopDate, dateText(f.value("FAC:DATZ"), "@d5."));
    w_.setValue(kStopTime, clockText(f.value("FAC:TIMV")));
    w_.setValue(kPlanDate, dateText(f.value("FAC:PLDAT"), "@d5."));
    w_.setValue(kRemovedDate, dateText(f.value("FAC:DATU"), "@d17"));
    w_.setValue(kRemovedTime, clockText(f.value("FAC:TIMU")));
    // A new factor is stored with status -1, which is passed to the field as 0.
    w_.setValue(kStatus, std::to_string(std::max<long long>(0, f.toInt("FAC:STATUS"))));
    const std::int32_t unit = e->extra.empty() ? 0 : static_cast<std::int32_t>(e->extra[0].toInt());
    w_.setValue(kSubdivision, rt::utf8::left(GET_SPRAV(unit, 6), 100));
    w_.setValue(kRemovedBy, rt::utf8::left(FIO(static_cast<std::int32_t>(f.toInt("FAC:USERU"))), 20));
    w_.setValue(kRegistered, rt::utf8::left(FIO(static_cast<std::int32_t>(f.toInt("FAC:USER_ID"))), 20));
    const auto id = static_cast<std::int32_t>(f.toInt("FAC:ID_FAC"));
    const std::string sql = "SELECT FIRST 1 COMS FROM COMMENT WHERE CM_TAB = ? AND CM_ID = ?";
    std::string text;
    rt::Session& s = rt::Session::current();
    if (!s.exec(sql, {rt::Value(kCommentKind), rt::Value(id)}, [&](rt::Row& r) {
            text = r.cols[0].isNull() ? std::string() : r.cols[0].toString();
            return false;
        }))
        told(s, sql);
    if (!clipped(text).empty()) {
        text = rt::utf8::left(text, kCommentChars);
        w_.setValue(kComment, text);
        savedCopy_ = text;
        storedComment_ = true;
    }
    // Set whether or not a comment was found, so that a first text typed for this factor can be
    // stored.
    loadedFactor_ = id;
    if (DOSTUP(kFactorRight, 2, 0)) w_.update(kComment, [](rt::Control& c) { c.readOnly = false; });
}

// A chosen text goes in at the caret behind a blank; the text behind the caret stays. A
// comment that would grow past its size takes nothing.
void Card::insertText(const std::string& chosen)
{
    const std::string text = w_.value(kComment);
    const std::string add = clipped(chosen);
    const int p = w_.caret(kComment);
    // The caret counts characters from 1, so the head is the text before it. The lower bound
    // covers a caret of 0.
    const std::string head = rt::utf8::left(text, static_cast<std::size_t>(std::max(p - 1, 0)));
    // Cut by the head's size in bytes, which splits on a character boundary even in Cyrillic text.
    // With "abcd", the caret at 3 and "X" chosen, the result is "ab Xcd" and the caret goes to 5,
    // right behind the X.
    const std::string tail = text.substr(head.size());
    const std::string next = head + " " + add + tail;
    if (rt::utf8::length(next) > static_cast<std::size_t>(kCommentChars)) {
        SOOB("Комментарий не может быть длиннее " + std::to_string(kCommentChars) +
                 " символов: текст не вставлен.",
             kCaption);
        return;
    }
    w_.setValue(kComment, next);
    w_.setCaret(kComment, static_cast<int>(rt::utf8::length(head + " " + add)) + 1);
    w_.select(kComment);
}

void Card::startTerms()
{
    factors_->makeCurrent();
    // A thread number other than 0 means the terms window is already running, so no second one is
    // started. The new thread gets the card's thread number as text, which tells it where to send
    // its choices.
    if (glo::TREADTERM.load() == 0) {
        const std::string me = std::to_string(rt::currentThread());
        glo::TREADTERM = rt::start([](const std::string& caller) { TERMINS_NEW(caller); }, me);
    }
    // Puts the caret behind the last character, so that a chosen term is appended unless the user
    // moves the caret.
    w_.setCaret(kComment, static_cast<int>(rt::utf8::length(w_.value(kComment))) + 1);
    w_.select(kComment);
}

void Card::startComponents()
{
    factors_->makeCurrent();
    // The search window looks through the shared kit and doesn't load it, so it has to be filled
    // here if the kit tab was never opened.
    if (Kit::shared().empty()) loadKit();
    if (glo::TREAD_K.load() == 0) {
        const std::string me = std::to_string(rt::currentThread());
        glo::TREAD_K = rt::start([](const std::string& caller) { SPKOMP(caller); }, me);
    }
    w_.setCaret(kComment, static_cast<int>(rt::utf8::length(w_.value(kComment))) + 1);
    w_.select(kComment);
}

void Card::addFactor()
{
    if (!DOSTUP(kFactorRight, 2, 1)) return;
    if (workItemLong("UMS:ID_TEXNOL") <= 0) return;
    // The current factor's comment is stored before the picker opens and the list moves to the new
    // factor. After forgetComment the factorSelected call at the end finds nothing left to save.
    saveComment();
    forgetComment();
    glo::GLOBALREQUEST = 4;
    factors_->makeCurrent();
    FAKTOR_P();
    if (glo::GLOBALRESPONSE != 1) return;
    // FAKTOR_P leaves the chosen reason in the thread's SPRAV record; the response tells only that
    // a choice was made.
    const auto reason = static_cast<std::int32_t>(rt::Table::of(db::SPRAV).rec().toInt("SPR:ID_SPR"));
    const std::int32_t id = F_SEQ("S_FACTOR");
    if (id == 0) {
        SOOB("Не удалось получить номер нового фактора останова: фактор не добавлен.", kCaption);
        return;
    }
    const std::string sql =
        "INSERT INTO FACTOR (PRIZ, ID_COMP, ID_SPR, USER_ID, DATZ, TIMV, STATUS, ID_FAC)"
        " VALUES (?, ?, ?, ?, ?, ?, -1, ?)";
    rt::Session& s = rt::Session::current();
    // The clock is divided down to minutes after midnight, the unit clockText shows: 3000000 /
    // 6000 = 500, displayed as 08:20.
    if (!s.exec(sql, {rt::Value(kFactorKind), rt::Value(shown_), rt::Value(reason),
                      rt::Value(glo::IDSOTR.load()), rt::Value(rt::today()),
                      rt::Value(rt::clock() / 6000), rt::Value(id)}))
        told(s, sql);
    // The list opens at the new factor.
    rt::Record& f = rt::Table::of(db::FACTOR).rec();
    // locate() searches by the values in the record, so it is emptied and given the same three key
    // parts that setLocateValue uses.
    f.clear();
    f.set("FAC:ID_COMP", shown_);
    f.set("FAC:PRIZ", kFactorKind);
    f.set("FAC:ID_FAC", id);
    factors_->locate();
    factorSelected();
}

void Card::deleteFactor()
{
    if (!DOSTUP(kFactorRight, 2, 1)) return;
    if (factors_->empty()) return;
    // Brings the selected row into the FACTOR record, from which the id to delete is read after
    // the user agrees.
    factors_->makeCurrent();
    if (!SOOB("Удалить фактор останова и комментарии?", kCaption, 1, SoobIcon::Question)) return;
    const auto id = static_cast<std::int32_t>(rt::Table::of(db::FACTOR).rec().toInt("FAC:ID_FAC"));
    rt::Session& s = rt::Session::current();
    const std::string dropComment = "DELETE FROM COMMENT WHERE CM_TAB = ? AND CM_ID = ?";
    const std::string dropFactor = "DELETE FROM FACTOR WHERE ID_FAC = ?";
    // The comment and the factor go together or not at all.
    if (!s.begin()) {
        told(s, "SET TRANSACTION");
        return;
    }
    if (!s.exec(dropComment, {rt::Value(kCommentKind), rt::Value(id)})) {
        // Copied before the rollback, so that the message tells why the delete failed and not what
        // the rollback left in the session.
        const rt::Error e = s.error();
        s.rollback();
        svc::reportSqlFailure(e, dropComment);
        return;
    }
    if (!s.exec(dropFactor, {rt::Value(id)})) {
        const rt::Error e = s.error();
        s.rollback();
        svc::reportSqlFailure(e, dropFactor);
        return;
    }
    if (!s.commit()) {
        told(s, "COMMIT");
        s.rollback();
        return;
    }
    // Must come before factorSelected, which saves first: a changed text would otherwise be
    // written back as a comment of the factor just deleted.
    forgetComment();
    factors_->refreshPage();
    factorSelected();
}

// ---- events ----

void Card::closeCompanions()
{
    for (glo::Long* t : {&glo::TREAD_K, &glo::TREADTERM}) {
        // exchange takes the number and clears it in one step, so a second pass finds 0 and
        // neither posts nor waits again. The two windows are waited for in turn, up to five
        // seconds apiece.
        const int n = t->exchange(0);
        if (n != 0) {
            rt::postClose(n);
            rt::waitThreadEnd(n, 5s);
        }
    }
    // Their closing notices stay: each came with its event, which reads it later. Cleared
    // here, they would leave that event empty, and an empty one is the host's request.
}

void Card::notification()
{
    // One event serves three senders, told apart by what they left behind. TR is looked at first,
    // then VYBOR_KOMP, and if both are empty the host is asking for another work item. A closing
    // notice clears the thread number, which lets the button start that window again.
    const std::string tr = svc::takeHandOver(glo::TR);
    if (tr == terms::kClosed) {
        glo::TREADTERM = 0;
        w_.select(kComment);
        return;
    }
    if (!tr.empty()) {
        insertText(tr);
        return;
    }
    const std::string chosen = svc::takeHandOver(VYBOR_KOMP);
    if (chosen == kSearchClosed) {
        glo::TREAD_K = 0;
        w_.select(kComment);
        return;
    }
    if (!chosen.empty()) {
        insertText(chosen);
        return;
    }
    // The host points the card at the work item in ID_IS.
    closeCompanions();
    Kit::shared().clear();
    kitFor_ = 0;
    // The text still belongs to a factor of the previous item, so it is saved while loadedFactor_
    // names that factor.
    saveComment();
    forgetComment();
    w_.update(kComment, [](rt::Control& c) { c.readOnly = true; });
    clearFactorDetails();
    loadWorkItem();
    // loadWorkItem fills the kit list only when its tab is in front. In the other cases this call
    // removes the previous item's rows from the window.
    showKit();
    reloadFactors();
    if (w_.selected(kSheet) == kCommentsTab) factorSelected();
    // Cleared last, because loadWorkItem takes the number from it.
    glo::ID_IS = 0;
}

void Card::tabChosen(int tab)
{
    // Coming back to the tab for the same work item keeps the loaded kit, including a cut to the
    // deficit.
    if (tab == kKitTab && shown_ != kitFor_) loadKit();
    if (tab == kCommentsTab) {
        // The list is read afresh whenever this tab is chosen, so the edited text is saved first.
        saveComment();
        forgetComment();
        reloadFactors();
        factorSelected();
    }
}

void Card::run()
{
    // Texts left from an earlier opening are dropped before events are read. Otherwise the host's
    // first request would be taken for a chosen term.
    glo::TR.clear();
    VYBOR_KOMP.clear();
    w_.open();
    wnd::Resizer resizer(w_);
    wnd::restorePosition(w_, kProcedure);
    int response = 0;
    while (auto e = w_.accept()) {
        // An event the factor list handles itself ends here. The details and the comment follow
        // the list's new state, and the switch below doesn't see the event.
        if (e.control == kFactors && factors_->handle(e)) {
            factorSelected();
            continue;
        }
        switch (e.kind) {
        case rt::EventKind::OpenWindow:
            w_.setSelected(kSheet, kParamsTab);
            w_.select(kId);
            // The fields are emptied before the item is loaded, and the factor filter is set after
            // it, since reloadFactors uses shown_. The details wait until the comments tab is
            // chosen.
            forgetComment();
            clearFactorDetails();
            loadWorkItem();
            reloadFactors();
            if (DOSTUP(kFactorRight, 2, 1)) enableFactorButtons(workItemLong("UMS:ID_TEXNOL") > 0);
            break;
        case rt::EventKind::Posted:
            if (e.number == rt::kUserEvent) notification();
            break;
        case rt::EventKind::NewSelection:
            if (e.control == kSheet) tabChosen(e.row);
            else if (e.control == kKit) showPartId();
            break;
        case rt::EventKind::AlertKey:
            if (e.control == kFactors && e.key.key == rt::Key::Char) {
                // The digits alerted in makeFactorList arrive here and move the list by factor id.
                factors_->stepLocate(e.key.ch);
                factorSelected();
            } else if (e.control == kComment && !entered_) {
                entered_ = true;
                w_.setCaret(kComment, static_cast<int>(rt::utf8::length(w_.value(kComment))) + 1);
            }
            break;
        case rt::EventKind::Accepted:
            if (e.control == kClose) {
                factors_->makeCurrent();
                response = rq_.entry == 4 ? 2 : 1;
                // Closing goes through the event, so the comment and the window position are saved
                // in the same place whichever way the window is closed.
                w_.post(rt::EventKind::CloseWindow);
            } else if (e.control == kDeficit) {
                toggleDeficit();
            } else if (e.control == kMaterials) {
                loadKit();
            } else if (e.control == kPrint) {
                printDeficit();
            } else if (e.control == kTerms) {
                startTerms();
            } else if (e.control == kComponents) {
                startComponents();
            } else if (e.control == kAdd) {
                addFactor();
            } else if (e.control == kDelete) {
                deleteFactor();
            }
            break;
        case rt::EventKind::CloseWindow:
            saveComment();
            wnd::savePosition(w_, kProcedure);
            break;
        default:
            break;
        }
    }
    // 0 means that the close button wasn't used, and such a close answers 2.
    rq_.response = response != 0 ? response : 2;
}

}  // namespace

void SPR_OPERA()
{
    book::Procedure p{&db::ASPRAV, &db::COMMENTS, &db::FACTOR, &db::FINT, &db::FSTR,
                      &db::KOMPL,  &db::KTS,      &db::MODUL,  &db::NASTR, &db::OPER,
                      &db::RASXOD, &db::RELTP,    &db::RZ,     &db::SOTR,  &db::TEXPR,
                      &db::TREBOV, &db::UMASS,    &db::ZZZ,    &db::SPRAV};
    // Leaves before the window and the shared state are touched.
    if (!p.ok()) return;
    {
        rt::Window w(production::kCardTitle, {0, 0, 496, 324}, "~SPR_OPERA");
        // Declared after the window, so it is destroyed first: the card and its paged list hold a
        // reference to that window.
        Card card(w, p.rq);
        card.layout();
        card.run();
        // On the way out: the companions closed, the kit emptied, the toggle off.
        for (glo::Long* t : {&glo::TREAD_K, &glo::TREADTERM}) {
            const int n = t->exchange(0);
            if (n != 0) {
                rt::postClose(n);
                rt::waitThreadEnd(n, std::chrono::seconds(5));
            }
        }
        // Cleared after the companions have been told to close and waited for, because they hand
        // over a closing notice as they end.
        glo::TR.clear();
        production::VYBOR_KOMP.clear();
    }
    glo::TREADSPRAV = 0;
    production::TOLKO_DEF = 0;
    // The kit outlives the card, so it is emptied here. The search window reads it, which is why
    // this comes after the companions were closed.
    production::Kit::shared().clear();
}

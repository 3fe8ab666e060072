// OSNASTKA, window "Справочник оснащения" / "Справочник вспомогательных материалов": the
// catalogue's spine. Entry and mode, the set-up in its order, the layout, the dispatch of
// events, the refresh, the exit. The lists, the selection and the department are in the
// files beside it; the class tree holds its summary row here, the operations of the class
// tree, the positions and the forms stand as controls whose handlers come with the forms.
#include "tooling/OSNASTKA.h"

#include "runtime/core/Clock.h"
#include "runtime/core/Settings.h"
#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Keys.h"
#include "runtime/ui/Toolbar.h"
#include "shared/Globals.h"
#include "shared/book/ListKeys.h"
#include "shared/records/COMMENT.h"
#include "shared/records/CEXOB.h"
#include "shared/records/KOMPL.h"
#include "shared/records/KTS.h"
#include "shared/records/OBOR.h"
#include "shared/records/PARAMOSN.h"
#include "shared/records/PEROB.h"
#include "shared/records/PassThrough.h"
#include "shared/records/RELTP.h"
#include "shared/records/SPRAV.h"
#include "shared/records/VOBOR.h"
#include "shared/services/Services.h"
#include "shared/window/Resizer.h"
#include "shared/window/WindowPosition.h"
#include "tooling/OSNASTKA_p.h"
#include "tooling/StockCount.h"

#include <optional>

namespace tool {

void syncToolbar(Catalogue& c)
{
    if (!c.win) return;
    const char* ins = c.tooling() ? "?AddPosition" : "?AddMaterial";
    const char* chg = c.tooling() ? "?ChangePosition" : "?ChangeMaterial";
    const char* del = c.tooling() ? "?DeletePosition" : "?DeleteMaterial";
    const bool i = c.win->enabled(ins), ch = c.win->enabled(chg), d = c.win->enabled(del);
    const rt::ToolbarState now = rt::toolbar();
    if (now.mode == rt::ToolbarState::Mode::List && now.button(rt::vcr::Insert).enabled == i &&
        now.button(rt::vcr::Change).enabled == ch && now.button(rt::vcr::Delete).enabled == d &&
        !now.button(rt::vcr::Select).enabled)
        return;
    rt::toolbarListMode(i, ch, d, false);
}

const Mark* Catalogue::findMark(std::int32_t id) const
{
    for (const Mark& m : marks)
        if (m.id == id) return &m;
    return nullptr;
}

namespace {

constexpr const char* kProcedure = "OSNASTKA";
constexpr int kPurgeDays = 60;

// The tables the window keeps open for its life.
std::vector<const rt::TableDef*> catalogueTables()
{
    return {&db::CEXOB, &db::COMMENTS, &db::FINT, &db::FSTR, &db::KOMPL, &db::KTS, &db::OBOR,
            &db::PARAMOSN, &db::PEROB, &db::RELTP, &db::SPRAV, &db::VOBOR, &db::ZZZ};
}

// Set-up 5: the alternatives notes older than 60 days go (their CM_MTP is the day written).
void purgeNotes()
{
    rt::Session::current().exec("DELETE FROM COMMENT WHERE CM_TAB = 26 AND CM_MTP < ?",
                                {rt::Value(rt::today() - kPurgeDays)});
}

// Set-up 6: when a kind-11 root has no number, every kind-11 root is numbered 1, 2, 3 ...
// in one transaction, numbered ones first by their number, then the others, then by id.
void numberMaterialRoots()
{
    rt::Session& s = rt::Session::current();
    bool unnumbered = false;
    s.exec("SELECT FIRST 1 ID_SPR FROM SPRAV WHERE KLASS_SPR IS NULL AND PRIZ_SPR = 11"
           " AND ID_SPAR IS NULL",
           {}, [&](const rt::Row&) {
               unnumbered = true;
               return false;
           });
    if (!unnumbered) return;
    std::vector<std::int64_t> ids;
    if (!s.exec("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 11 AND ID_SPAR IS NULL"
                " ORDER BY KLASS_SPR NULLS LAST, ID_SPR",
                {}, [&](const rt::Row& r) {
                    ids.push_back(r.cols[0].toInt());
                    return true;
                })) {
        svc::reportSqlFailure(s.error(), "SELECT * FROM SPRAV WHERE PRIZ_SPR = 11 AND ID_SPAR IS NULL");
        return;
    }
    rt::Transaction tx(2, {&rt::Table::of(db::SPRAV)});
    if (!tx.began()) {
        svc::reportSqlFailure(rt::Table::error(), "UPDATE SPRAV SET KLASS_SPR");
        return;
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (!s.exec("UPDATE SPRAV SET KLASS_SPR = ? WHERE ID_SPR = ?",
                    {rt::Value(static_cast<std::int64_t>(i + 1)), rt::Value(ids[i])})) {
            svc::reportSqlFailure(s.error(), "UPDATE SPRAV SET KLASS_SPR");
            return;  // rolled back
        }
    }
    if (!tx.commit()) svc::reportSqlFailure(rt::Table::error(), "COMMIT");
}

// Set-up 7: the positions or materials already under the node IDREL, marked with flag 1.
void preselect(Catalogue& c)
{
    c.marks.clear();
    const char* sql = c.tooling()
                          ? "SELECT P.ID_OB FROM RELTP R LEFT OUTER JOIN PEROB P ON R.ID_RTP = P.ID_RTP"
                            " WHERE R.PRIZ = 7 AND R.ID_ROD = ?"
                          : "SELECT P.ID_KTS FROM RELTP R LEFT OUTER JOIN KOMPL P ON R.ID_RTP = P.ID_RTP"
                            " WHERE R.PRIZ = 6 AND R.ID_ROD = ?";
    rt::Session& s = rt::Session::current();
    if (!s.exec(sql, {rt::Value(glo::IDREL.load())}, [&](const rt::Row& r) {
            if (r.cols[0].isNull()) return true;
            auto id = static_cast<std::int32_t>(r.cols[0].toInt());
            if (!c.marked(id)) c.marks.push_back({id, 1});
            return true;
        }))
        svc::reportSqlFailure(s.error(), sql);
}

void layout(rt::Window& w, Catalogue& c)
{
    using rt::Column;
    // Outside the pages.
    w.addButton("?AddClass", {4, 4, 16, 16}, "", "insert");
    w.setTip("?AddClass", "Добавить класс");
    w.addButton("?ChangeClass", {22, 4, 16, 16}, "", "change");
    w.setTip("?ChangeClass", "Изменить класс");
    w.addButton("?DeleteClass", {40, 4, 16, 16}, "", "delete");
    w.setTip("?DeleteClass", "Удалить класс");
    w.addButton("?ClassDown", {62, 4, 16, 16}, "", "down");
    w.setTip("?ClassDown", "Переместить класс вниз");
    w.addButton("?ClassUp", {80, 4, 16, 16}, "", "up");
    w.setTip("?ClassUp", "Переместить класс вверх");
    w.addButton("?Export", {102, 4, 16, 16}, "", "excel");
    w.setTip("?Export", "Выгрузить в текстовый файл");
    w.addButton("?BranchRights", {120, 4, 16, 16}, "", "key");
    w.setTip("?BranchRights", "Установка доступа на ветку справочника");
    w.hide("?BranchRights");
    w.addPrompt("?SearchPrompt", {142, 8, 28, 10}, "Искать:");
    w.addEntry(ui::kSearch, {172, 6, 70, 12}, "@s15");
    w.setTip(ui::kSearch, "Поиск в наименовании или обозначении");
    w.addButton(ui::kSearchButton, {244, 4, 16, 16}, "", "binokl");
    w.addText(ui::kId, {264, 6, 36, 12});
    w.addButton("?FindClass", {304, 4, 72, 16}, "Определить класс");
    w.addCheck(ui::kShowRestricted, {380, 6, 112, 12}, "Показывать ограниченные");
    w.addButton("?WhereUsed", {496, 4, 118, 16}, "Применяемость в технологии");
    w.addButton(ui::kSelect, {618, 4, 150, 16}, "Записать отмеченные и закрыть окно");
    w.disable(ui::kSelect);
    w.addButton(ui::kExit, {772, 4, 16, 16}, "", "exit");
    w.addTree(ui::kTree, {4, 24, 180, 380}, {{"", 176}});

    // The outer sheet: the tooling page and the materials page, tabs without text.
    w.addSheet(ui::kSheet, {188, 24, 600, 380}, {"", ""});
    auto on = [&](const std::string& use, int tab) {
        w.update(use, [tab](rt::Control& ctl) {
            ctl.parent = ui::kSheet;
            ctl.tab = tab;
        });
    };
    auto onInner = [&](const std::string& use, int tab) {
        w.update(use, [tab](rt::Control& ctl) {
            ctl.parent = ui::kInner;
            ctl.tab = tab;
        });
    };
    // Tooling page.
    w.addImage("?Sketch", {192, 40, 120, 100});
    on("?Sketch", 1);
    w.addCheck("?RealSize", {192, 142, 80, 12}, " Реальный  размер");
    on("?RealSize", 1);
    w.addButton("?AttachSketch", {192, 156, 16, 16}, "", "list");
    w.setTip("?AttachSketch", "Подключить графический файл");
    on("?AttachSketch", 1);
    w.addButton("?OpenSketch", {210, 156, 16, 16}, "", "locate");
    w.setTip("?OpenSketch", "Открыть эскиз");
    on("?OpenSketch", 1);
    w.addButton("?DeleteSketch", {228, 156, 16, 16}, "", "delete");
    w.setTip("?DeleteSketch", "Удалить эскиз");
    on("?DeleteSketch", 1);
    w.addDropList(ui::kTemplates, {316, 40, 200, 12});
    on(ui::kTemplates, 1);
    w.addButton(ui::kDepartment, {520, 38, 110, 14}, "Подразделение");
    on(ui::kDepartment, 1);
    w.addButton("?ChangePosition", {634, 38, 16, 16}, "", "change");
    w.setTip("?ChangePosition", "Изменить оснащение в справочнике");
    on("?ChangePosition", 1);
    w.addButton("?AddPosition", {652, 38, 16, 16}, "", "insert");
    w.setTip("?AddPosition", "Добавить оснащение в справочник");
    on("?AddPosition", 1);
    w.addButton("?DeletePosition", {670, 38, 16, 16}, "", "delete");
    w.setTip("?DeletePosition", "Удалить оснащение из справочника");
    on("?DeletePosition", 1);
    w.addList(ui::kPositions, {316, 56, 430, 200},
              {{"Id", 41, false, true, true, rt::CellAlign::Right},
               {"Наименование v", 139, false, true},
               {"Обозначение", 126, false, true},
               {"Кол.", 30, false, true, false, rt::CellAlign::Centre},
               {"Назначение", 234, false, true},
               {"Ед.изм.", 20, false, true}});
    on(ui::kPositions, 1);
    w.addSheet(ui::kInner, {192, 260, 554, 140}, {"Параметры", "Группы аналогов"});
    on(ui::kInner, 1);
    w.addButton("?ParamBook", {196, 276, 16, 16}, "", "kniga");
    w.setTip("?ParamBook", "Открыть справочник параметров");
    onInner("?ParamBook", 1);
    w.addButton("?ChangeParam", {214, 276, 16, 16}, "", "change");
    w.setTip("?ChangeParam", "Изменить параметр");
    onInner("?ChangeParam", 1);
    w.addButton("?DeleteParam", {232, 276, 16, 16}, "", "delete");
    w.setTip("?DeleteParam", "Удалить параметр");
    onInner("?DeleteParam", 1);
    w.addButton("?AddParam", {250, 276, 16, 16}, "", "insert");
    w.setTip("?AddParam", "Добавить параметр");
    onInner("?AddParam", 1);
    w.addList(ui::kParams, {196, 294, 546, 102},
              {{"Параметр", 148}, {"", 40}, {"Значение", 200}});
    onInner(ui::kParams, 1);
    w.addList(ui::kGroups, {196, 294, 520, 102},
              {{"ID гр.", 39, false, false, false, rt::CellAlign::Centre},
               {"ID осн.", 46, false, false, false, rt::CellAlign::Centre},
               {"", 200}, {"", 120}, {"", 120}});
    onInner(ui::kGroups, 2);
    w.addCheck("?GroupLock", {720, 294, 20, 12}, "");
    onInner("?GroupLock", 2);
    w.addButton("?GroupRemove", {720, 310, 16, 16}, "", "delete");
    onInner("?GroupRemove", 2);
    // Materials page.
    w.addList(ui::kMaterials, {192, 40, 520, 360},
              {{"ID", 50, false, true, true, rt::CellAlign::Right},
               {"Наименование", 153, false, true},
               {"Обозначение", 113, false, true},
               {"Код ном.", 42, false, true, false, rt::CellAlign::Centre},
               {"Код МТР", 37, false, true, false, rt::CellAlign::Centre},
               {"Ед.изм.", 49, false, true},
               {"Кат.", 24, false, true},
               {"Контроль", 120, false, true}});
    on(ui::kMaterials, 2);
    w.addButton("?AddMaterial", {716, 40, 16, 16}, "", "insert");
    on("?AddMaterial", 2);
    w.addButton("?ChangeMaterial", {716, 58, 16, 16}, "", "change");
    on("?ChangeMaterial", 2);
    w.addButton("?DeleteMaterial", {716, 76, 16, 16}, "", "delete");
    on("?DeleteMaterial", 2);
    w.addButton("?MdmCorrect", {716, 100, 70, 24}, "Корректировка по КСУ ОД");
    on("?MdmCorrect", 2);
    (void)c;
}

// The tree here: the summary row alone.
void loadTree(Catalogue& c)
{
    rt::ListRow summary;
    summary.cells = {c.tooling() ? " Вся оснастка" : " Все материалы"};
    summary.level = 0;
    summary.style.text = 0x808080;
    c.win->setRows(ui::kTree, {summary});
    c.win->setSelected(ui::kTree, 1);
}

// A node selection: the class filter, the lists refilled.
void selectNode(Catalogue& c)
{
    c.currentClass = 0;
    c.marker = 0;
    c.win->disable("?AddPosition");
    c.win->disable("?AddMaterial");
    c.win->disable("?ClassUp");
    c.win->disable("?ClassDown");
    c.win->enable(ui::kTemplates);
    rt::Table::of(db::SPRAV).rec().clear();
    summaryFilter(c);
    refill(c);
    c.win->select(c.tooling() ? ui::kPositions : ui::kMaterials);
}

// The record toolbar's moves on the mode's list; its insert, change and delete are the
// list's own three buttons (their operations come with the position forms).
void toolbarPress(Catalogue& c, int number)
{
    lst::PagedList* l = c.tooling() ? c.positions.get() : c.materials.get();
    switch (number) {
    case rt::vcr::Insert:
    case rt::vcr::Change:
    case rt::vcr::Delete:
    case rt::vcr::Select: return;
    default:
        if (l) book::toolbarMove(*l, number);
    }
}

void refresh(Catalogue& c, bool force)
{
    if (c.tooling()) {
        if (c.positions) c.positions->refreshIfNeeded(force);
    } else if (c.opened && c.materials) {
        c.materials->refreshIfNeeded(force);
    }
    c.win->display();
}

// Entry step 4: PRIZ to the mode; nullopt for a value the catalogue does not take.
std::optional<int> modeOf(std::int32_t priz, Catalogue& c)
{
    switch (priz) {
    case 8: return 8;
    case 11:
    case 12: return 11;
    case 88:
        c.alternatives = "0";
        return 8;
    default: return std::nullopt;
    }
}

// The controls whose handlers belong to the class tree, the position operations, the
// exports and the forms: they stand here, and do nothing yet.
bool standingControl(const rt::Event& e)
{
    static const char* uses[] = {"?AddClass", "?ChangeClass", "?DeleteClass", "?ClassDown",
                                 "?ClassUp", "?Export", "?BranchRights", "?FindClass",
                                 "?WhereUsed", "?AttachSketch", "?OpenSketch", "?DeleteSketch",
                                 "?RealSize", "?ChangePosition", "?AddPosition",
                                 "?DeletePosition", "?ChangeParam", "?DeleteParam", "?AddParam",
                                 "?GroupLock", "?GroupRemove", "?AddMaterial", "?ChangeMaterial",
                                 "?DeleteMaterial", "?MdmCorrect"};
    if (e.kind != rt::EventKind::Accepted) return false;
    for (const char* u : uses)
        if (e.control == u) return true;
    return false;
}

void run(Catalogue& c)
{
    // Set-up 1 to 3.
    glo::GTOOL.set(GET_PARAM("GTOOL"));
    book::OpenTables tables(catalogueTables());
    if (!tables.ok()) return;
    // 4: the materials read right.
    if (!c.tooling() && !DOSTUP(3, 1, 1)) return;
    purgeNotes();
    numberMaterialRoots();
    if (c.selection()) {
        preselect(c);
        c.templateId = settingNumber("TEMPL");
        c.templateText = rt::getIni(".\\RUBRIKA.INI", "OSNASTKA", "STR_TEMPL");
    }
    // 8, 9: the class filter of the summary row; the tree.
    rt::Window win(c.tooling() ? "Справочник оснащения" : "Справочник вспомогательных материалов",
                   {0, 0, 792, 408}, c.tooling() ? "~OSNASTKA" : "~MATERIALS");
    c.win = &win;
    layout(win, c);
    summaryFilter(c);
    makeLists(c);
    loadTree(c);
    // 10, 11.
    win.open();
    if (c.tooling()) {
        win.hideTab(ui::kSheet, 2);
        win.unhide("?BranchRights");
    } else {
        win.hideTab(ui::kSheet, 1);
        win.setSelected(ui::kSheet, 2);
    }
    // 12, 13.
    c.stockDepartment = settingNumber("LOC:IDUCH");
    c.lastDepartment = settingNumber("LOC:UCHAST");
    if (c.selection()) {
        win.enable(ui::kSelect);
        // Class editing, and the position buttons of the tooling page.
        for (const char* u : {"?AddClass", "?ChangeClass", "?DeleteClass", "?ClassDown", "?ClassUp",
                              "?ChangePosition", "?AddPosition", "?DeletePosition"})
            win.disable(u);
    }
    // The stock is read at every opening with a department, so that a fresh process does not
    // filter by an empty cache.
    if (c.tooling() && c.stockDepartment != 0) {
        readOwnStock(c);
        showDepartment(c);
    }
    // 14 to 16.
    win.setSelected(ui::kTree, 1);
    wnd::Resizer resizer(win);
    wnd::restorePosition(win, kProcedure);
    for (const char* l : {ui::kPositions, ui::kParams, ui::kMaterials}) {
        for (auto k : {rt::keys::MouseLeft2, rt::keys::ContextMenu, rt::keys::MouseRight, rt::keys::Insert,
                       rt::keys::Delete, rt::keys::CtrlEnter})
            win.alert(l, k);
    }
    book::alertTyping(win, ui::kPositions, book::Typed::Printable);
    book::alertTyping(win, ui::kMaterials, book::Typed::Printable);
    win.alert(ui::kPositions, rt::keys::MouseLeft);
    win.alert(ui::kMaterials, rt::keys::MouseLeft);
    for (auto k : {rt::keys::MouseLeft2, rt::keys::ContextMenu, rt::keys::MouseRight}) win.alert(ui::kGroups, k);
    win.alert(ui::kTree, rt::KeyStroke{rt::Key::Right, rt::Ctrl});
    win.alert(ui::kTree, rt::KeyStroke{rt::Key::Left, rt::Ctrl});
    win.alert(ui::kSearch, rt::keys::Enter);

    bool focusedOnce = false;
    while (auto e = win.accept()) {
        // The cache holds one department for the process: another window may have put its
        // own there meanwhile, and this list would read as empty.
        readOwnStock(c);
        if (e.kind == rt::EventKind::OpenWindow) {
            c.opened = true;
            syncToolbar(c);
            if (c.tooling() && !buildTemplates(c)) break;
            selectNode(c);
            continue;
        }
        if (e.kind == rt::EventKind::Accepted && e.control.empty() && e.number >= rt::vcr::kFirst) {
            toolbarPress(c, e.number);
            continue;
        }
        if (e.is(rt::EventKind::Accepted, ui::kTemplates)) {
            chooseTemplate(c);
            selectNode(c);
            continue;
        }
        if (e.kind == rt::EventKind::GainFocus) {
            // The first focus comes with the opening, which has just filled the lists; later
            // ones show what others changed.
            if (focusedOnce) refresh(c, true);
            focusedOnce = true;
            continue;
        }
        if (e.kind == rt::EventKind::Resize) {
            refresh(c, true);
            continue;
        }
        if (e.kind == rt::EventKind::CloseWindow) break;
        if (listEvent(c, e)) continue;
        if (e.is(rt::EventKind::Accepted, ui::kExit)) {
            c.rq.response = c.selection() ? 2 : 1;
            break;
        }
        if (e.is(rt::EventKind::Accepted, ui::kDepartment)) {
            departmentPopup(c);
            continue;
        }
        if (e.is(rt::EventKind::Accepted, ui::kSelect)) {
            if (writeSelection(c)) break;
            continue;
        }
        if (e.is(rt::EventKind::Accepted, "?ParamBook")) {
            c.rq.request = c.rq.entry;
            refresh(c, false);
            continue;
        }
        // Search: Enter in the field or the button; the check box; the template list.
        if (e.is(rt::EventKind::AlertKey, ui::kSearch) ||
            e.is(rt::EventKind::Accepted, ui::kSearchButton) ||
            e.is(rt::EventKind::Accepted, ui::kShowRestricted) ||
            e.is(rt::EventKind::NewSelection, ui::kTree)) {
            c.search = win.value(ui::kSearch);
            c.showRestricted = win.value(ui::kShowRestricted) == "1";
            selectNode(c);
            continue;
        }
        if (e.control == ui::kSheet || e.control == ui::kInner) {
            refresh(c, false);
            continue;
        }
        if (standingControl(e)) continue;
    }
    // Exit.
    if (c.selection()) {
        putSetting("TEMPL", std::to_string(c.templateId));
        putSetting("STR_TEMPL", c.templateText);
    }
    wnd::savePosition(win, kProcedure);
    c.positions.reset();
    c.materials.reset();
    win.close();
}

}  // namespace
}  // namespace tool

void OSNASTKA()
{
    tool::Catalogue c;
    c.rq = book::Request::enter();
    const std::int32_t priz = glo::PRIZ.exchange(0);
    // Entry 5: a right-mouse key pending from the caller would open a popup at once.
    std::optional<int> mode = tool::modeOf(priz, c);
    if (!mode) {
        SOOB("Неизвестный режим справочника: " + std::to_string(priz));
        c.rq.leave();
        return;
    }
    c.mode = *mode;
    tool::run(c);
    c.rq.leave();
}

// SPRDOST: the user groups (SPRAV kind 9, by name) with their right on the current object,
// and the popup that sets no access, read or write for the selected group, or no access or
// read for every group. The object comes only through the re-target notice (also the first
// one, which the editor posts itself); the rights rows it writes are kind 23.
#include "common/SPRDOST.h"

#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Toolbar.h"
#include "shared/Globals.h"
#include "shared/book/ListKeys.h"
#include "shared/book/Request.h"
#include "shared/book/SideRead.h"
#include "shared/list/PagedList.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Messages.h"
#include "shared/services/Rights.h"
#include "shared/window/Resizer.h"
#include "shared/window/WindowPosition.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kList = "?List";
constexpr const char* kExit = "?Exit";
constexpr const char* kRights = "?Rights";
constexpr const char* kPopup =
    "Нет доступа|-|Чтение|-|Запись|-|Для всех групп{Нет доступа|-|Чтение}";

// The editor's window and its current object.
class Editor {
public:
    void run();

private:
    bool handle(const rt::Event& e);
    void takeObject();
    bool objectExists();
    void rightsPopup();
    void choose(int choice, int shown, std::int32_t group);
    void refill();
    void popupOnce();
    int rightOf(std::int32_t group);

    std::unique_ptr<rt::Window> win_;
    std::unique_ptr<lst::PagedList> list_;
    std::int32_t object_ = 0;
    bool primed_ = false;      // the first object is taken: selections open the popup now
    bool justPopped_ = false;  // a selection's popup ran; its click's own event opens none
    bool focusedOnce_ = false;
};

// Runs one write of the popup; a failure is told with the statement.
bool runWrite(std::string_view sql, const std::vector<rt::Value>& params)
{
    rt::Session& s = rt::Session::current();
    if (s.exec(sql, params)) return true;
    svc::reportSqlFailure(s.error(), sql);
    return false;
}

int Editor::rightOf(std::int32_t group)
{
    // The first rights row the database returns decides (one is expected).
    const rt::Value v = book::sideValue(
        "SELECT KLASS_SPR FROM SPRAV WHERE PRIZ_SPR = 23 AND ID_SPAR = ? AND KOD_SPR = ?"
        " ORDER BY ID_SPR",
        {rt::Value(object_), rt::Value(group)});
    return static_cast<int>(v.toInt());
}

void Editor::run()
{
    book::Procedure p{&db::FINT, &db::SPRAV};
    if (p.ok()) {
        win_ = std::make_unique<rt::Window>("Доступ", rt::Rect{0, 0, 180, 180}, "~SPRDOST");
        rt::Window& w = *win_;
        w.addList(kList, {4, 4, 150, 172}, {{"", 15, false, false, true}, {"Роль", 128, true, true}});
        w.addButton(kExit, {158, 4, 18, 16}, "", "EXIT.ICO");
        w.addButton(kRights, {158, 22, 18, 16}, "", "KEY.ico");
        w.setIcons(kList, {"~EDIT3.ico", "~kniga.ico"});

        lst::ListSpec l;
        l.primary = &db::SPRAV;
        l.order = "SPR:I_PR_SNAME";
        l.filter = "SPR:PRIZ_SPR=9";
        l.project = {"SPR:PRIZ_SPR", "SPR:S_NAME", "SPR:ID_SPR"};
        l.keep = {"SPR:ID_SPR", "SPR:PRIZ_SPR", "SPR:S_NAME"};
        l.tableName = "SPRAV";
        l.build = [this](lst::Entry& e) {
            const std::int32_t group = static_cast<std::int32_t>(e.fields[0].toInt());
            const int right = object_ ? rightOf(group) : 0;
            e.extra = {rt::Value(right)};
            e.row.cells = {std::to_string(right), rt::fitString(e.fields[2].toString(), 30)};
            e.row.icon = right == 1 ? 2 : right == 2 ? 1 : 0;
        };
        list_ = std::make_unique<lst::PagedList>(w, kList, l);
        book::alertKeys(w, kList, {rt::keys::MouseRight, rt::keys::ContextMenu});
        {
            wnd::Resizer resizer(w);
            wnd::restorePosition(w, "SPRDOST");
            w.open();
            while (auto e = w.accept()) {
                if (e.kind == rt::EventKind::CloseWindow) dost::closing();
                handle(e);
            }
            dost::closing();
            wnd::savePosition(w, "SPRDOST");
        }
        list_.reset();
        win_.reset();
    }
    p.rq.response = 2;
}

void Editor::refill()
{
    list_->refreshPage();
    win_->select(kList);
}

bool Editor::objectExists()
{
    if (object_ == 0) return false;
    bool found = false;
    book::sideRead("SELECT ID_SPR FROM SPRAV WHERE ID_SPR = ?", {rt::Value(object_)},
                   [&](rt::Row&) {
                       found = true;
                       return false;
                   });
    return found;
}

void Editor::takeObject()
{
    const dost::Target t = dost::take();
    // A re-target moves the editor only onto an object whose caller's area the user may
    // change; otherwise it stays where it is.
    if (t.object != object_ && DOSTUP(t.area, 2, 0)) object_ = t.object;
    std::string title;
    book::sideRead(
        "SELECT 'Доступ к \"' || COALESCE(S_NAME, L_NAME) || '\"' FROM SPRAV WHERE ID_SPR = ?",
        {rt::Value(object_)}, [&](rt::Row& r) {
            if (!r.cols.empty()) title = r.cols[0].toString();
            return false;
        });
    while (!title.empty() && title.back() == ' ') title.pop_back();
    win_->setTitle(title);
    list_->reset();
    refill();
    primed_ = true;
}

void Editor::choose(int choice, int shown, std::int32_t group)
{
    const std::int32_t obj = object_, grp = group, user = glo::IDSOTR.load();
    switch (choice) {
    case 1:
        runWrite("DELETE FROM SPRAV WHERE PRIZ_SPR = 23 AND ID_SPAR = ? AND KOD_SPR = ?", {obj, grp});
        break;
    case 2:
    case 3: {
        const int level = choice == 2 ? 1 : 2;
        if (shown == level) break;
        if (shown == 0)
            runWrite("INSERT INTO SPRAV (ID_SPAR, PRIZ_SPR, KLASS_SPR, KOD_SPR, USER_ID)"
                " VALUES (?, 23, ?, ?, ?)",
                {obj, rt::Value(level), grp, user});
        else
            runWrite("UPDATE SPRAV SET KLASS_SPR = ? WHERE PRIZ_SPR = 23 AND ID_SPAR = ? AND KOD_SPR = ?",
                {rt::Value(level), obj, grp});
        break;
    }
    case 4:
        runWrite("DELETE FROM SPRAV WHERE PRIZ_SPR = 23 AND ID_SPAR = ?", {obj});
        break;
    case 5: {
        // Delete and insert together: a failed insert must not leave every group without access.
        rt::Transaction tx(2, {&rt::Table::of(db::SPRAV)});
        if (!tx.began()) {
            svc::reportSqlFailure(rt::Table::error(), "SET TRANSACTION");
            break;
        }
        if (runWrite("DELETE FROM SPRAV WHERE PRIZ_SPR = 23 AND ID_SPAR = ?", {obj}) &&
            runWrite("INSERT INTO SPRAV (ID_SPAR, PRIZ_SPR, KLASS_SPR, KOD_SPR, USER_ID)"
                " SELECT ?, 23, 1, ID_SPR, ? FROM SPRAV WHERE PRIZ_SPR = 9",
                {obj, user}) &&
            !tx.commit())
            svc::reportSqlFailure(rt::Table::error(), "COMMIT");
        break;
    }
    default:
        break;
    }
}

void Editor::rightsPopup()
{
    // The selected group as stored now.
    const bool any = list_->makeCurrent();
    const lst::Entry* e = list_->currentEntry();
    const int shown = e && !e->extra.empty() ? static_cast<int>(e->extra[0].toInt()) : 0;
    const std::int32_t group = e ? static_cast<std::int32_t>(e->fields[0].toInt()) : 0;
    const int choice = rt::popup(kPopup);
    // Rights rows for no object, or for an id without a row, would grant nothing to anyone.
    if (choice >= 1 && (choice >= 4 || (any && group != 0)) && objectExists())
        choose(choice, shown, group);
    refill();
}

void Editor::popupOnce()
{
    rightsPopup();
    justPopped_ = true;
}

bool Editor::handle(const rt::Event& e)
{
    using K = rt::EventKind;
    const bool followUp = justPopped_;
    justPopped_ = false;
    if (e.is(K::NewSelection, kList)) {
        list_->handle(e);
        if (primed_) popupOnce();
        return true;
    }
    if (list_->handle(e)) return true;
    switch (e.kind) {
    case K::OpenWindow:
        rt::toolbarListMode(false, false, false, false);
        list_->reset();
        refill();
        win_->post(rt::kRetargetEvent);
        return true;
    case K::Posted:
        if (e.number == rt::kRetargetEvent) takeObject();
        return true;
    case K::GainFocus:
    case K::Resize: {
        // The first focus comes with the opening; later ones show what others changed.
        if (e.kind == K::GainFocus && !focusedOnce_) {
            focusedOnce_ = true;
            return true;
        }
        rt::toolbarListMode(false, false, false, false);
        list_->makeCurrent();
        list_->locate(false);
        // The row selected again counts as a new selection.
        if (primed_) popupOnce();
        return true;
    }
    case K::AlertKey:
        if (e.control == kList && (e.key == rt::keys::MouseRight || e.key == rt::keys::ContextMenu)) {
            if (!followUp) popupOnce();
            return true;
        }
        return false;
    case K::Accepted:
        if (e.control.empty() && e.number >= rt::vcr::kFirst) {
            book::toolbarMove(*list_, e.number);
            return true;
        }
        if (e.control == kList) {
            if (e.key == rt::keys::MouseLeft2 && !followUp) popupOnce();
            return true;
        }
        if (e.control == kRights) {
            rightsPopup();
            return true;
        }
        if (e.control == kExit) {
            dost::closing();
            win_->close();
            return true;
        }
        return false;
    default:
        return false;
    }
}

}  // namespace

void SPRDOST()
{
    {
        Editor editor;
        editor.run();
    }
    glo::GLOBALRESPONSE = 2;
    rt::Session::release();
    dost::ended(rt::currentThread());
}

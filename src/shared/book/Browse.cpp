// The browse steps of the flat reference-book shell: entry, opening, the accept loop with the
// keys, the popup and the record toolbar, select mode and closing. The update call and the
// refill after the form are in BrowseUpdate.cpp.
#include "shared/book/Browse.h"

#include "runtime/db/Table.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Toolbar.h"
#include "shared/Globals.h"
#include "shared/book/ListKeys.h"
#include "shared/services/Rights.h"
#include "shared/window/Resizer.h"
#include "shared/window/WindowPosition.h"

#include <optional>

namespace book {

namespace {

// Runs a reference-book window described by a BrowseSpec: run() opens the tables, builds the
// window and its paged list, and loops over events until the window closes. Keys, popup, toolbar
// and buttons all end in act(), which checks again that the action is possible, so a way in that
// skipped the check does no harm. choose() and closeButton() set the response the caller gets and
// close the window. refresh() reads the rows again around the current one.
constexpr int kRefreshRequest = 1023;

const char* itemText(Action a)
{
    switch (a) {
    case Action::Insert: return "Добавить";
    case Action::Change: return "Изменить";
    case Action::Delete: return "Удалить";
    case Action::Select: return "Выбор";
    }
    return "";
}

}  // namespace

Browse::Browse(BrowseSpec spec) : spec_(std::move(spec)) {}

Browse::~Browse() = default;

// The nested blocks fix the order of the ending: the position is saved while the window exists,
// the resizer goes before the window, closing() runs with the tables still open, and the request
// is left last. closing() also runs when no window was opened.
void Browse::run()
{
    rq_ = Request::enter();
    {
        OpenTables tables(spec_.tables);
        // Without the read right the book does not open: no window, response 2.
        if (start(tables.ok()) && (!spec_.readRight || DOSTUP(spec_.area, 1, 1))) {
            win_ = std::make_unique<rt::Window>(spec_.title, spec_.at, spec_.help);
            if (!spec_.helpFile.empty()) win_->setHelpFile(spec_.helpFile);
            if (spec_.layout) spec_.layout(*win_);
            list_ = makeList(*win_);
            rt::Window& w = *win_;
            alertKeys(w, spec_.listUse, {rt::keys::Insert, rt::keys::CtrlEnter, rt::keys::Delete,
                                         rt::keys::MouseRight, rt::keys::ContextMenu});
            if (spec_.typeAhead && spec_.list.firstOrderText)
                alertTyping(w, spec_.listUse, spec_.typed);
            if (!spec_.selectUse.empty() && !selectMode()) {
                if (spec_.selectHidden) w.hide(spec_.selectUse);
                w.disable(spec_.selectUse);
            }
            {
                std::optional<wnd::Resizer> resizer;
                if (spec_.resizer) resizer.emplace(w);
                else w.setResizable(false);
                if (spec_.positionFile.empty()) wnd::restorePosition(w, spec_.procedure);
                else wnd::restorePosition(w, spec_.positionFile, spec_.procedure);
                w.open();
                syncButtons();
                while (auto e = w.accept()) {
                    // handle() gets only the events for which event() returned false. Either may
                    // close the window, hence the check before the buttons are touched.
                    if (!event(e)) handle(e);
                    if (w.isOpen() && w.model()->isActive()) syncButtons();
                }
                if (spec_.positionFile.empty()) wnd::savePosition(w, spec_.procedure);
                else wnd::savePosition(w, spec_.positionFile, spec_.procedure);
            }
            // The list was made with a reference to the window, so it goes first.
            list_.reset();
            win_.reset();
        }
        closing();
    }
    rq_.leave();
}

std::unique_ptr<lst::PagedList> Browse::makeList(rt::Window& w)
{
    return std::make_unique<lst::PagedList>(w, spec_.listUse, spec_.list);
}

void Browse::firstFill()
{
    // Select mode opens at the caller's row (by its order value); browsing at the top.
    if (selectMode()) {
        list_->locate(true);
    } else {
        list_->reset();
        list_->refreshPage();
    }
    win_->select(spec_.listUse);
}

void Browse::syncButtons()
{
    const bool rows = !list_->empty() && spec_.form;
    if (!spec_.changeUse.empty()) win_->enable(spec_.changeUse, rows);
    if (!spec_.deleteUse.empty()) win_->enable(spec_.deleteUse, rows);
    const bool select = !spec_.selectUse.empty() && selectMode();
    // A disabled insert control also turns off the toolbar's Insert; without such a control the
    // form alone decides.
    const bool insert =
        spec_.form && (spec_.insertUse.empty() || win_->enabled(spec_.insertUse));
    rt::ToolbarState now = rt::toolbar();
    // This runs again after events, so the toolbar is set only when something differs from what it
    // shows.
    bool same = now.mode == rt::ToolbarState::Mode::List &&
                now.button(rt::vcr::Insert).enabled == insert &&
                now.button(rt::vcr::Change).enabled == rows &&
                now.button(rt::vcr::Delete).enabled == rows &&
                now.button(rt::vcr::Select).enabled == select &&
                now.button(rt::vcr::Help).enabled == spec_.toolbarHelp;
    if (same) return;
    rt::toolbarListMode(insert, rows, rows, select);
    if (!spec_.toolbarHelp) rt::toolbarEnable(rt::vcr::Help, false);
}

void Browse::act(Action a)
{
    if (!spec_.form && a != Action::Select) return;
    switch (a) {
    // The numbers are the request codes: 1 insert, 2 change, 3 delete. Only insert makes sense in
    // an empty list.
    case Action::Insert: updateCall(1); break;
    case Action::Change:
        if (!list_->empty()) updateCall(2);
        break;
    case Action::Delete:
        if (!list_->empty()) updateCall(3);
        break;
    case Action::Select:
        if (selectMode()) choose();
        break;
    }
}

void Browse::showPopup()
{
    if (spec_.popup.empty()) return;
    const bool rows = !list_->empty();
    std::string text;
    for (std::size_t i = 0; i < spec_.popup.size(); ++i) {
        Action a = spec_.popup[i];
        // Select is set apart by a separator, and "~" greys an item. Insert, Change, Delete and
        // Select over an empty list outside select mode give
        // "Добавить|~Изменить|~Удалить|-|~Выбор".
        if (i) text += a == Action::Select ? "|-|" : "|";
        bool on = true;
        if (a == Action::Change || a == Action::Delete) on = rows;
        if (a == Action::Select) on = selectMode() && (rows || !spec_.selectNeedsRows);
        if (!on) text += "~";
        text += itemText(a);
    }
    // The answer is read as a place among the actions counted from 1, without the separator;
    // anything outside that range does nothing.
    int chosen = rt::popup(text);
    if (chosen >= 1 && chosen <= static_cast<int>(spec_.popup.size()))
        act(spec_.popup[static_cast<std::size_t>(chosen - 1)]);
}

bool Browse::handle(const rt::Event& e)
{
    using K = rt::EventKind;
    if (list_->handle(e)) return true;
    const std::string& c = e.control;
    switch (e.kind) {
    case K::OpenWindow:
        firstFill();
        return true;
    case K::GainFocus:
        // The first focus comes with the opening; later ones show what others changed.
        if (focusedOnce_) refresh();
        focusedOnce_ = true;
        return true;
    case K::Resize:
        refresh();
        return true;
    case K::Posted:
        if (e.number == kRefreshRequest) refresh();
        return true;
    case K::AlertKey:
        if (c != spec_.listUse) return false;
        if (e.key == rt::keys::Insert) act(Action::Insert);
        else if (e.key == rt::keys::CtrlEnter) act(Action::Change);
        else if (e.key == rt::keys::Delete) act(Action::Delete);
        else if (e.key == rt::keys::MouseRight || e.key == rt::keys::ContextMenu) showPopup();
        else if (e.key.key == rt::Key::Char) list_->stepLocate(e.key.ch);
        return true;
    case K::Accepted:
        // An event with no control and a number from kFirst up is a toolbar button. Those without
        // an action of their own are passed on as moves in the list.
        if (c.empty() && e.number >= rt::vcr::kFirst) {
            switch (e.number) {
            case rt::vcr::Insert: act(Action::Insert); break;
            case rt::vcr::Change: act(Action::Change); break;
            case rt::vcr::Delete: act(Action::Delete); break;
            case rt::vcr::Select:
                if (!spec_.selectUse.empty()) act(Action::Select);
                break;
            default: toolbarMove(*list_, e.number); break;
            }
            return true;
        }
        if (c == spec_.listUse) {
            // Enter chooses in select mode; a double click chooses there, else changes.
            const bool picks = selectMode() && !spec_.selectUse.empty();
            if (e.key == rt::keys::MouseLeft2) act(picks ? Action::Select : Action::Change);
            else if (picks) act(Action::Select);
            return true;
        }
        // Controls the spec does not name are empty strings, so without the emptiness checks an
        // event with no control would match one of them.
        if (!c.empty() && c == spec_.insertUse) act(Action::Insert);
        else if (!c.empty() && c == spec_.changeUse) act(Action::Change);
        else if (!c.empty() && c == spec_.deleteUse) act(Action::Delete);
        else if (!c.empty() && c == spec_.selectUse) act(Action::Select);
        else if (!c.empty() && c == spec_.closeUse) closeButton();
        else return false;
        return true;
    default:
        return false;
    }
}

// Choosing from an empty list still answers 1, but with the primary record cleared, so the caller
// does not take an old buffer for a choice.
void Browse::choose()
{
    list_->makeCurrent();
    if (list_->empty()) rt::Table::of(*spec_.primary).rec().clear();
    rq_.response = 1;
    win_->close();
}

// Leaving select mode this way answers 2, cancelled; when browsing, closing is the normal end and
// answers 1.
void Browse::closeButton()
{
    list_->makeCurrent();
    rq_.response = selectMode() ? 2 : 1;
    win_->close();
}

// The row is made current while the view is still open, so that locate() has a place to return to
// when it reads the rows again.
void Browse::refresh()
{
    list_->makeCurrent();
    list_->closeView();
    list_->locate(spec_.focusLocateOnValue);
}

}  // namespace book

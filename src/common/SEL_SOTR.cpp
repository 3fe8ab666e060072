// SEL_SOTR on the page-loaded list: SOTR by surname, first name, patronymic and id, joined
// outer to the subdivision's SPRAV row (ASPRAV), so that an employee without one is listed
// while no place is asked. The search box narrows on the surname; typing jumps by its letter.
#include "common/SEL_SOTR.h"

#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Toolbar.h"
#include "runtime/ui/Window.h"
#include "shared/book/ListKeys.h"
#include "shared/book/Request.h"
#include "shared/list/PagedList.h"
#include "shared/list/PickerList.h"
#include "shared/records/SOTR.h"
#include "shared/records/SPRAV.h"
#include "shared/window/WindowPosition.h"

#include <string>

namespace {

// Runs a window with a paged list of SOTR rows and returns the ID_SOTR of the chosen one, or 0.
// condition() builds the list's filter at the start and again on each Enter in the search box,
// while the order string stays the same. A double click and the Select button both go through
// choose(), which stores the id, sets the response to 1 and closes the window. The id is returned
// only when the response is 1.
constexpr const char* kOrder = "+SOT:FAMILY,+SOT:NAME,+SOT:OTCH,+SOT:ID_SOTR";

// The three-part condition, every value bound.
rt::SqlCondition condition(int place, int digit, const std::string& search)
{
    // This part always applies; the other two are added on demand, and their values must be pushed
    // in the order of the question marks.
    std::string sql = "A.DAT_UV IS NULL";
    std::vector<rt::Value> params;
    if (place != 0) {
        // Compares one character of L_NAME: place 3 with digit 7 keeps rows whose third character
        // is "7". For an employee without a subdivision row L_NAME is null, the comparison is not
        // true and the row drops out.
        sql += " AND SUBSTRING(ASP.L_NAME FROM CAST(? AS INTEGER) FOR 1) = CAST(? AS VARCHAR(3))";
        params.emplace_back(place);
        params.emplace_back(std::to_string(digit));
    }
    if (!search.empty()) {
        // In Firebird CONTAINING ignores case and matches anywhere in the surname, not only at its
        // start.
        sql += " AND A.FAMILY CONTAINING ?";
        params.emplace_back(search);
    }
    return rt::SqlCondition(std::move(sql), std::move(params));
}

// "Иванов И. П."
std::string shown(const rt::Record& r)
{
    // An empty first name or patronymic still leaves its dot.
    std::string s = r.clip("FAMILY") + " " + rt::utf8::left(r.clip("NAME"), 1) + ". " +
                    rt::utf8::left(r.clip("OTCH"), 1) + ".";
    return rt::utf8::left(s, 40);
}

std::string cutBlanks(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

std::int32_t SEL_SOTR(std::int32_t /*id*/, std::uint8_t place, std::uint8_t digit,
                      std::string_view title)
{
    book::Procedure proc{&db::SOTR, &db::ASPRAV};
    if (!proc.ok()) return 0;
    // Kept for the Close button: with any entry value other than 4, closing also returns the
    // current row.
    const bool asked = proc.rq.entry == 4;
    std::int32_t result = 0;

    rt::Window win(" Список" + std::string(title), {0, 0, 200, 220}, "~SEL_SOTR");
    win.addButton("?Select", {4, 3, 20, 16}, "", "OK.ICO");
    win.addButton("?Close", {26, 3, 20, 16}, "", "CANCEL.ICO");
    win.addEntry("?Search", {50, 5, 90, 12}, "@s20");
    win.addList("?List", {4, 22, 192, 194}, {{"", 160}});
    win.alert("?Search", rt::keys::Enter);
    book::alertKeys(win, "?List", {rt::keys::MouseLeft2});
    book::alertTyping(win, "?List", book::Typed::Printable);

    lst::ListSpec spec;
    spec.primary = &db::SOTR;
    spec.order = kOrder;
    spec.joins = {{&db::ASPRAV, "PrimaryKey", {"SOT:ID_SLUG"}}};
    spec.project = {"SOT:ID_SOTR", "SOT:FAMILY", "SOT:NAME", "SOT:OTCH", "SOT:ID_SLUG",
                    "ASP:ID_SPR", "ASP:L_NAME"};
    spec.keep = {"SOT:ID_SOTR", "SOT:FAMILY", "SOT:NAME", "SOT:OTCH", "SOT:ID_SLUG"};
    spec.condition = condition(place, digit, "");
    spec.tableName = "SOTR";
    spec.build = [](lst::Entry& e) { e.row.cells = {shown(rt::Table::of(db::SOTR).rec())}; };
    // The sort fields after the surname are given in the order of kOrder, with empty text and id 0
    // as their values.
    lst::locateOnText(spec, "SOT:FAMILY",
                      {{"SOT:NAME", std::string()}, {"SOT:OTCH", std::string()},
                       {"SOT:ID_SOTR", 0}});
    lst::PagedList list(win, "?List", spec);

    auto choose = [&] {
        // The id is read from the SOTR record buffer, so the list's current row has to be brought
        // there first.
        list.makeCurrent();
        const std::int64_t id = rt::Table::of(db::SOTR).rec().toInt("SOT:ID_SOTR");
        // With nothing to choose the window stays open and the response is left alone.
        if (list.empty() || id == 0) return;
        result = static_cast<std::int32_t>(id);
        proc.rq.response = 1;
        win.close();
    };

    win.open();
    wnd::restorePosition(win, "SEL_SOTR");
    rt::toolbarListMode(false, false, false, false);
    while (auto e = win.accept()) {
        using K = rt::EventKind;
        // The shared picker handling sees each event first; what it takes never reaches the
        // branches below.
        if (lst::handlePicker(list, win, e)) continue;
        if (e.is(K::AlertKey, "?Search") && e.key == rt::keys::Enter) {
            // A search of blanks only is cut to empty text and so drops the surname filter; place
            // and digit stay in force.
            list.setQuery(kOrder, condition(place, digit, cutBlanks(win.value("?Search"))));
            list.refreshPage();
            win.select("?List");
        } else if (e.is(K::AlertKey, "?List") && e.key == rt::keys::MouseLeft2) {
            choose();
        } else if (e.is(K::Accepted, "?Select")) {
            choose();
        } else if (e.is(K::Accepted, "?Close")) {
            list.makeCurrent();
            // Closing counts as a choice here unless entry was 4, and an empty list leaves the
            // result at 0.
            if (!asked && !list.empty()) {
                result = static_cast<std::int32_t>(
                    rt::Table::of(db::SOTR).rec().toInt("SOT:ID_SOTR"));
                proc.rq.response = 1;
            }
            win.close();
        } else if (e.is(K::Accepted) && e.control.empty()) {
            // An accepted event without a control name is treated as a toolbar command, its number
            // telling which move to make.
            book::toolbarMove(list, e.number);
        }
    }
    wnd::savePosition(win, "SEL_SOTR");
    // Covers the ways out that set no response, so that they return 0.
    if (proc.rq.response != 1) result = 0;
    return result;
}

// TCE on the page-loaded list: the item master by item id and revision, rows of type
// "tlm_CFI" never shown, the search bound into a CONTAINING over designation, name and
// translation; the detail fields follow the highlighted row.
#include "common/TCE.h"

#include "runtime/core/Picture.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Toolbar.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "shared/book/ListKeys.h"
#include "shared/book/Request.h"
#include "shared/list/PagedList.h"
#include "shared/list/PickerList.h"
#include "shared/records/TCE.h"
#include "shared/services/Lookups.h"
#include "shared/window/Resizer.h"
#include "shared/window/WindowPosition.h"

#include <cstdlib>

namespace {

constexpr const char* kOrder = "TCE:K_ITEM";
constexpr std::string_view kDate = "@D06.";

// Made on the first call and kept for the life of the program, so the last search is still there
// when the window is opened again. The 50 matches the entry's @s50, the cut in TCE() and the CAST
// in condition().
glo::SharedText& searchText()
{
    static glo::SharedText text(50);
    return text;
}

// Applied to the stored search before it becomes a condition, so that a text of only spaces counts
// as no search.
std::string cutBlanks(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

rt::SqlCondition condition(const std::string& search)
{
    // IS DISTINCT FROM also keeps the rows whose ITEM_TYPE is NULL; a plain <> would drop them.
    std::string sql = "A.ITEM_TYPE IS DISTINCT FROM ?";
    std::vector<rt::Value> params{rt::Value("tlm_CFI")};
    if (!search.empty()) {
        // The text is typed as itself: taken as the 32-character designation it would not fit.
        sql += " AND (A.OBO CONTAINING CAST(? AS VARCHAR(50)) OR A.NAME CONTAINING ?"
               " OR A.PEREV CONTAINING ?)";
        // One copy for each of the three CONTAINING tests. A search for "ABC" binds "tlm_CFI",
        // "ABC", "ABC", "ABC"; an empty one binds only "tlm_CFI".
        params.insert(params.end(), 3, rt::Value(search));
    }
    return rt::SqlCondition(std::move(sql), std::move(params));
}

// `e` only tells whether there is a row; the values come from the TCE record, which must therefore
// hold the highlighted row at the call. Null blanks every detail field, so nothing of the previous
// row stays on view.
void showDetails(rt::Window& win, const lst::Entry* e)
{
    const rt::Record& r = rt::Table::of(db::TCE).rec();
    const bool row = e != nullptr;
    win.setValue("?PEREV", row ? rt::utf8::left(r.clip("PEREV"), 150) : "");
    win.setValue("?POST", row ? r.clip("POST") : "");
    win.setValue("?PRIM", row ? rt::utf8::left(r.clip("PRIM"), 150) : "");
    win.setValue("?STAT", row ? r.clip("STAT") : "");
    // A date of 0 or less is shown as blank and is not passed to the date picture.
    win.setValue("?DATEVYP", row && r.toInt("DATEVYP") > 0
                                 ? rt::pic::format(static_cast<double>(r.toInt("DATEVYP")), kDate)
                                 : "");
    win.setValue("?ITEM_ID", row ? r.clip("ITEM_ID") : "");
    win.setValue("?ITEM_TYPE", row ? r.clip("ITEM_TYPE") : "");
}

}  // namespace

std::string tceSearchText() { return searchText().get(); }

void TCE(std::string_view search)
{
    book::Procedure proc{&db::TCE};
    if (!proc.ok()) return;
    // An empty argument keeps the search of the last time; another one replaces it, cut to 50
    // characters.
    if (!search.empty()) searchText().set(rt::utf8::left(search, 50));
    // Only with entry 4 can a row be chosen. Otherwise the window is for looking: the button is
    // disabled, and choose() returns at once for a double click or the toolbar.
    const bool asked = proc.rq.entry == 4;

    // strtol gives 0 for an empty or non-numeric parameter, and the title then ends without a
    // date.
    const long loaded = std::strtol(GET_PARAM("DATE_TCE").c_str(), nullptr, 10);
    rt::Window win(" Номенклатура ТсЕ на " +
                       (loaded > 0 ? rt::pic::format(static_cast<double>(loaded), kDate) : ""),
                   {0, 0, 420, 260}, "~TCE");
    win.addPrompt("?Search:Prompt", {4, 6, 30, 10}, "Поиск:");
    win.addEntry("?Search", {36, 4, 200, 12}, "@s50");
    win.addButton("?Clear", {240, 3, 70, 14}, "Очистить фильтр", "");
    win.addButton("?Select", {314, 3, 70, 14}, "Выбор позиции", "OK.ICO");
    win.addList("?List", {4, 20, 412, 150},
                {{"Обозначение", 80, true, true}, {"Рев.ТС", 30, true, true},
                 {"Рев.пост.", 36, true, true}, {"Наименование", 144, true, true},
                 {"Применяемость", 110, true, true}});
    struct Detail { const char* use; const char* caption; int x, y, w; };
    const Detail details[] = {
        {"?PEREV", "Перевод:", 4, 176, 270},     {"?POST", "Поставщик:", 4, 190, 270},
        {"?PRIM", "Применяемость:", 4, 204, 270}, {"?STAT", "Статус:", 290, 176, 126},
        {"?DATEVYP", "Дата выпуска:", 290, 190, 126}, {"?ITEM_ID", "Tc ID:", 290, 204, 126},
        {"?ITEM_TYPE", "Тип:", 290, 218, 126},
    };
    for (const Detail& d : details) {
        win.addPrompt(std::string(d.use) + ":Prompt", {d.x, d.y, 62, 10}, d.caption);
        // The caption takes 62 units and the value starts 64 to the right of it. For ?STAT, at x
        // 290 with width 126, the value stands at 354 and is 62 wide.
        win.addText(d.use, {d.x + 64, d.y, d.w - 64, 10});
    }
    win.alert("?Search", rt::keys::Enter);
    book::alertKeys(win, "?List", {rt::keys::MouseLeft2});
    book::alertTyping(win, "?List", book::Typed::Printable);
    if (!asked) win.disable("?Select");
    win.setValue("?Search", searchText().get());

    lst::ListSpec spec;
    spec.primary = &db::TCE;
    spec.order = kOrder;
    spec.condition = condition(cutBlanks(searchText().get()));
    // Besides the list's columns this must name the fields showDetails() reads, such as PEREV,
    // POST and STAT.
    spec.keep = {"TCE:ID_TCE", "TCE:OBO", "TCE:ITEM_REV", "TCE:NAME", "TCE:PEREV",
                 "TCE:POST", "TCE:PRIM", "TCE:STAT", "TCE:DATEVYP", "TCE:ITEM_ID",
                 "TCE:ITEM_TYPE", "TCE:SUPP_REV"};
    spec.tableName = "TCE";
    spec.build = [](lst::Entry& e) {
        // Found once, and each cell made once: this runs for every row a page reads.
        static thread_local const rt::Record& r = rt::Table::of(db::TCE).rec();
        // The field numbers are the same on every thread, so a plain static serves them, while the
        // record reference above is held per thread.
        static const int obo = db::TCE.fieldIndex("OBO"), rev = db::TCE.fieldIndex("ITEM_REV"),
                         supp = db::TCE.fieldIndex("SUPP_REV"), name = db::TCE.fieldIndex("NAME"),
                         prim = db::TCE.fieldIndex("PRIM");
        // The cells are added in the order of the window's columns: designation, two revisions,
        // name, use. A new column needs its cell at the same place.
        std::vector<std::string>& cells = e.row.cells;
        cells.reserve(5);
        cells.push_back(r.value(obo).str());
        cells.push_back(r.value(rev).str());
        cells.push_back(r.value(supp).str());
        cells.push_back(rt::utf8::left(r.value(name).str(), 255));
        cells.push_back(rt::utf8::left(r.value(prim).str(), 255));
    };
    // The window is captured by reference, which holds because it is declared before the list and
    // so outlives it.
    spec.onCurrent = [&win](const lst::Entry* e) { showDetails(win, e); };
    lst::locateOnText(spec, "TCE:ITEM_ID", {{"TCE:ITEM_REV", std::string()}, {"TCE:ID_TCE", 0}});
    lst::PagedList list(win, "?List", spec);

    // A new search keeps the row: the list stands on it, or on the next one that passes.
    auto research = [&](const std::string& text) {
        // The text is stored first and read back for the condition, so the list filters by the
        // text as it was stored.
        searchText().set(text);
        // Has to run before setQuery(): it puts the highlighted row into the record, and locate()
        // then starts from that row under the new condition.
        list.makeCurrent();
        list.setQuery(kOrder, condition(cutBlanks(searchText().get())));
        list.locate(false);
        win.select("?List");
    };
    auto choose = [&] {
        // The procedure returns no value: the chosen row is left current in the TCE record, and
        // response 1 tells the caller that it was chosen.
        if (!asked || list.empty() || !list.makeCurrent()) return;
        proc.rq.response = 1;
        win.close();
    };

    wnd::Resizer resizer(win);
    win.open();
    wnd::restorePosition(win, "TCE");
    rt::toolbarListMode(false, false, false, asked);
    while (auto e = win.accept()) {
        using K = rt::EventKind;
        if (lst::handlePicker(list, win, e)) continue;
        if (e.is(K::AlertKey, "?Search") && e.key == rt::keys::Enter) {
            // Enter arrives as an alerted key, so the text is taken from the entry itself.
            research(win.value("?Search"));
        } else if (e.is(K::Accepted, "?Clear")) {
            win.setValue("?Search", "");
            // With an empty text only the item type test is left in the condition.
            research("");
        } else if (e.is(K::AlertKey, "?List") && e.key == rt::keys::MouseLeft2) {
            choose();
        } else if (e.is(K::Accepted, "?Select")) {
            choose();
        } else if (e.is(K::Accepted) && e.control.empty()) {
            // The toolbar's Select does the same as a double click; the other toolbar numbers move
            // in the list.
            if (e.number == rt::vcr::Select) choose();
            else book::toolbarMove(list, e.number);
        }
    }
    wnd::savePosition(win, "TCE");
}

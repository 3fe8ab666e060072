// The library pickers' browse: book::Browse in select mode without rights or a form.
#include "shared/pickers/LibraryPicker.h"

#include "runtime/db/Table.h"
#include "shared/Globals.h"
#include "shared/book/Browse.h"

namespace pick {

// Saves the table's record buffer, builds a BrowseSpec from the picker's description, runs the
// browse and puts the buffer back unless GLOBALRESPONSE is 1. The list cells are read from that
// same per-table record, so browsing disturbs what the caller had in it.
void run(const LibraryPicker& p)
{
    rt::Table& t = rt::Table::of(*p.table);
    // Must be copied before the browse starts, since the rows it shows pass through this record.
    const std::vector<rt::Value> before = t.rec().values();
    glo::GLOBALREQUEST = 4;  // a picker only picks

    book::BrowseSpec s;
    s.procedure = p.procedure;
    s.title = p.title;
    s.help = "~" + p.procedure;
    s.at = {0, 0, 300, 200};
    s.readRight = false;
    s.tables = {p.table};
    s.primary = p.table;
    lst::ListSpec& l = s.list;
    l.primary = p.table;
    l.order = p.order;
    l.condition = rt::SqlCondition(p.condition);
    l.tableName = std::string(p.table->name);
    const std::vector<std::string> fields = p.fields;
    l.build = [table = p.table, fields](lst::Entry& e) {
        const rt::Record& r = rt::Table::of(*table).rec();
        e.row.cells.clear();
        for (const auto& f : fields) e.row.cells.push_back(r.clip(f));
    };
    const std::vector<std::string> headers = p.columns;
    s.layout = [headers](rt::Window& w) {
        std::vector<rt::Column> cols;
        // Integer division shares 280 among the headers, so two get 140 each; with no headers the
        // loop body, and so the division, is not reached.
        for (const auto& h : headers) cols.push_back({h, 280 / static_cast<int>(headers.size()), true, true});
        w.addList("?List", {4, 4, 292, 170}, cols);
        w.addButton("?Select", {190, 180, 50, 16}, "Выбор", "select");
        w.addButton("?Close", {246, 180, 50, 16}, "Закрыть", "exit");
    };
    s.insertUse = s.changeUse = s.deleteUse = "";
    s.popup = {book::Action::Select};
    s.selectNeedsRows = true;
    book::Browse(std::move(s)).run();
    if (glo::GLOBALRESPONSE != 1) t.rec().setValues(before);
}

}  // namespace pick

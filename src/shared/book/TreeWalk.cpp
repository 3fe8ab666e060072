// The toolbar walk of a tree window: searches by depth, and the next and previous entry; the
// read test before a tree book's build.
#include "shared/book/TreeWalk.h"

#include "runtime/db/Table.h"
#include "runtime/ui/Toolbar.h"
#include "shared/records/SPRAV.h"
#include "shared/window/StandardWarnings.h"

namespace book {

namespace {

// The branches above `row` opened, so that it shows.
void reveal(TreeEntries& t, int row)
{
    // Goes upward and opens the nearest row of each smaller depth. With depths 1, 2, 3, 3 and row
    // 4, row 3 is passed over, row 2 is opened and lowers need to 2, then row 1 is opened and ends
    // the loop.
    int need = t.depth(row);
    for (int r = row - 1; r >= 1 && need > 1; --r)
        if (t.depth(r) < need) {
            t.open(r);
            need = t.depth(r);
        }
}

void search(TreeEntries& t, int target, bool forward)
{
    // Counted once before branches are opened, so open() must leave the number and numbering of
    // the entries unchanged.
    const int n = t.entries();
    const int step = forward ? 1 : -1;
    for (int r = t.current() + step; r >= 1 && r <= n; r += step) {
        const int d = t.depth(r);
        if (d == target) {
            reveal(t, r);
            t.select(r);
            return;
        }
        if (d < target) t.open(r);
    }
}

}  // namespace

void walkTree(TreeEntries& t, int button)
{
    const int r = t.current();
    if (r < 1 || r > t.entries()) return;
    const int d = t.depth(r);
    switch (button) {
    case rt::vcr::Last:
        if (d > 1) search(t, d - 1, true);
        break;
    case rt::vcr::First:
        if (d > 1) search(t, d - 1, false);
        break;
    case rt::vcr::PageDown: search(t, d, true); break;
    case rt::vcr::PageUp: search(t, d, false); break;
    case rt::vcr::Next:
        // Opened first, so that a child directly below is showing when it is selected.
        t.open(r);
        if (r < t.entries()) t.select(r + 1);
        break;
    case rt::vcr::Prior:
        if (r > 1) {
            t.open(r - 1);
            // The entry above may be the last one deep inside a closed branch, so its parents are
            // opened before it is selected.
            reveal(t, r - 1);
            t.select(r - 1);
        }
        break;
    default: break;
    }
}

bool sprReadCheck(std::string_view table)
{
    rt::Table& t = rt::Table::of(db::SPRAV);
    // The test clears and refills SPRAV's buffer, so a row held there before is lost.
    t.rec().clear();
    // Running out of rows at the first read passes the test, so an empty table is no error.
    if (t.set(*db::SPRAV.key("I_PR_SNAME")) && (t.next() || t.status().code == rt::kNotAvailable))
        return true;
    wnd::standardWarning(35, t.status(), {table});
    return false;
}

}  // namespace book

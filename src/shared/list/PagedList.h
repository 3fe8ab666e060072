// The page-loaded list: a list control that holds one page of rows read from a view by filter
// and order, keeps the current row by its position in the view, scrolls by reading single
// rows or pages beyond the page's ends, and re-reads the page around the current row. Every
// browse of the system (the reference books, the stock window's lists) is one of these with
// its own settings (ListSpec).
//
// @code
//   lst::PagedList list(win, "?List", spec);      // spec: view, order, filter, row building
//   list.reset();                                  // view opened, positioned at its start
//   list.refreshPage();                            // the first page, highlight on row 1
//   while (auto e = win.accept()) {
//       if (list.handle(e)) continue;              // scroll events, drag, new selection
//       ...
//   }
// @endcode
#pragma once

#include "runtime/db/TableDef.h"
#include "runtime/db/Value.h"
#include "runtime/ui/Event.h"
#include "runtime/ui/Window.h"
#include "runtime/view/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lst {

// One row of the page: what the list shows, the buffer fields it restores, its position.
struct Entry {
    rt::ListRow row;
    std::vector<rt::Value> fields;  // values of ListSpec::keep, in that order
    std::vector<rt::Value> extra;   // what the build keeps of the row besides, unseen
    std::string position;           // the view's position of the row (at most 1024 bytes)
    int mark = 0;                   // set by setMark (the aircraft picker's marks)
};

// How a page refresh chooses the row it starts from.
enum class Refresh {
    KeepRow,     // the page's first row, highlighting the current row again
    KeepRecord,  // the view's current record (a locate's probe) as the page's first row
    LastPage,    // the last page of the view, read backwards from its end
};

struct ListSpec {
    const rt::TableDef* primary = nullptr;
    std::string order;                     // a key of the primary table or an order text
    std::string filter;                    // a runtime expression on the records' fields
    // An SQL condition from the code in place of `filter` (its values bound, such as a
    // search text).
    std::optional<rt::SqlCondition> condition;
    std::vector<std::string_view> project;  // the fields the view reads; empty: all
    // A table joined to the view before `project` (a look-up read with the page, such as a
    // unit's name): the joined table, its key and the primary's fields that reach it.
    struct Join {
        const rt::TableDef* def = nullptr;
        std::string_view key;
        std::vector<std::string_view> link;
    };
    std::vector<Join> joins;
    // Fields of the primary buffer copied into each entry and back into the buffer when the
    // entry becomes current.
    std::vector<std::string_view> keep;
    // Builds the shown cells of a row while the view's records hold it (entry.fields is
    // already filled).
    std::function<void(Entry&)> build;
    // The table named in the read-error warning ("SPRAV").
    std::string tableName;
    // The view's own fetch size; 0: none, reads then fetch the rows the page still needs.
    int fetchSize = 0;
    // Locate on value: these primary fields are read as null for the probe, so that the list
    // stands on the first row at or after the other order values (the name, not the id).
    std::vector<std::string_view> valueOnly;
    // The step locator (a typed character): the text of an entry's first order field, and
    // what to put into the buffer to locate at the character. Unset: typing does nothing.
    std::function<std::string(const Entry&)> firstOrderText;
    std::function<void(char32_t)> setLocateValue;
    bool caseless = false;                 // the step locator compares without case
    // The step locator keeps a current row that begins with the character and moves one
    // down only when the next row does; unset, a matching current row moves it one down.
    bool stepKeeps = false;
    // The list is hidden (its tab is not shown): reads are deferred until it is visible.
    std::function<bool()> visible;
    // The row test: asked while the view's records hold a row read; false passes the row
    // over and reads on (a list that shows only the rows another source knows). Unset: all.
    std::function<bool()> accept;
    // Shapes a row as it goes into the control: what changes without a read (marks).
    std::function<void(const Entry&, rt::ListRow&)> decorate;
    // The highlighted entry changed; nullptr when the page is empty.
    std::function<void(const Entry*)> onCurrent;
    // The thumb follows the page (0, 50, 100); off: it stays at the top, as some pickers have it.
    bool positionThumb = true;
    // How a view that will not take its order and filter or will not open is told; unset:
    // warning 36. The list goes on with what the view gives.
    std::function<void(const rt::Error&)> openFailed;
};

// The step locator's piece most lists use: the text of a kept field of an entry (a typed
// character's text is rt::utf8::encode).
std::function<std::string(const Entry&)> keptText(const ListSpec& spec, std::string_view field);

class PagedList {
public:
    PagedList(rt::Window& win, std::string use, ListSpec spec);
    // A book may hand the shell a list class of its own (book::Browse::makeList).
    virtual ~PagedList();
    PagedList(const PagedList&) = delete;
    PagedList& operator=(const PagedList&) = delete;

    const std::string& use() const { return use_; }
    rt::View& view() { return *view_; }

    // ---- the view ----
    // Closes the view, sets the order and the filter and opens it at its start. A filter or
    // open that fails shows warning 36 (or ListSpec::openFailed); the list goes on with what
    // the view gives.
    void reset();
    // Another order and filter, then reset(); the page stays until it is read again.
    void setQuery(std::string order, std::string filter);
    void setQuery(std::string order, rt::SqlCondition condition);
    // Another order and condition for the next reset or locate, the view left as it is: a
    // list located at once for new values opens its view once.
    void setCondition(std::string order, rt::SqlCondition condition);
    // The view closed while a form runs, and opened again afterwards (the page is kept).
    void closeView();
    void reopenView();

    // ---- reading ----
    // Reads up to `rows` rows beyond the page's end in that direction (from the view's
    // position when the page is empty); the far rows drop out when the page is full. Answers
    // the rows read. A read error other than the end shows warning 35 naming the table,
    // posts the close-window event and sets failed().
    int fill(int rows, bool forward);
    // Reads the page again from its first row (or by `mode`) and highlights the same row,
    // or the last row when that one has gone. Without rows the primary buffer is cleared.
    void refreshPage(Refresh mode = Refresh::KeepRow);
    // Reads the page around the key value now in the primary buffer: from the first row at
    // or after it, or the last page when there is none. `onValue` reads the ListSpec's
    // valueOnly fields as null for the probe.
    void locate(bool onValue = false);
    // The step locator: a typed character moves to the next row that begins with it.
    void stepLocate(char32_t c);
    // The window's refresh of this list: the first run reads the first page (or locates on
    // the buffer's key value for a select request); later runs locate around the current
    // row only when `force` is set (the window regained the focus, the refresh request) or
    // a read was deferred while the list was hidden; otherwise the current row's fields are
    // put back into the buffer.
    void refreshIfNeeded(bool force, bool selectRequest = false);

    // ---- scrolling (each sets the thumb, selects the current row, restores its record) ----
    void scrollOne(bool down);
    void scrollPage(bool down);
    void scrollEnd(bool bottom);
    void scrollDrag(int position);  // only the ends act: <= 1 the top, 100 the bottom

    // Handles the list's scroll, drag and new-selection events; false for any other event.
    bool handle(const rt::Event& e);

    // ---- the current row ----
    // Row sync: the highlighted row read again from the database through the view by its
    // position, watched, so that a following write notices another station's change.
    // False when the page is empty or the row has gone (the buffer then holds the entry).
    bool makeCurrent();
    // Takes the current entry out of the page (after its row was deleted).
    void removeCurrent();
    // Copies the entry's kept fields into the primary buffer.
    void restore(const Entry& e);
    // The page into the control again (after ListSpec::decorate would shape it otherwise).
    void show();
    // The mark of a loaded row (1-based), shown through ListSpec::decorate; a row read again
    // comes back unmarked.
    void setMark(int row, int mark);

    bool empty() const { return entries_.empty(); }
    int count() const { return static_cast<int>(entries_.size()); }
    int current() const { return current_; }  // 1-based; 0 when the page is empty
    const Entry* currentEntry() const;
    const std::vector<Entry>& entries() const { return entries_; }
    int thumb() const { return thumb_; }
    int pageRows() const;          // the rows the list control shows
    bool failed() const { return failed_; }
    bool deferred() const { return deferred_; }

private:
    bool isVisible() const;
    bool readOne(bool forward, bool& end, int wanted = 1);
    int batchFor(int wanted) const;
    Entry makeEntry();              // the row the view's records hold now
    void addEntries(std::vector<Entry> fresh, bool forward);  // rows read, in reading order
    void setThumbAfter(bool down, bool hitEnd);
    void select(int row);           // the highlight, and the row's record restored
    void clearCurrent();            // no rows: no highlight, the primary buffer cleared
    void failedOpen(const rt::Error& e);

    rt::Window& win_;
    std::string use_;
    ListSpec spec_;
    std::unique_ptr<rt::View> view_;
    std::vector<int> keepAt_;       // the kept fields' indices in the primary record
    std::vector<Entry> entries_;
    int current_ = 0;
    int thumb_ = 0;
    bool addRows_ = true;
    bool failed_ = false;
    bool deferred_ = false;
    bool sorted_ = false;           // the first refresh has run
    long long passed_ = 0, refused_ = 0;  // rows the row test saw since the view was reset
};

}  // namespace lst

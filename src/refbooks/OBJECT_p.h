// Inside the objects book: the page list over the KTS view (its query, paging and rows), and
// the book's state that the window code, the changes from the book and the modes share.
#pragma once

#include "runtime/db/Value.h"
#include "runtime/ui/Event.h"
#include "runtime/ui/Window.h"
#include "runtime/view/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace object {

// Control names of the book's window.
inline constexpr const char* kList = "?List";
inline constexpr const char* kClose = "?Close";
inline constexpr const char* kInsert = "?Insert";
inline constexpr const char* kChange = "?Change";
inline constexpr const char* kDelete = "?Delete";
inline constexpr const char* kZamena = "?Zamena";
inline constexpr const char* kWhereUsed = "?WhereUsed";
inline constexpr const char* kSelect = "?Select";
inline constexpr const char* kExcel = "?Excel";
inline constexpr const char* kSearchText = "?SearchText";
inline constexpr const char* kSearch = "?Search";
inline constexpr const char* kType = "?TIP";
inline constexpr const char* kUnit = "?Unit";
inline constexpr const char* kId = "?KTS:ID_KTS";
inline constexpr const char* kPassport = "?Passport";

// Icons of the list, by their number in its icon list.
inline constexpr int kIconChecked = 1;
inline constexpr int kIconStar = 2;
inline constexpr int kIconUnchecked = 3;
inline constexpr int kIconNoCode = 4;

inline constexpr std::uint32_t kGrey = 0x808080;  // RGB 128, 128, 128

// One row of the page: what the list shows and what the book keeps of it unseen.
struct Entry {
    rt::ListRow row;
    std::string position;    // in the view
    std::int32_t id = 0;
    std::int32_t type = 0;
    int typeKind = 0;        // the type row's PRIZ_SPR
    std::string typeLong;    // and its L_NAME
    std::int32_t unit = 0;
    rt::Value source;        // CUSTR as stored
    std::string name;
    std::string oboz;        // for the locator
    bool noCode = false;     // CODE_KTS blank: entered here, not from the item master
    bool passport = false;   // PAS_KTS 1
};

// What the list shows: the chosen type (0 all), the search text, the source filter, the order.
struct Query {
    std::int32_t type = 0;
    std::string search;
    bool sourceFilter = false;
    bool byOboz = false;
};

// The page list of the book: one page of rows read from the KTS view, the current row kept
// by its position, scrolling by single rows or pages beyond the page's ends.
class ObjectList {
public:
    ObjectList(rt::Window& win, std::function<bool(std::int32_t)> marked);
    ~ObjectList();

    // Closes the view, sets its order and filter for `q` and opens it at its start.
    void setQuery(const Query& q);
    const Query& query() const { return q_; }
    void closeView();
    void reopenView();

    // The page again from its first row, the same row highlighted (the last when it has gone).
    void refreshPage();
    // The page from the first row at or after the order values now in the KTS buffer (the
    // last page when there is none), that row highlighted.
    void locate();
    void scrollOne(bool down);
    void scrollPage(bool down);
    void scrollEnd(bool bottom);
    bool handle(const rt::Event& e);  // the list's scroll and selection events

    // The highlighted row read again from the database, watched, into the KTS buffer.
    bool makeCurrent();
    void removeCurrent();
    const Entry* current() const;
    int count() const { return static_cast<int>(entries_.size()); }
    const std::vector<Entry>& entries() const { return entries_; }
    bool failed() const { return failed_; }
    void show();  // the page into the control again (after a mark changed)
    int thumb() const { return thumb_; }
    rt::View& view() { return *view_; }

private:
    int pageRows() const;
    bool readOne(bool forward, bool& end);
    int fill(int rows, bool forward);
    void addEntry(bool forward);
    void fromPosition(const std::string& pos);
    void select(int row);
    void setThumbAfter(bool down, bool hitEnd);
    void build(Entry& e);

    rt::Window& win_;
    std::function<bool(std::int32_t)> marked_;
    std::unique_ptr<rt::View> view_;
    Query q_;
    std::vector<Entry> entries_;
    int current_ = 0;
    int thumb_ = 0;
    bool failed_ = false;
};

// An entry of the type drop list.
struct TypeEntry {
    std::string name;
    std::int32_t id = 0;
    std::string longName;
    int klass = 0;
    int kind = 0;
};

// The book's state for one call.
struct Book {
    explicit Book(rt::Window& w) : win(w) {}
    rt::Window& win;
    int mode = 0;             // 0 browse, 1 and 3 the technology modes
    bool selectMode = false;
    int response = 2;
    std::int32_t tobjType = 0, materType = 0;
    std::vector<TypeEntry> types;
    std::int32_t chosenType = 0;
    std::string chosenName;   // the drop list's text
    std::set<std::int32_t> marked;
    std::unique_ptr<ObjectList> list;

    void refill();            // from the current row, in the query now asked
    void headerClick(int column);
    void locator(char32_t c);
    void toggleMark(int row);
    bool select();            // "Отбор": true when the window is to close
    bool writeTechnology();   // the technology modes' "Отбор"; true: the window closes
    void insert();
    void change();
    void remove();
    void sourcePopup();
    void passport();
    void unit();
    void formCall(int request);
    void showId();
};

}  // namespace object

// Inside the objects book: the page list over the KTS view (its query, paging and rows), and
// the book on the browse shell with the state that its window code, the changes from the
// book and the modes share.
#pragma once

#include "runtime/db/Value.h"
#include "runtime/ui/Event.h"
#include "runtime/ui/Window.h"
#include "runtime/view/View.h"
#include "shared/book/Browse.h"
#include "shared/book/SideRead.h"
#include "shared/list/PagedList.h"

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

// Field names of the KTS row, and as the view names them, that the book uses more than once.
namespace field {
inline constexpr const char* kIdKts = "ID_KTS";
inline constexpr const char* kIdTip = "ID_TIP";
inline constexpr const char* kNameKts = "NAME_KTS";
inline constexpr const char* kObozn = "OBOZN";
inline constexpr const char* kIdEdi = "ID_EDI";
inline constexpr const char* kCodeKts = "CODE_KTS";
inline constexpr const char* kPasKts = "PAS_KTS";
inline constexpr const char* kCustr = "CUSTR";
inline constexpr const char* kKtsIdTip = "KTS:ID_TIP";
inline constexpr const char* kKtsIdEdi = "KTS:ID_EDI";
inline constexpr const char* kKtsUserId = "KTS:USER_ID";
inline constexpr const char* kKtsCustr = "KTS:CUSTR";
}  // namespace field

// Icons of the list, by their number in its icon list.
inline constexpr int kIconChecked = 1;
inline constexpr int kIconStar = 2;
inline constexpr int kIconUnchecked = 3;
inline constexpr int kIconNoCode = 4;

inline constexpr std::uint32_t kGrey = 0x808080;  // RGB 128, 128, 128

// What the list shows: the chosen type (0 all), the search text, the source filter, the order.
struct Query {
    std::int32_t type = 0;
    std::string search;
    bool sourceFilter = false;
    bool byOboz = false;
};

// The list's settings: its cells, the marks as `marked` tells them, the current object's id
// handed to `showId`, and the locator of the designation order within `listedType()`.
lst::ListSpec objectListSpec(std::function<bool(std::int32_t)> marked,
                             std::function<void(const std::string&)> showId,
                             std::function<std::int32_t()> listedType);

// The page list of the book over the KTS view joined with the type row (alias C), the unit
// row (ASPRAV) and the saver (SOTR). Each entry keeps, unseen, the object's id, type, name,
// designation, unit and source (restored into the KTS buffer when it becomes current) and
// the type row's PRIZ_SPR and L_NAME.
class ObjectList : public lst::PagedList {
public:
    ObjectList(rt::Window& win, lst::ListSpec spec);

    // The view reset to the order and filter of `q`, at its start.
    void setQuery(const Query& q);
    const Query& query() const { return q_; }

    static std::int32_t id(const lst::Entry& e)
    {
        return static_cast<std::int32_t>(e.fields[0].toInt());
    }
    static std::string oboz(const lst::Entry& e) { return e.fields[3].toString(); }
    static std::int32_t unit(const lst::Entry& e)
    {
        return static_cast<std::int32_t>(e.fields[4].toInt());
    }

private:
    Query q_;
};

// An entry of the type drop list.
using TypeEntry = book::SpravEntry;

// The book for one call: the shell with the objects book's differences.
class ObjectBook : public book::Browse {
public:
    ObjectBook();

protected:
    bool event(const rt::Event& e) override;
    bool start(bool tablesOpen) override;
    std::unique_ptr<lst::PagedList> makeList(rt::Window& w) override;
    void firstFill() override;
    void refresh() override;
    bool admit(int request, bool synced) override;
    void newRow() override;
    void locateWritten() override;
    void choose() override;
    void closing() override;

private:
    static book::BrowseSpec bookSpec(ObjectBook& self);
    ObjectList& objects() { return static_cast<ObjectList&>(list()); }

    // OBJECT.cpp: the window's own controls.
    bool fillTypes();
    bool command(const std::string& c);
    void search();
    void chooseType();
    void headerClick(int column);
    void refill();            // from the current row, in the query now asked
    // OBJECT_Changes.cpp
    bool insertable();
    bool deletable();
    void sourcePopup();
    void passport();
    void unit();
    // OBJECT_Modes.cpp
    void toggleMark(int row);
    bool writeTechnology();   // the technology modes' "Отбор"; true: the window closes

    int mode_ = 0;            // 0 browse, 1 and 3 the technology modes
    bool opened_ = false;     // the first page is shown: a focus or a resize reads it again
    std::int32_t tobjType_ = 0, materType_ = 0;
    std::int32_t rememberedId_ = 0;
    std::string rememberedName_;
    std::vector<TypeEntry> types_;
    std::int32_t chosenType_ = 0;
    std::string chosenName_;  // the drop list's text
    std::set<std::int32_t> marked_;
};

}  // namespace object

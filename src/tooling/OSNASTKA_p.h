// Inside the catalogue window OSNASTKA: its state for the life of the window (one struct,
// which the class tree, the position operations and the forms extend), the control names,
// and the pieces its files share: the lists (CatalogueLists.cpp), the selection into the
// technology (CatalogueSelect.cpp) and the department popup (CatalogueDepartment.cpp).
#pragma once

#include "runtime/ui/Window.h"
#include "shared/book/Request.h"
#include "shared/list/PagedList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tool {

// Control names.
namespace ui {
inline constexpr const char* kTree = "?Tree";
inline constexpr const char* kSheet = "?Sheet";
inline constexpr const char* kInner = "?InnerSheet";
inline constexpr const char* kPositions = "?Positions";
inline constexpr const char* kMaterials = "?Materials";
inline constexpr const char* kParams = "?Params";
inline constexpr const char* kGroups = "?Groups";
inline constexpr const char* kSearch = "?Search";
inline constexpr const char* kSearchButton = "?SearchButton";
inline constexpr const char* kShowRestricted = "?ShowRestricted";
inline constexpr const char* kId = "?Id";
inline constexpr const char* kSelect = "?Select";
inline constexpr const char* kExit = "?Exit";
inline constexpr const char* kDepartment = "?Department";
inline constexpr const char* kTemplates = "?Templates";
}  // namespace ui

// One entry of the marked list: a position (tooling) or material id; flag 1 for an entry
// already under the technology node, which cannot be unmarked.
struct Mark {
    std::int32_t id = 0;
    int flag = 0;
};

// One entry of the template drop list.
struct TemplateEntry {
    std::string text;             // STRING(130)
    std::int32_t id = 0;          // 0: no template filter
    int kind = 21;
    std::int32_t department = 0;  // KOD_SPR
};

struct Catalogue {
    int mode = 8;                 // 8 tooling, 11 materials
    book::Request rq;             // the local, entry request and the local response
    bool selection() const { return rq.entry == 4; }
    bool tooling() const { return mode == 8; }

    std::string search;           // STRING(15)
    bool showRestricted = false;
    std::string templateText;     // STRING(130)
    std::int32_t templateId = 0;
    bool fit = false;
    bool lock = false;
    std::int32_t currentClass = 0;
    int marker = 0;               // 21 while a template or the templates root is the node
    std::string classFilter;      // up to 2000 characters; values bound
    std::vector<rt::Value> classParams;
    std::int32_t stockDepartment = 0;  // LOC:IDUCH
    std::int32_t lastDepartment = 0;   // LOC:UCHAST
    std::int32_t stockFailed = 0;      // a department whose read failed: not read again unasked
    std::vector<Mark> marks;
    std::vector<TemplateEntry> templates;  // the drop list's entries, in its order
    std::string alternatives;     // STRING(200); "0" in the alternatives mode
    std::int32_t cutPosition = 0;
    int sort = 0;                 // positions: 0 by name, 1 by drawing code
    bool opened = false;          // the window has opened (the first refresh ran)

    rt::Window* win = nullptr;
    std::unique_ptr<lst::PagedList> positions;
    std::unique_ptr<lst::PagedList> materials;

    const Mark* findMark(std::int32_t id) const;
    bool marked(std::int32_t id) const { return findMark(id) != nullptr; }
};

// The record toolbar in list mode, its insert, change and delete as the list's buttons.
void syncToolbar(Catalogue& c);

// The lists (CatalogueLists.cpp).
void makeLists(Catalogue& c);
// The class filter of the summary row (the only node of the tree here).
void summaryFilter(Catalogue& c);
// A refill of the mode's list: the filter composed anew from the class filter.
void refill(Catalogue& c);
// The list events (marks, header clicks, locator, the current row); true when taken.
bool listEvent(Catalogue& c, const rt::Event& e);
// The toggle of a mark on the list's current row.
void toggleMark(Catalogue& c);
// The text of "Контроль" for a material's VARIANT.
std::string inspectionText(const std::string& variant);

// The template drop list (CatalogueTemplates.cpp): built anew, showing the chosen template
// (false after a failed read, which was told); an entry chosen becomes the chosen template.
bool buildTemplates(Catalogue& c);
void chooseTemplate(Catalogue& c);

// The select button (CatalogueSelect.cpp): false when the window stays open.
bool writeSelection(Catalogue& c);

// The department popup (CatalogueDepartment.cpp), and the text of the button for a department.
void departmentPopup(Catalogue& c);
// Reads the stock department's rows when the cache holds none of them (at the opening, and
// when another window's department replaced them), unless its read failed already.
void readOwnStock(Catalogue& c);
void showDepartment(Catalogue& c);
// Setting values of .\RUBRIKA.INI section OSNASTKA: a value that is no whole number reads 0.
std::int32_t settingNumber(const char* key);
void putSetting(const char* key, const std::string& value);

}  // namespace tool

// Inside the stock window OBESPEC: its control names, the four page lists (parts, lots,
// issues, substitutes), the totals of the current part and the provision with its deficit.
// OBESPEC.cpp puts them together into the window; each piece has a file of its own.
#pragma once

#include "runtime/ui/Window.h"
#include "shared/list/PagedList.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace obespec {

// ---- control names ----
inline constexpr const char* kTitle = "Справка по приходно-расходным операциям ДСЕ";
inline constexpr const char* kClose = "?Close";
inline constexpr const char* kWhereUsed = "?WhereUsed";
inline constexpr const char* kExpress = "?Express";
inline constexpr const char* kHelp = "?Help";
inline constexpr const char* kDeficit = "?DEFICIT";
inline constexpr const char* kExport = "?Export";
inline constexpr const char* kPartId = "?KTS:ID_KTS";
inline constexpr const char* kSearchText = "?STROK";
inline constexpr const char* kSearch = "?Search";
inline constexpr const char* kClear = "?Clear";
inline constexpr const char* kPartList = "?PartList";
inline constexpr const char* kByName = "?ByName";
inline constexpr const char* kByOboz = "?ByOboz";
inline constexpr const char* kAuthor = "?AVTV";
inline constexpr const char* kSubstList = "?SubstList";
inline constexpr const char* kSheet = "?Sheet";
inline constexpr const char* kLotId = "?PRT:ID_PART";
inline constexpr const char* kLotList = "?LotList";
inline constexpr const char* kIssueList = "?IssueList";
inline constexpr const char* kStart = "?SDAT";
inline constexpr const char* kStartCalendar = "?CalStart";
inline constexpr const char* kEnd = "?PDAT";
inline constexpr const char* kEndCalendar = "?CalEnd";
inline constexpr const char* kProvList = "?ProvList";
inline constexpr const char* kStockShown = "?NALIC";
inline constexpr const char* kRequiredBy = "?PDAT2";
inline constexpr const char* kRequired = "?ITOGO5";
inline constexpr const char* kShortage = "?ITOGO6";
inline constexpr const char* kFromInventory = "?VSE_P";
inline constexpr const char* kWorkInstr = "?WorkInstr";
inline constexpr const char* kTotalsCaption = "?TotalsCaption";
inline constexpr const char* kReceipts = "?ITOGO";
inline constexpr const char* kIssues = "?ITOGO3";
inline constexpr const char* kPeriodStart = "?SDAT2";
inline constexpr const char* kPeriodEnd = "?PDAT3";
inline constexpr const char* kPeriodReceipts = "?ITOGO2";
inline constexpr const char* kPeriodIssues = "?ITOGO4";

// The tabs of the sheet.
inline constexpr int kTabLots = 1, kTabIssues = 2, kTabProvision = 3;

// Icons of the lot list, by their number.
inline constexpr int kIconExpired = 1, kIconExpiring = 2, kIconIssued = 3;

// A quantity as the window shows it: the shortest decimal of at most five places.
std::string figure(double v);
// A day number as DD.MM.YY and as DD.MM.YYYY ("" for 0).
std::string shortDate(std::int32_t day);
std::string longDate(std::int32_t day);
// An operation number as five places whose first two are blank when zero (5: "  005").
std::string operationText(std::int64_t number);
// 'YYYY-MM-DD' (a requisite's text) as a day number; 0 when it is not one.
std::int32_t isoDay(std::string_view text);
// A typed character as the step locators on a number field take it: a digit's value, any
// other character 0.
inline int typedNumber(char32_t c)
{
    return c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0') : 0;
}

// ---- the current part, as the part list's current row gives it ----
struct Part {
    std::int32_t id = 0;        // 0: the part list is empty
    double stock = 0;           // its "Наличие" figure
    std::int32_t passport = 0;  // PAS_KTS
    std::string code;           // CODE_KTS
    std::int32_t user = 0;      // USER_ID
    std::int32_t entered = 0;   // DATZ
};

// The part list (KTS with its type row): the search by STROK or IDKTS, the two orders.
class PartList : public lst::PagedList {
public:
    explicit PartList(rt::Window& win);
    // The filter and order for STROK, IDKTS and the order switch; the page read again
    // around the current row.
    void search();
    void setByName(bool on) { byName_ = on; }
    bool byName() const { return byName_; }
    Part part() const;  // of the current entry
    // The view's filter and order as search() sets them (the bench reads through them).
    static rt::SqlCondition condition(const std::string& search, std::int32_t idkts);
    static const char* orderKey(bool byName);

private:
    bool byName_ = false;
};

// The lots of the current part (PARTIA with its DOKSKL), the requisites, the icons.
class LotList : public lst::PagedList {
public:
    LotList(rt::Window& win, std::function<bool()> visible);
    // The filter for the part: from the inventory lot `inv` on, without `invNk`, when
    // `fromInventory`; else the ordinary receipts. Located at the first lot of a new part,
    // or at the current lot when the part is the same.
    void show(std::int32_t part, bool fromInventory, std::int32_t inv, std::int32_t invNk);
    void setShelfLifeKind(std::int32_t id) { shelfLife_ = id; }

private:
    std::int32_t part_ = 0;
    std::int32_t shelfLife_ = 0;
    std::function<bool()> visible_;
};

// The issues of the current part (RASXOD by the part it counts for).
class IssueList : public lst::PagedList {
public:
    IssueList(rt::Window& win, std::function<bool()> visible);
    // From the inventory's inspection date on when `since` is not 0.
    void show(std::int32_t part, std::int32_t since);
    std::int32_t workItem() const;  // of the current entry, 0 none

private:
    std::int32_t part_ = 0;
    std::function<bool()> visible_;
};

// The substitutes of the current part (COMMENTS of kind 14).
class SubstituteList : public lst::PagedList {
public:
    explicit SubstituteList(rt::Window& win);
    void show(std::int32_t part);  // part 0: the list is emptied
};

// ---- totals of the current part ----
struct Inventory {
    std::int32_t inv = 0;     // ID_INV: the newest inspected inventory lot
    std::int32_t invNk = 0;   // ID_INV_NK: the newest uninspected one
    std::int32_t date = 0;    // DAT_INV: the inspection date of `inv`, 0 when none
};

struct Totals {
    double receipts = 0, issues = 0;              // ITOGO, ITOGO3
    double periodReceipts = 0, periodIssues = 0;  // ITOGO2, ITOGO4
};

// Reads `inv` afresh when `fromInventory`; it is kept otherwise.
Totals readTotals(std::int32_t part, bool fromInventory, Inventory& inv, std::int32_t from,
                  std::int32_t to);

// ---- provision ----
struct ProvisionRow {
    std::string serial;       // NMASH
    std::string process;      // NOMTP
    std::string operation;    // OPER
    std::string when;         // OBOZN: date and time of the planned start
    double aboard = 0;        // NALIC: stock under the board number
    double byProcess = 0;     // KOLTP
    double issued = 0;        // OTP
    double still = 0;         // KOLVO
    double toIssue = 0;       // OBES
    std::int32_t workItem = 0;  // ID_UMS
    std::int32_t date = 0;    // DATN
    std::int32_t minutes = 0; // TIMN, minutes after 08:00
};

struct Provision {
    std::vector<ProvisionRow> rows;
    double stock = 0;     // NALIC
    double required = 0;  // ITOGO5
    double shortage = 0;  // ITOGO6
};

// The statement of the part's open requirements (end date twice, then the part), which
// computeProvision reads and the provision benchmark reads bare.
extern const char* const kOpenRequirements;

// The open requirements of the part up to `until`, in planned order, with the stock shared
// out over them.
Provision computeProvision(std::int32_t part, double stock, std::int32_t passport,
                           std::int32_t until);
// The walk over rows whose required and issued quantities are read: what each still needs,
// what it gets of the stock (in the rows' order, never from a stock below 0), the total still
// required and the deficit; a row with nothing left to issue goes.
void shareOut(Provision& p);

}  // namespace obespec

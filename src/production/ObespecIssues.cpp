// The stock window's issue list (tab "Расход"): the issues of RASXOD that count for the part
// (recorded for it with nothing delivered in its place, or delivered in place of another),
// through the column the database keeps for that; each row with its document, aircraft,
// process and operation, recipient, passport, required quantity, storekeeper and warehouse.
#include "production/OBESPEC_p.h"

#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "shared/book/SideRead.h"
#include "shared/records/RASXOD.h"
#include "shared/services/Lookups.h"

#include <charconv>
#include <cmath>

namespace obespec {
namespace {

// Turns issue rows into display cells and moves the list from part to part. show() sets the filter
// and position; build() then completes an entry, reading its kept fields by these positions and
// adding side reads and lookups. The order here must follow l.keep in the constructor, whose last
// two columns have no name here. part_ ties show() to the step locator.
enum Kept { kIssue, kLot, kPart, kWorkItem, kIssuer, kDocText, kRecipient, kStore, kDate, kQty };

std::string clipped(const rt::Value& v) { return std::string(rt::utf8::clip(v.toString())); }

// The whole trimmed text must be an integer: "12" gives 12, while "12a", an empty text or a number
// too large for 64 bits gives 0.
std::int64_t numberIn(const std::string& text)
{
    const std::string_view t = rt::utf8::trim(text);
    std::int64_t n = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    return ec == std::errc() && p == t.data() + t.size() ? n : 0;
}

void build(lst::Entry& e)
{
    const auto& f = e.fields;
    std::string document, operation, recipient, passport;
    double required = 0;
    const std::int64_t workItem = f[kWorkItem].toInt();
    // With a work item, the document, operation and required quantity are read from the database
    // and the recipient stays empty; without one, the row's own text and recipient are used and
    // the required quantity stays 0.
    if (workItem != 0) {
        const rt::Value item(workItem);
        book::sideRead("SELECT U.ID_KIT, M.SN_MDL, U.NNTP, U.NNOP FROM UMASS U "
                       "LEFT OUTER JOIN MODUL M ON M.ID_MDL = U.ID_MDL WHERE U.ID_UMS = ?",
                       {item}, [&](const rt::Row& r) {
                           const std::int64_t kit = r.cols[0].toInt();
                           document = kit != 0 ? "Вед.№ " + std::to_string(kit)
                                               : "Треб.№ " + std::to_string(workItem);
                           // Without a process number the operation cell stays blank. Process 123
                           // and operation 5 give "00123 -   005" after the model text.
                           if (!r.cols[2].isNull()) {
                               char process[16];
                               std::snprintf(process, sizeof process, "%05lld",
                                             static_cast<long long>(r.cols[2].toInt()));
                               operation = clipped(r.cols[1]) + " - " + process + " - " +
                                           operationText(static_cast<std::int64_t>(r.cols[3].toReal()));
                           }
                           return false;
                       });
        // With no UMASS row the callback has not run, so the work item's number is used.
        if (document.empty()) document = "Треб.№ " + std::to_string(workItem);
        // Summed for the part the issue is recorded for (ID_KTS), which differs from the list's
        // part when one is delivered in place of another.
        required = book::sideValue("SELECT SUM(KOL_TREB) FROM TREBOV WHERE ID_UMS = ? AND ID_KTS = ?",
                                   {item, f[kPart]}, rt::Value(0.0))
                       .toReal();
    } else {
        recipient = std::string(rt::utf8::clip(GET_SPRAV(static_cast<std::int32_t>(f[kRecipient].toInt()), 6)));
        document = clipped(f[kDocText]);
    }
    book::sideRead("SELECT R.VAL_REKV FROM REKVIZIT R INNER JOIN COORD C ON C.ID_SPR = R.ID_SPR "
                   "WHERE R.ID_PART = ? AND C.VAL_CR = 'N_PAS'",
                   {f[kLot]}, [&](const rt::Row& r) {
                       passport = clipped(r.cols[0]);
                       return false;
                   });
    e.row.cells = {document,
                   operation,
                   recipient,
                   passport,
                   figure(required),
                   FIO(static_cast<std::int32_t>(f[kIssuer].toInt())),
                   std::to_string(numberIn(GET_SPRAV(static_cast<std::int32_t>(f[kStore].toInt()), 5))),
                   shortDate(static_cast<std::int32_t>(f[kDate].toInt())),
                   figure(f[kQty].toReal())};
}

}  // namespace

IssueList::IssueList(rt::Window& win, std::function<bool()> visible)
    : lst::PagedList(win, kIssueList, [&] {
          lst::ListSpec l;
          l.primary = &db::RASXOD;
          l.order = "RSX:K_FOR";
          l.keep = {"ID_RAS", "ID_PART", "ID_KTS", "ID_UMS", "VYDKTO", "NAIMD", "VYDKOMU", "NSKL",
                    "DATVYD", "KOL_VYD", "ID_KTS_POST", "ID_KTS_FOR"};
          l.tableName = "RASXOD";
          // Copied, not moved: visible_ takes over the parameter only after the base class is
          // constructed.
          l.visible = visible;
          l.condition = rt::SqlCondition("A.ID_KTS_FOR = 0");
          l.build = build;
          // The step locator on the issue id, among the issues that count for the part.
          l.firstOrderText = lst::keptText(l, "ID_RAS");
          // part_ is read when a key is typed, so the search follows the last show(): for part 40,
          // typing 7 looks for ID_KTS_FOR 40 with ID_RAS 7.
          l.setLocateValue = [this](char32_t c) {
              rt::Record& rec = rt::Table::of(db::RASXOD).rec();
              rec.set("ID_KTS_FOR", std::int64_t{part_});
              rec.set("ID_RAS", typedNumber(c));
          };
          return l;
      }()),
      visible_(std::move(visible))
{
}

void IssueList::show(std::int32_t part, std::int32_t since)
{
    // Issues not yet made are left out in both modes, as the total leaves them out.
    std::string sql = "A.ID_KTS_FOR = ? AND A.VYDKTO IS NOT NULL";
    std::vector<rt::Value> params{rt::Value(std::int64_t{part})};
    if (since != 0) {
        sql += " AND A.DATVYD >= ?";
        params.emplace_back(std::int64_t{since});
    }
    // Taken before part_ and the condition change, because the comparison and the current entry
    // belong to the previous state of the list.
    const bool same = part == part_ && currentEntry();
    const std::int64_t issue = same ? currentEntry()->fields[kIssue].toInt() : 0;
    part_ = part;
    setCondition("RSX:K_FOR", rt::SqlCondition(sql, std::move(params)));
    if (!same && visible_()) {
        scrollEnd(false);
        return;
    }
    // A new part also comes here while the tab is hidden; ID_RAS then stays cleared and the part
    // alone gives the position.
    rt::Record& rec = rt::Table::of(db::RASXOD).rec();
    rec.clear();
    rec.set("ID_KTS_FOR", std::int64_t{part});
    if (issue != 0) rec.set("ID_RAS", issue);
    locate();
}

// An issue made without a work item gives 0 too, so 0 does not prove the list empty.
std::int32_t IssueList::workItem() const
{
    const lst::Entry* e = currentEntry();
    return e ? static_cast<std::int32_t>(e->fields[kWorkItem].toInt()) : 0;
}

}  // namespace obespec

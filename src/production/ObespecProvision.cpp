// The provision of the stock window's current part (tab "Обеспеченность"): the open
// requirements of aircraft work items planned up to the end date, one row per work item,
// served in planned order out of the stock on hand; the quantity still required and the
// deficit. Computed in full each time, every value bound.
#include "production/OBESPEC_p.h"

#include "runtime/core/Utf8.h"
#include "shared/book/SideRead.h"
#include "shared/services/Stock.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>

namespace obespec {

// The requirement rows of the part whose work item lies in an aircraft's module, is planned
// on or before the end date (or, undated, its module is), has no inspector, comes from the
// technology, is open, and still waits for more than was issued to it.
const char* const kOpenRequirements =
    "SELECT U.NNTP, U.NNOP, T.PR_OB, U.ID_UMS, T.KOL_TREB, U.TIMN, 0, U.DATN, M.SN_MDL "
    "FROM TREBOV T INNER JOIN UMASS U ON T.ID_UMS = U.ID_UMS "
    "INNER JOIN MODUL M ON U.ID_MDL = M.ID_MDL "
    "WHERE EXISTS (SELECT N.ID_MDL FROM MODUL N WHERE N.SN_MDL = M.SN_MDL AND N.TIP_MDL = 10) "
    "AND ((U.DATN IS NOT NULL AND U.DATN <= ?) OR (U.DATN IS NULL AND M.DDATN <= ?)) "
    "AND T.ID_KTS = ? AND U.ID_KONTR IS NULL AND U.ID_TEXNOL > 0 "
    "AND (T.STAT < 2 OR T.STAT IS NULL) "
    "AND (T.KOL_TREB > (SELECT SUM(R.KOL_VYD) FROM RASXOD R WHERE R.VYDKTO IS NOT NULL "
    "AND R.ID_UMS = U.ID_UMS AND R.ID_KTS = T.ID_KTS) "
    "OR NOT EXISTS (SELECT R.ID_RAS FROM RASXOD R WHERE R.VYDKTO IS NOT NULL "
    "AND R.ID_UMS = U.ID_UMS AND R.ID_KTS = T.ID_KTS)) "
    "ORDER BY U.DATN, U.TIMN";

namespace {

std::int32_t serialNumber(const std::string& text)
{
    const std::string_view t = rt::utf8::trim(text);
    std::int32_t n = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    return ec == std::errc() && p == t.data() + t.size() ? n : 0;
}

// "DD.MM.YY  (H.MM)": the planned start; undated, the date is empty and the time 8.00.
std::string startText(std::int32_t day, std::int32_t minutes)
{
    char time[32];
    std::snprintf(time, sizeof time, "  (%d.%02d)", 8 + minutes / 60, minutes % 60);
    return shortDate(day) + time;
}

}  // namespace

void shareOut(Provision& p)
{
    p.required = p.shortage = 0;
    // A negative stock on hand has nothing to share out.
    double left = std::max(0.0, p.stock);
    std::vector<ProvisionRow> kept;
    for (ProvisionRow& row : p.rows) {
        row.still = row.byProcess - row.issued;
        if (row.still > 0.000005) {
            row.toIssue = std::min(row.still, left);
            p.required += row.still;
            left -= row.toIssue;
        } else if (row.still < -0.000005) {
            row.toIssue = row.still;  // more issued than required: shown, not counted
        } else {
            continue;  // fully issued since the statement: the row goes
        }
        kept.push_back(std::move(row));
    }
    p.rows = std::move(kept);
    if (p.required > p.stock) p.shortage = p.required - p.stock;
}

Provision computeProvision(std::int32_t part, double stock, std::int32_t passport,
                           std::int32_t until)
{
    Provision p;
    p.stock = stock;
    if (part == 0) return p;
    std::map<std::int32_t, std::size_t> byWorkItem;
    book::sideRead(kOpenRequirements,
                   {rt::Value(std::int64_t{until}), rt::Value(std::int64_t{until}), rt::Value(std::int64_t{part})},
                   [&](const rt::Row& r) {
                       const auto item = static_cast<std::int32_t>(r.cols[3].toInt());
                       const double quantity = r.cols[4].toReal();
                       if (auto it = byWorkItem.find(item); it != byWorkItem.end()) {
                           p.rows[it->second].byProcess += quantity;
                           return true;
                       }
                       ProvisionRow row;
                       row.workItem = item;
                       if (!r.cols[7].isNull()) {
                           row.date = static_cast<std::int32_t>(r.cols[7].toInt());
                           row.minutes = static_cast<std::int32_t>(r.cols[5].toInt());
                       }
                       row.when = startText(row.date, row.minutes);
                       row.serial = std::string(rt::utf8::clip(r.cols[8].toString()));
                       row.operation = operationText(static_cast<std::int64_t>(r.cols[1].toReal()));
                       char process[16];
                       std::snprintf(process, sizeof process, "%05lld", static_cast<long long>(r.cols[0].toInt()));
                       row.process = process;
                       row.byProcess = quantity;
                       byWorkItem.emplace(item, p.rows.size());
                       p.rows.push_back(std::move(row));
                       return true;
                   });
    std::stable_sort(p.rows.begin(), p.rows.end(), [](const ProvisionRow& a, const ProvisionRow& b) {
        return a.date != b.date ? a.date < b.date : a.minutes < b.minutes;
    });
    for (ProvisionRow& row : p.rows) {
        row.aboard = std::min(NAL_DSE(part, "0", serialNumber(row.serial), passport), stock);
        row.issued = book::sideValue("SELECT SUM(KOL_VYD) FROM RASXOD WHERE ID_UMS = ? AND ID_KTS = ? "
                                     "AND VYDKTO IS NOT NULL",
                                     {rt::Value(std::int64_t{row.workItem}), rt::Value(std::int64_t{part})},
                                     rt::Value(0.0))
                         .toReal();
    }
    shareOut(p);
    return p;
}

}  // namespace obespec

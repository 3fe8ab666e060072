// The receipt and issue totals of the stock window's current part: counted from its last
// inspected inventory lot (without its newest uninspected one) or over all ordinary receipts,
// and the same totals within the period. Every value is bound; a failed statement is told by
// SQLERR's box and its figure stays 0.
#include "production/OBESPEC_p.h"

#include "shared/book/SideRead.h"

namespace obespec {
namespace {

double sum(const std::string& sql, const std::vector<rt::Value>& params)
{
    return book::sideValue(sql, params, rt::Value(0.0)).toReal();
}

}  // namespace

Totals readTotals(std::int32_t part, bool fromInventory, Inventory& inv, std::int32_t from,
                  std::int32_t to)
{
    Totals t;
    const rt::Value id(std::int64_t{part});
    std::string lots = " WHERE P.ID_KONTR IS NOT NULL AND P.ID_KTS = ?";
    std::vector<rt::Value> lotParams{id};
    std::string issues = " WHERE R.ID_KTS_FOR = ? AND R.VYDKTO IS NOT NULL";
    std::vector<rt::Value> issueParams{id};
    if (fromInventory) {
        inv = {};
        inv.invNk = static_cast<std::int32_t>(
            book::sideValue("SELECT MAX(ID_PART) FROM PARTIA WHERE PRIZ = 1 AND ID_KTS = ? AND ID_KONTR IS NULL",
                            {id}, rt::Value(0))
                .toInt());
        book::sideRead("SELECT FIRST 1 ID_PART, DAT_KONTR FROM PARTIA "
                       "WHERE PRIZ = 1 AND ID_KTS = ? AND ID_KONTR IS NOT NULL ORDER BY ID_KTS DESC, ID_PART DESC",
                       {id}, [&](const rt::Row& r) {
                           inv.inv = static_cast<std::int32_t>(r.cols[0].toInt());
                           inv.date = static_cast<std::int32_t>(r.cols[1].toInt());
                           return false;
                       });
        // The inventory lot itself is counted: its quantity is the starting balance.
        if (inv.inv != 0) {
            lots += " AND P.ID_PART >= ?";
            lotParams.emplace_back(std::int64_t{inv.inv});
        }
        if (inv.invNk != 0) {
            lots += " AND P.ID_PART <> ?";
            lotParams.emplace_back(std::int64_t{inv.invNk});
        }
        // An inspected inventory lot without a date gives no lower bound.
        if (inv.inv != 0 && inv.date != 0) {
            issues += " AND R.DATVYD >= ?";
            issueParams.emplace_back(std::int64_t{inv.date});
        }
    } else {
        lots += " AND P.PRIZ IS NULL";
    }
    t.receipts = sum("SELECT SUM(P.KOL_PART) - COALESCE(SUM(P.KOLBR), 0) FROM PARTIA P" + lots, lotParams);
    t.issues = sum("SELECT SUM(R.KOL_VYD) FROM RASXOD R" + issues, issueParams);
    // Within the period: the lots by their documents' dates, the issues by theirs.
    lotParams.emplace_back(std::int64_t{from});
    lotParams.emplace_back(std::int64_t{to});
    issueParams.emplace_back(std::int64_t{from});
    issueParams.emplace_back(std::int64_t{to});
    t.periodReceipts = sum("SELECT SUM(P.KOL_PART) - COALESCE(SUM(P.KOLBR), 0) FROM PARTIA P "
                           "INNER JOIN DOKSKL D ON D.ID_DOKPDO = P.ID_DOKPDO" +
                               lots + " AND D.DATZ BETWEEN ? AND ?",
                           lotParams);
    t.periodIssues = sum("SELECT SUM(R.KOL_VYD) FROM RASXOD R" + issues + " AND R.DATVYD BETWEEN ? AND ?",
                         issueParams);
    return t;
}

}  // namespace obespec

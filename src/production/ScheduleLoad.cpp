// The loads of the schedule forecast. The factor marks ask three narrow questions (the
// module's own factors, its structure children's, its work items') joined by UNION ALL,
// which gives the same rows as one join on an OR of the three but can use the indices.
// Each statement names its plan: index statistics go stale as a plant's tables fill, and
// the optimizer then scans RELGR or FACTOR whole instead of starting from the object.
// Modules of equal numbers come by id, so the first pass takes its roots in one order.
#include "production/ScheduleLoad.h"

#include "runtime/core/Utf8.h"
#include "runtime/db/Session.h"

#include <cmath>
#include <unordered_set>

namespace production {

// loadModules reads these columns by position, so the two must change together. DISTINCT does not
// merge a module with two structural parents, because the parent's columns differ; the last sort
// key settles which of them comes first. A module without a structural parent, or whose parent has
// no matching SPRAV row, is not returned.
const std::string_view kModulesSql =
    "SELECT DISTINCT M.ID_MDL, M.ID_SLUG, M.NTR_MDL, M.DDATN, M.DTIMN, M.DDATEND, M.DTIMEND,"
    " M.RAB, M.SMEN, M.TIP_MDL, M.PROC, M.FDATEND, M.FTIMEND, N.ID_MDL, S.KLASS_SPR,"
    " M.NM_MDL, M.NN_MDL, N.NN_MDL, M.STATUS"
    " FROM MODUL M"
    " INNER JOIN RELGR R ON M.ID_MDL = R.ID_CMDL AND R.PRIZ_GR IS NULL"
    " INNER JOIN MODUL N ON R.ID_MDL = N.ID_MDL"
    " INNER JOIN SPRAV S ON N.ID_SLUG = S.ID_SPR"
    " WHERE M.ID_KTS = ? AND M.TIP_MDL IN (2, 4, 5)"
    " PLAN JOIN (M INDEX (I_MODUL_KTS), R INDEX (I_RELGR_CMDL), N INDEX (PK_MODUL),"
    " S INDEX (PK_SPRAV))"
    " ORDER BY N.NN_MDL, M.NN_MDL, M.ID_MDL, N.ID_MDL";

// Only the predecessor is tied to the object. A successor may lie outside the loaded modules, and
// prepareSchedule later takes such a link out.
const std::string_view kLinksSql =
    "SELECT R.ID_MDL, R.ID_CMDL FROM RELGR R"
    " INNER JOIN MODUL M ON M.ID_MDL = R.ID_MDL"
    " WHERE R.PRIZ_GR = 1 AND M.ID_KTS = ?"
    " PLAN JOIN (M INDEX (I_MODUL_KTS), R INDEX (I_RELGR_MDL))";

// A module counts only with a structure child and a work item that has a technology link.
const std::string_view kFactorMarksSql =
    "SELECT MAX(X.PLDAT), X.ID_MDL FROM ("
    " SELECT F.PLDAT, M.ID_MDL FROM MODUL M"
    "  INNER JOIN FACTOR F ON F.ID_COMP = M.ID_MDL AND F.PRIZ = 2"
    "  WHERE M.ID_KTS = ? AND M.TIP_MDL IN (2, 4) AND F.DATU IS NULL AND F.ID_SPR <> ?"
    "  AND EXISTS (SELECT 1 FROM RELGR R WHERE R.ID_MDL = M.ID_MDL AND R.PRIZ_GR IS NULL)"
    "  AND EXISTS (SELECT 1 FROM UMASS U WHERE U.ID_MDL = M.ID_MDL AND U.ID_TEXNOL > 0)"
    "  PLAN JOIN (M INDEX (I_MODUL_KTS), F INDEX (I_FACTOR_COMP))"
    " UNION ALL"
    " SELECT F.PLDAT, M.ID_MDL FROM MODUL M"
    "  INNER JOIN RELGR R ON R.ID_MDL = M.ID_MDL AND R.PRIZ_GR IS NULL"
    "  INNER JOIN FACTOR F ON F.ID_COMP = R.ID_CMDL AND F.PRIZ = 2"
    "  WHERE M.ID_KTS = ? AND M.TIP_MDL IN (2, 4) AND F.DATU IS NULL AND F.ID_SPR <> ?"
    "  AND EXISTS (SELECT 1 FROM UMASS U WHERE U.ID_MDL = M.ID_MDL AND U.ID_TEXNOL > 0)"
    "  PLAN JOIN (M INDEX (I_MODUL_KTS), R INDEX (I_RELGR_MDL), F INDEX (I_FACTOR_COMP))"
    " UNION ALL"
    " SELECT F.PLDAT, M.ID_MDL FROM MODUL M"
    "  INNER JOIN UMASS U ON U.ID_MDL = M.ID_MDL AND U.ID_TEXNOL > 0"
    "  INNER JOIN FACTOR F ON F.ID_COMP = U.ID_UMS AND F.PRIZ = 3"
    "  WHERE M.ID_KTS = ? AND M.TIP_MDL IN (2, 4) AND F.DATU IS NULL AND F.ID_SPR <> ?"
    "  AND EXISTS (SELECT 1 FROM RELGR R WHERE R.ID_MDL = M.ID_MDL AND R.PRIZ_GR IS NULL)"
    "  PLAN JOIN (M INDEX (I_MODUL_KTS), U INDEX (I_UMASS_MDL), F INDEX (I_FACTOR_COMP))"
    ") X GROUP BY X.ID_MDL";

// Both ends of the range are included, and no row order is promised.
const std::string_view kKalenSql = "SELECT DAT, TIP_DN FROM KALEN WHERE DAT BETWEEN ? AND ?";

namespace {

// Rows already handed to onRow before a failure stay where the callback put them. The error goes
// to report when one is set; the loaders do not use the result.
bool run(std::string_view sql, const std::vector<rt::Value>& params, const SqlReport& report,
         const std::function<bool(const rt::Row&)>& onRow)
{
    rt::Session& db = rt::Session::current();
    if (db.exec(sql, params, onRow)) return true;
    if (report) report(db.error(), sql);
    return false;
}

std::string clipped(const rt::Value& v) { return std::string(rt::utf8::clip(v.toString())); }

std::uint8_t byteOf(const rt::Value& v) { return static_cast<std::uint8_t>(v.toInt()); }

// Work per worker in hundredths of an hour: the labour norm shared among the workers.
std::int64_t workPerWorker(const rt::Value& norm, const rt::Value& workers)
{
    const double hours = norm.toReal();
    const std::int64_t rab = workers.toInt();
    // Rounded, not cut, since a binary fraction may lie just below the wanted hundredth. A norm of
    // 25.5 for 2 workers gives 1275, and 10 for 3 gives 333; 0 workers leaves the norm undivided.
    return std::llround((rab == 0 ? hours : hours / static_cast<double>(rab)) * 100.0);
}

}  // namespace

// Appends to QOF and needs s.origin set beforehand, because the planned hours are counted from it.
void loadModules(Schedule& s, std::int32_t object, const SqlReport& report)
{
    std::unordered_set<std::int32_t> seen;
    const std::int32_t origin = s.origin;
    run(kModulesSql, {object}, report, [&](const rt::Row& row) {
        const auto& c = row.cols;
        if (c.size() < 19) return false;
        QofEntry m;
        m.IDET = static_cast<std::int32_t>(c[0].toInt());
        // A repeated module is passed over and reading goes on; the sort order makes the parent
        // that is kept the same on each load.
        if (!seen.insert(m.IDET).second) return true;
        m.SLUG = static_cast<std::int32_t>(c[1].toInt());
        m.TRUD = workPerWorker(c[2], c[7]);
        m.DATN = static_cast<std::int32_t>(c[3].toInt());
        m.TIMN = byteOf(c[4]);
        m.DATK = static_cast<std::int32_t>(c[5].toInt());
        m.TIMK = byteOf(c[6]);
        m.SMEN = byteOf(c[8]);
        m.PRZ = byteOf(c[9]);
        m.PROC = byteOf(c[10]);
        // A NULL leaves DATF at 0, which the forecast takes as not finished.
        if (!c[11].isNull()) m.DATF = static_cast<std::int32_t>(c[11].toInt());
        m.TIMF = byteOf(c[12]);
        m.IDROD = static_cast<std::int32_t>(c[13].toInt());
        m.UCH = !c[14].isNull() && c[14].toInt() != 0 ? 1 : 0;
        // Parent number "10", own number "04" and name "Отсек" make "10.04 Отсек". The limit is
        // applied to the joined text, so a long name loses its end and the numbers stay in front.
        m.NAIM = rt::utf8::left(clipped(c[17]) + "." + clipped(c[16]) + " " + clipped(c[15]), 200);
        const std::string status = c[18].toString();
        m.PVD = !status.empty() && status[0] == '1' ? 1 : 0;
        // Must come before the hours are worked out. Both dates are replaced, even if a planned
        // end was given, so XP and XK become just TIMN and TIMK.
        if (m.DATN == 0) {
            m.DATN = origin;
            m.DATK = origin;
        }
        // With origin 1000, DATN 1002 and TIMN 8 the start is hour 56. A date before the origin
        // gives a negative hour.
        m.XP = (m.DATN - origin) * 24 + m.TIMN;
        m.XK = (m.DATK - origin) * 24 + m.TIMK;
        s.QOF.push_back(std::move(m));
        return true;
    });
}

void loadLinks(Schedule& s, std::int32_t object, const SqlReport& report)
{
    // A map of its own, because byId is not filled until prepareSchedule runs.
    std::unordered_map<std::int32_t, std::size_t> at;
    for (std::size_t i = 0; i < s.QOF.size(); ++i) at.emplace(s.QOF[i].IDET, i);
    run(kLinksSql, {object}, report, [&](const rt::Row& row) {
        if (row.cols.size() < 2) return false;
        QrfEntry l;
        l.IDROD = static_cast<std::int32_t>(row.cols[0].toInt());
        l.IDCH = static_cast<std::int32_t>(row.cols[1].toInt());
        auto it = at.find(l.IDROD);
        // A link whose predecessor was not loaded is still stored, with RM left at 0.
        if (it != at.end() && s.QOF[it->second].UCH) l.RM = s.QOF[it->second].SLUG;
        s.QRF.push_back(l);
        return true;
    });
}

void markFactors(Schedule& s, std::int32_t object, const SqlReport& report)
{
    std::unordered_map<std::int32_t, std::size_t> at;
    for (std::size_t i = 0; i < s.QOF.size(); ++i) at.emplace(s.QOF[i].IDET, i);
    const rt::Value id{object}, reason{kReasonNeverCounted};
    // One pair of object and reason for each of the three UNION ALL branches, in the order their
    // placeholders stand in the text; a change to the branches must be matched here.
    run(kFactorMarksSql, {id, reason, id, reason, id, reason}, report, [&](const rt::Row& row) {
        if (row.cols.size() < 2) return false;
        auto it = at.find(static_cast<std::int32_t>(row.cols[1].toInt()));
        // The statement does not require a structural parent as kModulesSql does, so it can name a
        // module that is not in QOF; it is skipped and reading continues.
        if (it == at.end()) return true;
        QofEntry& m = s.QOF[it->second];
        m.NALFAC = 1;
        // When none of the open factors has a planned removal date, MAX is NULL: the module is
        // marked, but PLDATF stays 0 and stopDelay does not hold it back.
        if (!row.cols[0].isNull()) m.PLDATF = static_cast<std::int32_t>(row.cols[0].toInt());
        return true;
    });
}

// The returned reader owns its copy of the callback, but whatever that callback refers to must
// live as long as the reader. The session is looked up at the time of the read, not here. After a
// failed read the answer is whatever rows had arrived, possibly none.
KalenReader kalenReader(SqlReport report)
{
    return [report = std::move(report)](std::int32_t from, std::int32_t to) {
        std::vector<KalenDay> days;
        run(kKalenSql, {from, to}, report, [&](const rt::Row& row) {
            if (row.cols.size() < 2) return false;
            days.push_back({static_cast<std::int32_t>(row.cols[0].toInt()),
                            static_cast<std::uint8_t>(row.cols[1].toInt() != 0 ? 1 : 0)});
            return true;
        });
        return days;
    };
}

}  // namespace production

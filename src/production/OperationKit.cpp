// The kit list (see OperationKit.h): one statement reads the requirements of the work item
// with their part, unit, note, stock and issues; the rows are built and sorted outside the
// lock and swapped in under it.
#include "production/OperationKit.h"

#include "runtime/db/Session.h"
#include "runtime/core/Utf8.h"
#include "shared/services/Messages.h"
#include "shared/services/Stock.h"
#include "shared/services/Technology.h"

#include <algorithm>

namespace production {

glo::SharedText VYBOR_KOMP{300};
std::atomic<std::uint8_t> TOLKO_DEF{0};

namespace {

std::string clipped(const rt::Value& v) { return std::string(rt::utf8::clip(v.toString())); }

}  // namespace

std::string kitStatement(const KitQuery& q, std::vector<rt::Value>& params)
{
    // The caller's vector is refilled from nothing, so a reused one cannot leave extra values in
    // front of the three bound here.
    params.clear();
    // readKit takes the fourteen columns by position, so a column added or moved here shifts its
    // indices. The unit comes through an outer join, so a part without one keeps its row with a
    // blank unit.
    std::string sql =
        "SELECT T.KOL_TREB, T.KOL_SKOM, T.ID_KTS, K.ID_TIP, K.VARIANT, K.OBOZN, K.NAME_KTS,"
        " S.S_NAME, K.PAS_KTS, T.DATAP,"
        " (SELECT FIRST 1 C.CM_ID FROM COMMENT C WHERE C.CM_TAB = 17 AND C.CM_ID = K.ID_KTS),"
        // The stock in the chosen warehouses, then what is kept under the module's serial:
        // NAL_DSE's own figure, as the stock window shows it.
        " (SELECT NAL FROM NAL_DSE(T.ID_KTS, ?, 0, 0)),"
        " (SELECT NAL FROM NAL_DSE(T.ID_KTS, '0', ?, K.PAS_KTS)),"
        " (SELECT SUM(R.KOL_VYD) FROM RASXOD R WHERE R.ID_UMS = T.ID_UMS"
        " AND R.ID_KTS = T.ID_KTS AND R.VYDKTO IS NOT NULL)"
        " FROM TREBOV T"
        " INNER JOIN UMASS U ON T.ID_UMS = U.ID_UMS"
        " INNER JOIN KTS K ON T.ID_KTS = K.ID_KTS"
        " LEFT OUTER JOIN SPRAV S ON K.ID_EDI = S.ID_SPR"
        " WHERE T.ID_UMS = ? AND (T.STAT < 2 OR T.STAT IS NULL) AND U.ID_TEXNOL > 0";
    // Bound in the order the question marks appear in the text: the two stock subqueries come
    // before the WHERE clause, so the work item is last.
    params.emplace_back(q.warehouses);
    params.emplace_back(q.serial);
    params.emplace_back(q.workItem);
    // The materials switch has an effect at site 3 alone; other sites get every type. The added
    // text has no placeholder, so the parameters still match.
    if (!q.withMaterials && q.site == 3) sql += " AND K.ID_TIP <= 99 AND K.ID_TIP <> 97";
    return sql;
}

bool readKit(const KitQuery& q, std::vector<KitRow>& out)
{
    out.clear();
    std::vector<rt::Value> params;
    const std::string sql = kitStatement(q, params);
    const bool site3 = q.site == 3;
    rt::Session& s = rt::Session::current();
    const bool ok = s.exec(sql, params, [&](rt::Row& r) {
        KitRow k;
        k.koltp = r.cols[0].isNull() ? 0 : r.cols[0].toReal();
        k.obes = r.cols[1].isNull() ? 0 : r.cols[1].toReal();
        k.idKts = static_cast<std::int32_t>(r.cols[2].toInt());
        k.tip = static_cast<std::int32_t>(r.cols[3].toInt());
        const std::string variant = clipped(r.cols[4]);
        const std::string obozn = clipped(r.cols[5]);
        const std::string name = clipped(r.cols[6]);
        // For type 96 at site 3 the name stays blank and the variant is left off, even when both
        // are filled in the part's row.
        if (site3 && k.tip == 96) {
            k.obozn = obozn;
        } else {
            k.obozn = site3 && !variant.empty() && !obozn.empty() ? obozn + "/" + variant : obozn;
            k.nam = name;
        }
        k.ediz = clipped(r.cols[7]);
        k.prz = static_cast<int>(r.cols[8].toInt());
        k.datp = r.cols[9].isNull() ? 0 : static_cast<std::int32_t>(r.cols[9].toInt());
        k.obozns = r.cols[10].isNull() ? std::string() : std::to_string(r.cols[10].toInt());
        k.nalic = r.cols[11].isNull() ? 0 : r.cols[11].toReal();
        k.nalmash = r.cols[12].isNull() ? 0 : r.cols[12].toReal();
        k.otp = r.cols[13].isNull() ? 0 : r.cols[13].toReal();
        // Required 5 and issued 2 leaves 3; issued 7 would give -2 and is held at 0.
        k.kolvo = std::max(0.0, k.koltp - k.otp);
        // The deficit is measured against what was kitted, not what was issued: required 10,
        // kitted 4 gives "6". The text stays empty otherwise, and load() and cutToDeficit() use
        // that emptiness as their test for no deficit.
        if (k.obes < k.koltp) k.mesto = svc::shortestDecimal(k.koltp - k.obes);
        out.push_back(std::move(k));
        return true;
    });
    if (!ok) {
        svc::reportSqlFailure(s.error(), sql);
        // Rows may already have been added when the statement fails; a partial kit is not handed
        // on.
        out.clear();
        return false;
    }
    // The statement has no ORDER BY, so the order is made here. PEC_DEF starts a type header
    // whenever the type changes, which needs the rows of one type to stand together.
    std::stable_sort(out.begin(), out.end(), [](const KitRow& a, const KitRow& b) {
        return a.tip != b.tip ? a.tip < b.tip : a.obozn < b.obozn;
    });
    return true;
}

Kit& Kit::shared()
{
    static Kit kit;
    return kit;
}

bool Kit::load(const KitQuery& q)
{
    std::vector<KitRow> fresh;
    const bool ok = readKit(q, fresh);
    if (TOLKO_DEF.load())
        std::erase_if(fresh, [](const KitRow& r) { return r.mesto.empty(); });
    std::lock_guard lock(m_);
    // After a failed read this puts an empty list in place. The lock is declared after fresh and
    // so is released first; the old rows are freed outside it.
    rows_.swap(fresh);
    passport_ = q.passport;
    return ok;
}

void Kit::clear()
{
    // Declared before the lock so that the rows are destroyed after it is released. The passport
    // text is left as it was.
    std::vector<KitRow> old;
    std::lock_guard lock(m_);
    rows_.swap(old);
}

int Kit::cutToDeficit()
{
    std::lock_guard lock(m_);
    // The dropped rows are gone from the list; switching back to the full kit takes a new load().
    std::erase_if(rows_, [](const KitRow& r) { return r.mesto.empty(); });
    return static_cast<int>(rows_.size());
}

std::vector<KitRow> Kit::rows() const
{
    std::lock_guard lock(m_);
    // Hands out a copy, so the caller can walk it without the lock while another thread reloads
    // the kit.
    return rows_;
}

std::optional<KitRow> Kit::row(int n) const
{
    std::lock_guard lock(m_);
    // Row 1 is rows_[0]. The range is checked under the same lock as the read, since the list may
    // have shrunk after the caller asked for its size.
    if (n < 1 || n > static_cast<int>(rows_.size())) return std::nullopt;
    return rows_[n - 1];
}

std::string Kit::passport() const
{
    std::lock_guard lock(m_);
    return passport_;
}

int Kit::size() const
{
    std::lock_guard lock(m_);
    return static_cast<int>(rows_.size());
}

}  // namespace production

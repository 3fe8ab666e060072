// Side reads through the session (no table buffer), and the one place their failures are told.
#include "shared/book/SideRead.h"

#include "runtime/core/Utf8.h"
#include "shared/services/Messages.h"
#include "shared/window/StandardWarnings.h"

namespace book {

bool sideRead(std::string_view sql, const std::vector<rt::Value>& params,
              const std::function<bool(rt::Row&)>& onRow, const Told& told)
{
    rt::Session& s = rt::Session::current();
    if (s.exec(sql, params, onRow)) return true;
    const rt::Error e = s.error();
    switch (told.how) {
    case Told::Sqlerr: svc::reportSqlFailure(e, sql); break;
    case Told::Warning35: wnd::standardWarning(35, e, {told.table}); break;
    }
    return false;
}

rt::Value sideValue(std::string_view sql, const std::vector<rt::Value>& params,
                    const rt::Value& fallback, const Told& told)
{
    rt::Value got = fallback;
    // Returning false ends the fetch after the first row. A row without columns leaves the
    // fallback in place, as a failed read does.
    sideRead(sql, params, [&](rt::Row& r) {
        if (!r.cols.empty()) got = std::move(r.cols[0]);
        return false;
    }, told);
    return got;
}

Found otherRow(std::string_view sql, const std::vector<rt::Value>& params, std::int64_t own)
{
    bool found = false;
    const bool ran = sideRead(sql, params, [&](rt::Row& r) {
        // A row with the own id does not stop the fetch: with own 7 and ids 7, 12 the first leaves
        // found false and the second sets it and ends the read. A row without columns counts as
        // another row.
        found = r.cols.empty() || r.cols[0].toInt() != own;
        return !found;
    });
    // Tested before found, since a failed read leaves found false and would otherwise pass for No.
    if (!ran) return Found::Unknown;
    return found ? Found::Yes : Found::No;
}

bool readSprav(const std::vector<int>& kinds, std::vector<SpravEntry>& out)
{
    out.clear();
    std::string sql = "SELECT S_NAME, ID_SPR, KLASS_SPR, PRIZ_SPR, L_NAME FROM SPRAV WHERE PRIZ_SPR IN (";
    std::vector<rt::Value> params;
    for (int k : kinds) {
        // params is empty just for the first kind, so three kinds give "IN (?, ?, ?)" with the
        // values bound in the same order.
        sql += params.empty() ? "?" : ", ?";
        params.emplace_back(k);
    }
    sql += ") ORDER BY PRIZ_SPR, S_NAME, ID_SPR";
    return sideRead(sql, params, [&](rt::Row& r) {
        // The column numbers follow the SELECT list above, so the two must change together.
        out.push_back({std::string(rt::utf8::clip(r.cols[0].toString())),
                       static_cast<std::int32_t>(r.cols[1].toInt()),
                       static_cast<int>(r.cols[2].toInt()), static_cast<int>(r.cols[3].toInt()),
                       std::string(rt::utf8::clip(r.cols[4].toString()))});
        return true;
    }, Told::warning35("SPRAV"));
}

int showSprav(rt::Window& w, std::string_view use, const std::vector<SpravEntry>& entries,
              const std::string& name)
{
    std::vector<rt::ListRow> rows;
    int at = 0;
    for (const SpravEntry& e : entries) {
        rows.push_back(rt::ListRow{{e.name}});
        // The size after the push is the entry's number from 1. Testing at for 0 keeps the first
        // of equal names: A, B, B with the name B gives 2.
        if (at == 0 && !name.empty() && e.name == name) at = static_cast<int>(rows.size());
    }
    w.setRows(use, std::move(rows));
    w.setSelected(use, at);
    w.setValue(use, at ? name : std::string());
    return at;
}

}  // namespace book

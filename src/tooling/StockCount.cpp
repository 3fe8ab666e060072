// QTC and its filling from GETNUMBEROFTOOLS.
#include "tooling/StockCount.h"

#include "runtime/db/Connection.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Dialogs.h"
#include "shared/Globals.h"
#include "shared/records/GETNUMBEROFTOOLS.h"
#include "shared/services/Messages.h"

#include <filesystem>
#include <mutex>

namespace tool {

// Keeps one department's stock counts in a process-wide cache and fills it from the database that
// GTOOL names. readStock resolves the connection string, returns early when the cache already
// holds the department, opens the table if needed, reads the rows into a local map and hands that
// map to fill in one step. Lookups and fill take the same mutex, so a reader sees one whole
// department or an empty cache, never a half-read one.
struct StockCache::Impl {
    mutable std::mutex m;
    std::int32_t department = 0;
    std::unordered_map<std::int32_t, std::int32_t> rows;
};

StockCache& StockCache::instance()
{
    static StockCache cache;
    return cache;
}

// Const, yet it hands out a changeable Impl, so the const lookups can lock the mutex through it.
StockCache::Impl& StockCache::d() const
{
    static Impl impl;
    return impl;
}

std::int32_t StockCache::department() const
{
    std::lock_guard lock(d().m);
    return d().department;
}

bool StockCache::holds(std::int32_t department) const
{
    std::lock_guard lock(d().m);
    // A department whose query gave no rows is stored by fill but not held here, so readStock asks
    // the database for it again on the next call.
    return department != 0 && d().department == department && !d().rows.empty();
}

std::optional<std::int32_t> StockCache::count(std::int32_t department, std::int32_t position) const
{
    std::lock_guard lock(d().m);
    if (department == 0 || d().department != department) return std::nullopt;
    auto it = d().rows.find(position);
    if (it == d().rows.end()) return std::nullopt;
    return it->second;
}

void StockCache::clear()
{
    std::lock_guard lock(d().m);
    d().department = 0;
    d().rows.clear();
}

void StockCache::fill(std::int32_t department, std::unordered_map<std::int32_t, std::int32_t> rows)
{
    std::lock_guard lock(d().m);
    d().department = department;
    d().rows = std::move(rows);
}

std::string stockConnection(const std::string& gtool)
{
    std::string c = gtool;
    while (!c.empty() && c.back() == ' ') c.pop_back();
    // Tested after the trailing blanks are gone, so a GTOOL of blanks counts as empty. With the
    // working folder /work, "stock.fdb  " ends as "/work/stock.fdb".
    if (c.empty() || rt::isServerConnection(c)) return c;
    std::filesystem::path p(c);
    if (p.is_relative()) p = std::filesystem::current_path() / p;
    return p.lexically_normal().string();
}

namespace {

// The connection string (a path, a server) stays out of what the user is shown.
std::string hidden(std::string text, const std::string& connection)
{
    // The empty test is needed because find("") matches at once and the loop would never end. "no
    // file /a/b.fdb" with the connection "/a/b.fdb" becomes "no file ...".
    for (std::size_t at; !connection.empty() && (at = text.find(connection)) != std::string::npos;)
        text.replace(at, connection.size(), "...");
    return text;
}

}  // namespace

bool readStock(std::int32_t department)
{
    const std::string connection = stockConnection(glo::GTOOL.get());
    if (connection.empty() || department == 0) return false;
    StockCache& qtc = StockCache::instance();
    if (qtc.holds(department)) return true;

    rt::Table& gto = rt::Table::of(db::GETNUMBEROFTOOLS);
    // An open table is used again while the connection stays the same. A failed opening returns
    // before the clear below, so the cache then keeps what it held.
    if (!gto.isOpen() || gto.connection() != connection) {
        gto.setConnection(connection);
        if (!gto.open()) {
            const rt::Error& e = gto.status();
            SOOB("Ошибка подключения к 1С: " + e.text + "(" + hidden(e.driverText, connection) + ")");
            return false;
        }
    }
    rt::WaitCursor wait;
    // Emptied before the query, so that after a failed statement the former department's counts do
    // not linger.
    qtc.clear();
    gto.rec().clear();
    // The department is a number: it enters the statement as digits.
    if (!gto.setSql("SELECT * FROM GETNUMBEROFTOOLS(" + std::to_string(department) + ")")) {
        SOOB("Ошибка 1С: " + hidden(gto.status().driverText, connection));
        return false;
    }
    std::unordered_map<std::int32_t, std::int32_t> rows;
    const rt::Record& r = gto.rec();
    const int position = r.index("ID_OB"), count = r.index("KOL");
    // Should a position come twice, its last row wins.
    while (gto.next())
        rows[static_cast<std::int32_t>(r.toInt(position))] = static_cast<std::int32_t>(r.toInt(count));
    qtc.fill(department, std::move(rows));
    return true;
}

}  // namespace tool

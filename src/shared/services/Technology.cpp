// The technology look-ups (see Technology.h): bound statements on OPER and TEXPR.
#include "shared/services/Technology.h"

#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "shared/records/OPER.h"
#include "shared/records/TEXPR.h"
#include "shared/services/Messages.h"

#include <cmath>
#include <cstdio>

namespace {

// Reads the first row of `def` whose `column` is `value` into the thread's record of `def`;
// false when there is none (the record is then cleared).
bool loadRow(const rt::TableDef& def, std::string_view column, std::int32_t value)
{
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        if (i) sql += ", ";
        sql += def.fields[i].name;
    }
    sql += " FROM ";
    sql += def.name;
    sql += " WHERE ";
    sql += column;
    sql += " = ?";
    rt::Record& rec = rt::Table::of(def).rec();
    rec.clear();
    bool found = false;
    rt::Session& s = rt::Session::current();
    const bool ok = s.exec(sql, {rt::Value(value)}, [&](rt::Row& r) {
        rec.setValues(r.cols);
        found = true;
        return false;
    });
    if (!ok) svc::reportSqlFailure(s.error(), sql);
    return found;
}

}  // namespace

void GET_TEXOPER(std::int32_t node, std::int32_t, std::int32_t)
{
    if (loadRow(db::OPER, "ID_RTP", node)) return;
    rt::Table::of(db::OPER).rec().clear();
    loadRow(db::TEXPR, "ID_RTP", node);
}

std::string NOMERTP(std::int32_t process)
{
    if (process != 0) loadRow(db::TEXPR, "ID_TP", process);
    return rt::Table::of(db::TEXPR).rec().clip("TEX:NOM_TP");
}

std::string NOPER(double number) { return svc::shortestDecimal(number, 2); }

namespace svc {

std::string shortestDecimal(double value, int places)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", places, value);
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

}  // namespace svc

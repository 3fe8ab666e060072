// The database helpers of DbHelpers.h.
#include "common/DbHelpers.h"

#include "runtime/db/Session.h"

namespace testsupport {

bool execSql(const std::string& sql, const std::vector<rt::Value>& params, std::string* why)
{
    rt::Session& s = rt::Session::current();
    const bool ok = s.exec(sql, params);
    if (!ok && why) *why = s.error().text + " / " + s.error().driverText;
    return ok;
}

std::string scalar(const std::string& sql, const std::vector<rt::Value>& params)
{
    std::string v = "<none>";
    const bool ok = rt::Session::current().exec(sql, params, [&](const rt::Row& r) {
        v = r.cols.empty() ? std::string{} : r.cols[0].toString();
        return false;
    });
    return ok ? v : "<error>";
}

void releaseSession() { rt::Session::release(); }

void failNthStatement(int nth, std::intptr_t gdsCode) { rt::Session::failStatement(nth, gdsCode); }

bool sessionHasError() { return !rt::Session::current().error().ok(); }

}  // namespace testsupport

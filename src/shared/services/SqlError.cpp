// SQLERR: finds the statement among this thread's pass-through tables by its text and tells
// the user when it failed.
#include "shared/services/Messages.h"

#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "shared/records/PassThrough.h"

namespace {

std::string_view clipped(std::string_view s)
{
    const auto end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}

bool sameStatement(std::string_view a, std::string_view b)
{
    return !clipped(a).empty() && clipped(a) == clipped(b);
}

// The failure of `statement` on this thread, when the statement was set and failed: the
// thread's last result first (SQLERR follows the statement at once), then the statements
// the pass-through tables keep, then the session's own last failure.
const rt::Error* failureOf(std::string_view statement)
{
    const rt::Error& last = rt::Table::error();
    if (!last.ok() && sameStatement(last.sql, statement)) return &last;
    for (const rt::TableDef* def : {&db::FINT, &db::FSTR, &db::AFINT, &db::AFSTR, &db::ZZZ,
                                    &db::ZZZ2, &db::ZZZ3}) {
        const rt::Table& t = rt::Table::of(*def);
        if (sameStatement(t.sql(), statement) && !t.status().ok()) return &t.status();
    }
    const rt::Error& session = rt::Session::current().error();
    if (!session.ok() && sameStatement(session.sql, statement)) return &session;
    return nullptr;
}

}  // namespace

void SQLERR(std::string_view statement)
{
    if (const rt::Error* e = failureOf(statement)) svc::reportSqlFailure(*e, statement);
}

// Single-value look-ups over the thread's session: GET_STRING, GET_SPRAV, GET_PARAM, FIO, F_SEQ.
#include "shared/services/Lookups.h"

#include "runtime/core/Utf8.h"
#include "runtime/db/Session.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Messages.h"
#include "shared/services/SqlText.h"

#include <vector>

namespace {

thread_local rt::Error lastError;

// The first row of a statement with bound values: `ok` false on failure (lastError holds it),
// `found` false when there was no row.
struct FirstRow {
    bool ok = false;
    bool found = false;
    rt::Row row;

    std::string column(std::size_t col = 0) const
    {
        return ok && found && row.cols.size() > col ? row.cols[col].toString() : std::string{};
    }
};

FirstRow firstRow(std::string_view sql, const std::vector<rt::Value>& params = {})
{
    rt::Session& s = rt::Session::current();
    FirstRow r;
    r.ok = s.exec(sql, params, [&](const rt::Row& row) {
        r.row = row;
        r.found = true;
        return false;
    });
    svc::noteServiceResult(r.ok ? rt::Error{} : s.error());
    return r;
}

// First character (a whole UTF-8 sequence) of a text without its leading blanks.
std::string initial(const std::string& text)
{
    return rt::utf8::left(rt::utf8::trim(text), 1);
}

std::string trimmed(const std::string& text)
{
    const auto a = text.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

}  // namespace

namespace svc {

const rt::Error& lastServiceError() { return lastError; }

void noteServiceResult(const rt::Error& error) { lastError = error; }

}  // namespace svc

std::string GET_STRING(std::string_view statement, int /*mode*/)
{
    const FirstRow r = firstRow(statement);
    if (!r.ok) svc::reportSqlFailure(lastError, statement);
    return r.column();
}

std::string GET_SPRAV(std::int32_t id, int column)
{
    // The callers number the columns in record order.
    const auto& fields = db::SPRAV.fields;
    if (column < 1 || column > static_cast<int>(fields.size())) return {};
    const std::string sql = "SELECT " + std::string(fields[column - 1].name) +
                            " FROM SPRAV WHERE ID_SPR = ?";
    return firstRow(sql, {rt::Value(id)}).column();
}

std::string GET_PARAM(std::string_view name)
{
    return firstRow("SELECT VAL FROM NASTR WHERE PARAM = ?", {rt::Value(std::string(name))})
        .column();
}

std::string FIO(std::int32_t id)
{
    const FirstRow r =
        firstRow("SELECT FAMILY, NAME, OTCH FROM SOTR WHERE ID_SOTR = ?", {rt::Value(id)});
    if (!r.ok || !r.found) return {};
    std::string out = trimmed(r.column(0));
    std::string initials;
    for (int i = 1; i <= 2; ++i) {
        const std::string first = initial(r.column(i));
        if (!first.empty()) initials += first + ".";
    }
    if (!initials.empty()) out += (out.empty() ? "" : " ") + initials;
    return out;
}

std::int32_t F_SEQ(std::string_view name)
{
    if (!svc::isSqlIdentifier(name)) {
        rt::Error refused;
        refused.code = 90;
        refused.text = "File System Error";
        refused.driverText = "not a sequence name: " + std::string(name);
        svc::noteServiceResult(refused);
        return 0;
    }
    // A sequence cannot be a bound parameter: its checked name stands in the text.
    const std::string sql = "SELECT NEXT VALUE FOR " + std::string(name) + " FROM RDB$DATABASE";
    const FirstRow r = firstRow(sql);
    return r.ok && r.found && !r.row.cols.empty() ? static_cast<std::int32_t>(r.row.cols[0].toInt())
                                                  : 0;
}

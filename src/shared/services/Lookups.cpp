// Single-value look-ups over the thread's session: GET_STRING, GET_SPRAV, GET_PARAM, FIO, F_SEQ.
#include "shared/services/Lookups.h"

#include "runtime/db/Session.h"
#include "shared/services/Messages.h"
#include "shared/services/SqlText.h"

#include <optional>

namespace {

thread_local rt::Error lastError;

// First row of a statement with bound values; nullopt on failure (lastError holds it).
std::optional<rt::Row> firstRow(std::string_view sql, const std::vector<rt::Value>& params,
                                bool& found)
{
    rt::Session& s = rt::Session::current();
    rt::Row first;
    found = false;
    const bool ok = s.exec(sql, params, [&](const rt::Row& row) {
        first = row;
        found = true;
        return false;
    });
    svc::noteServiceResult(ok ? rt::Error{} : s.error());
    if (!ok) return std::nullopt;
    return first;
}

std::string firstColumn(const std::optional<rt::Row>& row, bool found, std::size_t col = 0)
{
    if (!row || !found || row->cols.size() <= col) return {};
    return row->cols[col].toString();
}

// First character (a whole UTF-8 sequence) of a text without its leading blanks.
std::string initial(const std::string& text)
{
    const auto start = text.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    std::size_t len = 1;
    const auto lead = static_cast<unsigned char>(text[start]);
    if (lead >= 0xF0) len = 4;
    else if (lead >= 0xE0) len = 3;
    else if (lead >= 0xC0) len = 2;
    return text.substr(start, len);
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
    bool found = false;
    const auto row = firstRow(statement, {}, found);
    if (!row) svc::reportSqlFailure(lastError, statement);
    return firstColumn(row, found);
}

std::string GET_SPRAV(std::int32_t id, int column)
{
    // Record order of SPRAV: the column numbers the callers pass.
    static constexpr const char* columns[] = {"ID_SPR", "ID_SPAR", "PRIZ_SPR", "KLASS_SPR",
                                              "S_NAME", "L_NAME", "KOD_SPR", "USER_ID", "DATZ"};
    if (column < 1 || column > static_cast<int>(std::size(columns))) return {};
    const std::string sql = std::string("SELECT ") + columns[column - 1] +
                            " FROM SPRAV WHERE ID_SPR = ?";
    bool found = false;
    return firstColumn(firstRow(sql, {rt::Value(id)}, found), found);
}

std::string GET_PARAM(std::string_view name)
{
    bool found = false;
    return firstColumn(firstRow("SELECT VAL FROM NASTR WHERE PARAM = ?",
                                {rt::Value(std::string(name))}, found),
                       found);
}

std::string FIO(std::int32_t id)
{
    bool found = false;
    const auto row = firstRow("SELECT FAMILY, NAME, OTCH FROM SOTR WHERE ID_SOTR = ?",
                              {rt::Value(id)}, found);
    if (!row || !found || row->cols.size() < 3) return {};
    std::string out = trimmed(row->cols[0].toString());
    std::string initials;
    for (int i = 1; i <= 2; ++i) {
        const std::string first = initial(row->cols[i].toString());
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
    bool found = false;
    const auto row = firstRow(sql, {}, found);
    if (!row || !found || row->cols.empty()) return 0;
    return static_cast<std::int32_t>(row->cols[0].toInt());
}

// DOSTUP and DOSSPRAV over the rights rows of SPRAV (see Rights.h for the store).
#include "shared/services/Rights.h"

#include "runtime/db/Session.h"
#include "shared/Globals.h"
#include "shared/services/Lookups.h"
#include "shared/services/Messages.h"

#include <string_view>
#include <vector>

namespace {

// True when the statement, given its bound values, returns a row.
bool anyRow(std::string_view sql, const std::vector<rt::Value>& params)
{
    rt::Session& s = rt::Session::current();
    bool found = false;
    const bool ok = s.exec(sql, params, [&](const rt::Row&) {
        // One row proves the right, whatever it holds, so the callback asks for no more.
        found = true;
        return false;
    });
    // Success is recorded too and clears an older failure, so after a refusal lastServiceError()
    // tells a missing right from a failed statement.
    svc::noteServiceResult(ok ? rt::Error{} : s.error());
    return ok && found;
}

// Goes from the employee to the group's right on the area's row. For area 5, level 2 and group 7,
// R needs ID_SPAR of the area row with KOD_SPR 5, KOD_SPR 7 and KLASS_SPR 2 or more. The values
// are bound in text order: area, level, user.
constexpr std::string_view kAreaRight =
    "SELECT FIRST 1 R.ID_SPR FROM SOTR S"
    " JOIN SPRAV A ON A.PRIZ_SPR = 24 AND A.KOD_SPR = ?"
    " JOIN SPRAV R ON R.PRIZ_SPR = 23 AND R.ID_SPAR = A.ID_SPR"
    " AND R.KOD_SPR = S.ID_ROLE AND R.KLASS_SPR >= ?"
    " WHERE S.ID_SOTR = ?";

// Here the id is the protected row itself, so it is compared with ID_SPAR directly.
constexpr std::string_view kObjectRight =
    "SELECT FIRST 1 R.ID_SPR FROM SOTR S"
    " JOIN SPRAV R ON R.PRIZ_SPR = 23 AND R.ID_SPAR = ?"
    " AND R.KOD_SPR = S.ID_ROLE AND R.KLASS_SPR >= ?"
    " WHERE S.ID_SOTR = ?";

}  // namespace

int DOSTUP(int area, int level, int show)
{
    const std::int32_t user = glo::IDSOTR.load();
    const bool granted = anyRow(kAreaRight, {rt::Value(area), rt::Value(level), rt::Value(user)});
    // A failed statement shows the same refusal text as a missing right.
    if (!granted && show == 1)
        SOOB(level >= 2 ? "Нет прав на изменение этих данных !"
                        : "Нет прав на просмотр этих данных !",
             "Внимание !", 0, SoobIcon::Exclamation);
    return granted ? 1 : 0;
}

std::int32_t DOSSPRAV(std::int32_t id, std::int32_t mode)
{
    const std::int32_t user = glo::IDSOTR.load();
    return anyRow(kObjectRight, {rt::Value(id), rt::Value(mode), rt::Value(user)}) ? 1 : 0;
}

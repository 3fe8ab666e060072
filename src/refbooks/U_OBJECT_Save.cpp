// The save steps of U_OBJECT: the checks of the typed values (the Cyrillic "Т7" of site 3,
// the default unit, a Cyrillic revision, duplicates), the stamp of the saver, and the write
// of an insert, a change or a delete with the form's answers to their failures.
#include "refbooks/U_OBJECT_p.h"

#include "common/RI.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Dialogs.h"
#include "shared/Globals.h"
#include "shared/services/Services.h"
#include "shared/window/StandardWarnings.h"

#include <optional>

namespace uobject {
namespace {

std::string trimLeft(std::string_view s)
{
    const auto at = s.find_first_not_of(' ');
    return at == std::string_view::npos ? std::string() : std::string(s.substr(at));
}

// Any letter of the Cyrillic alphabet that Windows-1251 codes 192..255 (А..я).
bool hasCyrillicLetter(std::string_view s)
{
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const auto a = static_cast<unsigned char>(s[i]);
        const auto b = static_cast<unsigned char>(s[i + 1]);
        const unsigned cp = ((a & 0x1Fu) << 6) | (b & 0x3Fu);
        if ((a & 0xE0u) == 0xC0u && (b & 0xC0u) == 0x80u && cp >= 0x410 && cp <= 0x44F)
            return true;
    }
    return false;
}

// The first value of a statement with bound values; a failure is told as SQLERR tells it
// and reads as no row.
std::optional<rt::Value> firstValue(const std::string& sql, const std::vector<rt::Value>& params)
{
    std::optional<rt::Value> got;
    rt::Session& s = rt::Session::current();
    if (!s.exec(sql, params, [&](const rt::Row& r) {
            if (!r.cols.empty()) got = r.cols[0];
            return false;
        })) {
        svc::reportSqlFailure(s.error(), sql);
        return std::nullopt;
    }
    return got;
}

// The unit "piece" as the correspondences name it. Only units (kind 2) count: COORD maps
// values of every kind, and another kind's row would put a non-unit into ID_EDI.
std::int32_t defaultUnit()
{
    const auto v = firstValue(
        "SELECT C.ID_SPR FROM COORD C JOIN SPRAV S ON S.ID_SPR = C.ID_SPR "
        "WHERE S.PRIZ_SPR = 2 AND C.VAL_CR CONTAINING ? ORDER BY C.ID_SPR",
        {rt::Value("шт")});
    return v ? static_cast<std::int32_t>(v->toInt()) : 0;
}

// Another row with the same designation and revision, or, without a designation, with the
// same name. A missing revision and a blank one are the same revision.
bool isDuplicate(const rt::Record& rec)
{
    const rt::Value self(rec.toInt("ID_KTS"));
    const std::string oboz = rec.clip("OBOZN");
    if (!oboz.empty())
        return firstValue("SELECT ID_KTS FROM KTS WHERE OBOZN = ? AND "
                          "COALESCE(VARIANT, '') = ? AND ID_KTS <> ?",
                          {rt::Value(oboz), rt::Value(rec.clip("VARIANT")), self})
            .has_value();
    return firstValue("SELECT ID_KTS FROM KTS WHERE NAME_KTS = ? AND ID_KTS <> ?",
                      {rt::Value(rec.clip("NAME_KTS")), self})
        .has_value();
}

}  // namespace

Outcome Form::save()
{
    rt::Record& r = rec();
    if (request != 3) {
        // 1. Leading blanks off the name and the designation.
        for (const char* field : {"NAME_KTS", "OBOZN"})
            if (!r.isNull(field)) r.set(field, trimLeft(r.clip(field)));
        showRecord();
        // 2. Site 3 writes its designations with a Latin T.
        if (request == 1 && glo::N_PRED.load() == 3 && r.clip("OBOZN").rfind("Т7", 0) == 0) {
            SOOB("Буква \"Т\" введена кириллицей.");
            glo::VCRREQUEST = 0;
            return Outcome::Stay;
        }
        // 3. The default unit.
        if (request == 1 && r.toInt("ID_EDI") == 0) r.set("ID_EDI", defaultUnit());
        // 4. Revisions are Latin.
        if (hasCyrillicLetter(r.clip("VARIANT"))) {
            SOOB("Символы кириллицы в ревизии недопустимы.");
            win.select(kVariant);
            glo::VCRREQUEST = 0;
            return Outcome::Stay;
        }
        // 5. Duplicates.
        if (isDuplicate(r)) {
            SOOB("Дублирование записи");
            glo::VCRREQUEST = 0;
            return Outcome::Stay;
        }
    }

    std::int32_t newId = 0;
    if (request == 1) {
        newId = F_SEQ("S_KTS");
        if (newId == 0) {  // no id: no row with id 0 either
            wnd::standardWarning(14, svc::lastServiceError());
            glo::VCRREQUEST = 0;
            return Outcome::Stay;
        }
        r.set("ID_KTS", newId);
    }
    // 7. The stamp of the saver, before the comparison of a change.
    if (!r.isNull("PAS_KTS") && r.toInt("PAS_KTS") == 0) r.setNull("PAS_KTS");
    r.set("USER_ID", glo::IDSOTR.load());
    r.set("DATZ", rt::today());
    keepDitto(r);

    if (request == 1) {
        if (kts.add()) {
            response = 1;
            return Outcome::Close;
        }
        const rt::Error failed = kts.status();
        const rt::KeyDef* dup = kts.duplicateKey();
        if (failed.code == rt::kDuplicateKey && dup && dup->name == "PK_KTS")
            wnd::standardWarning(24, failed, {"KTS:PK_KTS"});
        else if (failed.code == rt::kDuplicateKey && dup && dup->name == "PK_NEG")
            wnd::standardWarning(24, failed, {"KTS:PK_NEG"});
        else  // any other refusal, a unique constraint of neither key included
            wnd::standardWarning(14, failed);
        r.setNull("ID_KTS");
        glo::VCRREQUEST = 0;
        return Outcome::Stay;
    }

    if (request == 2) {
        response = 2;
        if (r.values() == opening) {
            if (glo::VCRREQUEST == 0) response = 1;
            return Outcome::Close;
        }
        for (;;) {
            int result;
            {
                rt::WaitCursor wait;
                result = RIUpdate_KTS(1);
            }
            if (result == 0) {
                response = 1;
                return Outcome::Close;
            }
            if (result == 2) {  // changed elsewhere; the buffer holds the stored row
                showRecord();
                glo::VCRREQUEST = 0;
                return Outcome::Stay;
            }
            const rt::Button b = wnd::standardWarning(16);
            if (b == rt::Yes) continue;
            if (b == rt::No) return Outcome::Close;
            glo::VCRREQUEST = 0;
            return Outcome::Stay;
        }
    }

    // 10. Delete.
    response = 2;
    for (;;) {
        int result;
        {
            rt::WaitCursor wait;
            result = RIDelete_KTS();
        }
        if (result == 0) {
            response = 1;
            return Outcome::Close;
        }
        const rt::Button b = wnd::standardWarning(18);
        if (b == rt::Yes) continue;
        if (b == rt::No) return Outcome::Close;
        glo::VCRREQUEST = 0;
        return Outcome::Stay;
    }
}

}  // namespace uobject

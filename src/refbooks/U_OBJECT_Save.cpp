// The save checks of U_OBJECT: the standard-items rule's second press, the typed values (the
// Cyrillic "Т7" of site 3, the default unit, a Cyrillic revision, duplicates), the new id of
// an insert, and the stamp of its own.
#include "refbooks/U_OBJECT_p.h"

#include "refbooks/U_OBJECT.h"
#include "runtime/core/Utf8.h"
#include "shared/Globals.h"
#include "shared/services/Lookups.h"
#include "shared/services/Messages.h"
#include "shared/window/StandardWarnings.h"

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
    for (const char32_t c : rt::utf8::decode(s))
        if (c >= 0x410 && c <= 0x44F) return true;
    return false;
}

// The unit "piece" as the correspondences name it. Only units (kind 2) count: COORD maps
// values of every kind, and another kind's row would put a non-unit into ID_EDI.
std::int32_t defaultUnit()
{
    return static_cast<std::int32_t>(
        book::sideValue("SELECT C.ID_SPR FROM COORD C JOIN SPRAV S ON S.ID_SPR = C.ID_SPR "
                        "WHERE S.PRIZ_SPR = 2 AND C.VAL_CR CONTAINING ? ORDER BY C.ID_SPR",
                        {rt::Value("шт")}, rt::Value(0))
            .toInt());
}

}  // namespace

bool UObject::checks()
{
    rt::Record& r = rec();
    // The designation of a standard item goes into the name first; a second press saves.
    if (standardRuleApplies() && !r.clip(field::kObozn).empty()) {
        applyStandardRule();
        return false;
    }
    // Leading blanks off the name and the designation.
    for (const char* name : {field::kNameKts, field::kObozn})
        if (!r.isNull(name)) r.set(name, trimLeft(r.clip(name)));
    show();
    // Site 3 writes its designations with a Latin T.
    if (request() == 1 && glo::N_PRED.load() == 3 && r.clip(field::kObozn).rfind("Т7", 0) == 0) {
        SOOB("Буква \"Т\" введена кириллицей.");
        return false;
    }
    if (request() == 1 && r.toInt(field::kIdEdi) == 0) r.set(field::kIdEdi, defaultUnit());
    // Revisions are Latin.
    if (hasCyrillicLetter(r.clip(field::kVariant))) {
        SOOB("Символы кириллицы в ревизии недопустимы.");
        window().select(kVariant);
        return false;
    }
    // An insert draws its id at each try: one a refused insert drew is no row's own.
    if (request() == 1) r.setNull(field::kIdKts);
    // Another row with the same designation and revision, or, without a designation, with
    // the same name. A missing revision and a blank one are the same revision.
    const std::int64_t own = r.toInt(field::kIdKts);
    const std::string oboz = r.clip(field::kObozn);
    const bool single =
        oboz.empty()
            ? unique("SELECT ID_KTS FROM KTS WHERE NAME_KTS = ? AND ID_KTS <> ?",
                     {rt::Value(r.clip(field::kNameKts)), rt::Value(own)}, own, "",
                     "Дублирование записи")
            : unique("SELECT ID_KTS FROM KTS WHERE OBOZN = ? AND COALESCE(VARIANT, '') = ? "
                     "AND ID_KTS <> ?",
                     {rt::Value(oboz), rt::Value(r.clip(field::kVariant)), rt::Value(own)}, own,
                     "", "Дублирование записи");
    return single && (request() != 1 || takeNewId());
}

bool UObject::takeNewId()
{
    const std::int32_t newId = F_SEQ("S_KTS");
    if (newId == 0) {  // no id: no row with id 0 either
        wnd::standardWarning(14, svc::lastServiceError());
        return false;
    }
    rec().set(field::kIdKts, newId);
    return true;
}

// Comes before the comparison of a change: the stamps count in it.
void UObject::stamp(rt::Record& r)
{
    if (!r.isNull(field::kPasKts) && r.toInt(field::kPasKts) == 0) r.setNull(field::kPasKts);
}

}  // namespace uobject

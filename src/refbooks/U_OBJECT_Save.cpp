// The save steps of U_OBJECT: the checks of the typed values (the Cyrillic "Т7" of site 3,
// the default unit, a Cyrillic revision, duplicates), the stamp of the saver, and the write
// of an insert, a change or a delete with the form's answers to their failures.
#include "refbooks/U_OBJECT_p.h"

#include "common/RI.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Utf8.h"
#include "runtime/ui/Dialogs.h"
#include "shared/Globals.h"
#include "shared/book/Retry.h"
#include "shared/book/SideRead.h"
#include "shared/services/Services.h"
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

// Another row with the same designation and revision, or, without a designation, with the
// same name. A missing revision and a blank one are the same revision. A test that cannot
// run answers Unknown (SQLERR has told why).
book::Found duplicate(const rt::Record& rec)
{
    const std::int64_t own = rec.toInt(field::kIdKts);
    const rt::Value self(own);
    const std::string oboz = rec.clip(field::kObozn);
    if (!oboz.empty())
        return book::otherRow("SELECT ID_KTS FROM KTS WHERE OBOZN = ? AND "
                              "COALESCE(VARIANT, '') = ? AND ID_KTS <> ?",
                              {rt::Value(oboz), rt::Value(rec.clip(field::kVariant)), self}, own);
    return book::otherRow("SELECT ID_KTS FROM KTS WHERE NAME_KTS = ? AND ID_KTS <> ?",
                          {rt::Value(rec.clip(field::kNameKts)), self}, own);
}

// The form stays open and a record-toolbar move asked is dropped.
Outcome stay()
{
    glo::VCRREQUEST = 0;
    return Outcome::Stay;
}

// The user gave up a failed write: No closes (response 2), Cancel keeps the form.
Outcome gaveUp(rt::Button b)
{
    if (b == rt::No) return Outcome::Close;
    return stay();
}

}  // namespace

Outcome Form::save()
{
    if (request != 3 && !typedValuesPass()) return stay();
    if (request == 1 && !takeNewId()) return stay();
    stampSaver();
    keepDitto(rec());
    if (request == 1) return writeInsert();
    if (request == 2) return writeChange();
    return writeDelete();
}

bool Form::typedValuesPass()
{
    rt::Record& r = rec();
    // Leading blanks off the name and the designation.
    for (const char* name : {field::kNameKts, field::kObozn})
        if (!r.isNull(name)) r.set(name, trimLeft(r.clip(name)));
    showRecord();
    // Site 3 writes its designations with a Latin T.
    if (request == 1 && glo::N_PRED.load() == 3 && r.clip(field::kObozn).rfind("Т7", 0) == 0) {
        SOOB("Буква \"Т\" введена кириллицей.");
        return false;
    }
    if (request == 1 && r.toInt(field::kIdEdi) == 0) r.set(field::kIdEdi, defaultUnit());
    // Revisions are Latin.
    if (hasCyrillicLetter(r.clip(field::kVariant))) {
        SOOB("Символы кириллицы в ревизии недопустимы.");
        win.select(kVariant);
        return false;
    }
    // A duplicate test that cannot run writes nothing either.
    const book::Found dup = duplicate(r);
    if (dup == book::Found::Yes) SOOB("Дублирование записи");
    return dup == book::Found::No;
}

bool Form::takeNewId()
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
void Form::stampSaver()
{
    rt::Record& r = rec();
    if (!r.isNull(field::kPasKts) && r.toInt(field::kPasKts) == 0) r.setNull(field::kPasKts);
    r.set("USER_ID", glo::IDSOTR.load());
    r.set("DATZ", rt::today());
}

Outcome Form::writeInsert()
{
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
    rec().setNull(field::kIdKts);
    return stay();
}

Outcome Form::writeChange()
{
    response = 2;
    if (rec().values() == opening) {
        if (glo::VCRREQUEST == 0) response = 1;
        return Outcome::Close;
    }
    const book::Retried w = book::retryWrite(
        16, [] { return RIUpdate_KTS(1); }, [](int result) { return result != 2; });
    if (w.result == 0) {
        response = 1;
        return Outcome::Close;
    }
    if (w.result == 2) {  // changed elsewhere; the buffer holds the stored row
        showRecord();
        return stay();
    }
    return gaveUp(w.gaveUp);
}

Outcome Form::writeDelete()
{
    response = 2;
    const book::Retried w = book::retryWrite(18, RIDelete_KTS, [](int) { return true; });
    if (w.result == 0) {
        response = 1;
        return Outcome::Close;
    }
    return gaveUp(w.gaveUp);
}

}  // namespace uobject

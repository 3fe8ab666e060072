// Completion of the update form: the checks, the confirmation, the stamps and the history
// copy, and the write of an insert, change or delete with its warnings and retry dialogs.
#include "runtime/core/Clock.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Dialogs.h"
#include "shared/Globals.h"
#include "shared/book/Form.h"
#include "shared/book/Retry.h"
#include "shared/services/Messages.h"
#include "shared/window/StandardWarnings.h"

namespace book {

namespace {

void setIfPresent(rt::Record& rec, std::string_view field, const rt::Value& v)
{
    if (rec.index(field) >= 0) rec.set(field, v);
}

}  // namespace

void Form::complete(bool fromToolbar)
{
    if (rq_.request != 3) {
        // OK lets every control accept its value first; a toolbar save takes them as they are.
        if (fromToolbar) {
            takeFields();
        } else if (!acceptFields() || !acceptMore()) {
            glo::VCRREQUEST = 0;
            return;
        }
        if (!checks()) {
            glo::VCRREQUEST = 0;
            return;
        }
    }
    const bool differs = rec().values() != snapshot_ || markedChanged();
    if (spec_.ask && rq_.request == 2 && differs &&
        !SOOB("Изменить эти данные ?", "Внимание!", 1, SoobIcon::Exclamation)) {
        close(2);
        return;
    }
    if (rq_.request == 3 && spec_.ask && spec_.askDelete &&
        !SOOB("Удалить эти данные ?", "Внимание!", 1, SoobIcon::Exclamation)) {
        close(2);
        return;
    }
    if (rq_.request != 3 && !checksAfterAsking()) {
        glo::VCRREQUEST = 0;
        return;
    }
    rt::Record& r = rec();
    setIfPresent(r, "USER_ID", static_cast<std::int64_t>(glo::IDSOTR.load()));
    setIfPresent(r, "DATZ", static_cast<std::int64_t>(rt::today()));
    if (spec_.kind != 0) setIfPresent(r, "PRIZ_SPR", spec_.kind);
    stamp(r);
    if (spec_.history) spec_.history->save(r);
    write(differs);
}

void Form::gaveUp(rt::Button b)
{
    if (b == rt::No) close(2);
    else refused();
}

void Form::refused()
{
    if (spec_.refocus) focusFirst();
    glo::VCRREQUEST = 0;
}

void Form::write(bool differs)
{
    rt::Table& t = rt::Table::of(*spec_.primary);
    switch (rq_.request) {
    case 1: {
        bool added;
        {
            rt::WaitCursor wait;
            added = t.add();
        }
        if (added) {
            close(1);
            return;
        }
        // Only a key the new row duplicates is named; without one the form says nothing,
        // unless it tells such a refusal as any other.
        const bool duplicate = t.status().code == rt::kDuplicateKey;
        if (const rt::KeyDef* key = duplicate ? t.duplicateKey() : nullptr)
            wnd::standardWarning(24, t.status(), {std::string(spec_.primary->prefix) + ":" +
                                                  std::string(key->name)});
        else if (!duplicate || spec_.unknownDuplicateWarns)
            wnd::standardWarning(14, t.status());
        refused();
        return;
    }
    case 2: {
        const bool needed =
            spec_.stampsCount ? rec().values() != snapshot_ : differs || changedMore();
        const Retried r = retryWrite(16, [&] { return needed ? spec_.update(1) : 0; },
                                     [](int result) { return result != 2; });
        if (r.result == 0) {
            close(!needed && glo::VCRREQUEST != 0 ? 2 : 1);
        } else if (r.result == 2) {
            // Another station changed the row: it is shown as it is stored now.
            show();
            refused();
        } else {
            gaveUp(r.gaveUp);
        }
        return;
    }
    case 3: {
        const Retried r = retryWrite(18, spec_.remove, [](int) { return true; });
        if (r.result == 0) close(1);
        else gaveUp(r.gaveUp);
        return;
    }
    default:
        close(2);
        return;
    }
}

}  // namespace book

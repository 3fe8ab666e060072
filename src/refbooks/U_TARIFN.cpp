// U_TARIFN, the update form of one grade of the tariff grid, called by TARIF_NEW. Its
// differences from the shell's form: three fields that all take the ditto key, the grade
// kept within 1..99, the duplicate test on grid number and grade, and a change that writes
// only when a field differs.
#include "refbooks/U_TARIFN.h"

#include "common/RI.h"
#include "shared/book/Form.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"

#include <string>

namespace {

// Control names of the form.
constexpr const char* kGrid = "?SPR:S_NAME";
constexpr const char* kGrade = "?SPR:KOD_SPR";
constexpr const char* kTariff = "?SPR:L_NAME";

book::History history;  // the row last saved, from any thread

class UTarifn : public book::Form {
public:
    using book::Form::Form;

protected:
    // Another row of kind 36 with the same grid number and grade is a duplicate; a test that
    // cannot run refuses as one does, after SQLERR has told why.
    bool checks() override
    {
        return unique(
            "SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 36 AND S_NAME = ? AND KOD_SPR = ?",
            {rt::Value(rec().clip("SPR:S_NAME")), rt::Value(rec().toInt("SPR:KOD_SPR"))},
            rec().toInt("SPR:ID_SPR"), kGrade);
    }
};

book::FormSpec tariffForm()
{
    book::FormSpec s;
    s.procedure = "U_TARIFN";
    s.help = "~U_SPEC";
    s.at = {0, 0, 150, 84};
    s.kind = 36;
    s.primary = &db::SPRAV;
    s.tables = {&db::SPRAV, &db::FINT};
    s.layout = [](rt::Window& w) {
        w.addPrompt("?Prompt:Grid", {6, 8, 54, 10}, "№ сетки:");
        w.addEntry(kGrid, {64, 6, 40, 12}, "@s5");
        w.addPrompt("?Prompt:Grade", {6, 26, 54, 10}, "Разряд:");
        w.addSpin(kGrade, {64, 24, 24, 12}, 1, 99, 1, "@n2b");
        w.addPrompt("?Prompt:Tariff", {6, 44, 54, 10}, "Тариф (руб):");
        w.addEntry(kTariff, {64, 42, 56, 12}, "@n_10.3");
        w.addButton("?OK", {52, 64, 44, 16}, "", "OK.ICO");
        w.addButton("?Cancel", {100, 64, 44, 16}, "", "CANCEL.ICO");
    };
    s.fields = {{kGrid, "SPR:S_NAME", "@s5", true},
                {kGrade, "SPR:KOD_SPR", "@n2b", true, 1, 99},
                {kTariff, "SPR:L_NAME", "@n_10.3", true}};
    s.history = &history;
    s.snap = RISnap_SPRAV;
    s.update = RIUpdate_SPRAV;
    s.remove = RIDelete_SPRAV;
    s.stampsCount = false;
    s.toolbarHelp = false;
    return s;
}

}  // namespace

void U_TARIFN()
{
    UTarifn(tariffForm()).run();
}

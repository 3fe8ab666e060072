// U_PRICHIN, the update form of one change reason, called by PRICHINA. Its differences from
// the shell's form: the code and name entries, the quote refusal on the name, and the
// duplicate test: another reason with the same code or the same name.
#include "refbooks/U_PRICHIN.h"

#include "common/RI.h"
#include "shared/book/Form.h"
#include "shared/records/SPRAV.h"

#include <string>

namespace {

constexpr const char* kCode = "?SPR:S_NAME";
constexpr const char* kName = "?SPR:L_NAME";

book::History history;  // the row last saved, from any thread

std::string trimmedRight(std::string s)
{
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

class UPrichin : public book::Form {
public:
    using book::Form::Form;

protected:
    bool checks() override
    {
        const std::string name = rec().clip("SPR:L_NAME");
        if (!noQuotes(name, "наименовании", kName)) return false;
        // A reason is known by its code and by its name alike: either one met on another row
        // makes a duplicate. Trailing blanks do not tell two values apart. A test that cannot
        // run refuses as a duplicate does, after SQLERR has told why.
        const std::string code = trimmedRight(rec().clip("SPR:S_NAME"));
        return unique("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 3 AND "
                      "(TRIM(TRAILING FROM S_NAME) = ? OR TRIM(TRAILING FROM L_NAME) = ?)",
                      {rt::Value(code), rt::Value(trimmedRight(name))},
                      rec().toInt("SPR:ID_SPR"), kName);
    }
};

book::FormSpec reasonForm()
{
    book::FormSpec s;
    s.procedure = "U_PRICHIN";
    s.help = "~U_PRICHIN";
    s.at = {0, 0, 300, 66};
    s.kind = 3;
    s.primary = &db::SPRAV;
    s.tables = {&db::SPRAV};
    s.layout = [](rt::Window& w) {
        w.addPrompt("?Prompt:Code", {6, 8, 54, 10}, "Код:");
        w.addEntry(kCode, {64, 6, 24, 12}, "@s2");
        w.addPrompt("?Prompt:Name", {6, 26, 57, 10}, "Наименование:");
        w.addEntry(kName, {64, 24, 230, 12}, "@s130");
        w.addButton("?OK", {202, 44, 44, 16}, "", "OK.ICO");
        w.addButton("?Cancel", {250, 44, 44, 16}, "", "CANCEL.ICO");
    };
    s.fields = {{kCode, "SPR:S_NAME", "@s2", true}, {kName, "SPR:L_NAME", "@s130", true}};
    s.history = &history;
    s.snap = RISnap_SPRAV;
    s.update = RIUpdate_SPRAV;
    s.remove = RIDelete_SPRAV;
    return s;
}

}  // namespace

void U_PRICHIN()
{
    UPrichin(reasonForm()).run();
}

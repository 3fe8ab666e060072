// U_TIPDSE, the update form of one part type, called by TIPKTS. Its differences from the
// shell's form: the designation drawn in the type's colour and its colour button, a built-in
// type's designation not editable, the quote and duplicate tests on the designation, and a
// new order number of the materials or "TNOR" type copied onto the rows of kind 11 or 22.
#include "refbooks/U_TIPDSE.h"

#include "common/RI.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Colour.h"
#include "runtime/ui/Dialogs.h"
#include "shared/Globals.h"
#include "shared/book/Form.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Messages.h"

#include <string>

namespace {

constexpr const char* kName = "?SPR:S_NAME";
constexpr const char* kOrder = "?SPR:KLASS_SPR";
constexpr const char* kColour = "?Colour";

book::History history;  // the row last saved, from any thread

class UTipdse : public book::Form {
public:
    using book::Form::Form;

    // After a completed write: the order number of a built-in type copied onto its rows.
    void copyOrder() const
    {
        if (glo::GLOBALRESPONSE != 1 || request() == 3) return;
        const int kind = code_ == "MATER" ? 11 : code_ == "TNOR" ? 22 : 0;
        if (kind == 0) return;
        const std::int64_t now = rt::Table::of(db::SPRAV).rec().toInt("SPR:KLASS_SPR");
        if (now == start_) return;
        constexpr std::string_view sql = "UPDATE SPRAV SET KLASS_SPR = ? WHERE PRIZ_SPR = ?";
        rt::Session& s = rt::Session::current();
        if (!s.exec(sql, {rt::Value(now), rt::Value(kind)})) svc::reportSqlFailure(s.error(), sql);
    }

protected:
    void showMore() override
    {
        const rt::Record& r = rec();
        window().setColour(kName, r.isNull("SPR:KOD_SPR") ? 0 : rt::fromColorRef(r.toInt("SPR:KOD_SPR")));
        if (!seen_) {
            seen_ = true;
            code_ = std::string(rt::utf8::trim(r.clip("SPR:L_NAME")));
            start_ = r.isNull("SPR:KLASS_SPR") ? 0 : r.toInt("SPR:KLASS_SPR");
            if (!code_.empty()) window().disable(kName);
        }
    }

    bool event(const rt::Event& e) override
    {
        if (!e.is(rt::EventKind::Accepted, kColour)) return false;
        rt::Record& r = rec();
        const std::int32_t now = r.isNull("SPR:KOD_SPR") ? 0 : rt::fromColorRef(r.toInt("SPR:KOD_SPR"));
        if (auto picked = rt::colourDialog("Выбор цвета", now)) {
            r.set("SPR:KOD_SPR", rt::toColorRef(*picked));
            window().setColour(kName, *picked);
        }
        return true;
    }

    bool checks() override
    {
        const std::string name = rec().clip("SPR:S_NAME");
        if (!noQuotes(name, "обозначении", kName)) return false;
        std::string bare = name;
        bare.erase(bare.find_last_not_of(' ') + 1);
        return unique(
            "SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 15 AND TRIM(TRAILING FROM S_NAME) = ?",
            {rt::Value(bare)}, rec().isNull("SPR:ID_SPR") ? 0 : rec().toInt("SPR:ID_SPR"), kName);
    }

private:
    bool seen_ = false;
    std::string code_;        // a built-in type's code
    std::int64_t start_ = 0;  // the order number the form opened with
};

book::FormSpec typeForm()
{
    book::FormSpec s;
    s.procedure = "U_TIPDSE";
    s.help = "~U_TIPKTS";
    s.at = {0, 0, 230, 66};
    s.kind = 15;
    s.primary = &db::SPRAV;
    s.tables = {&db::FINT, &db::SPRAV};
    s.layout = [](rt::Window& w) {
        w.addPrompt("?Prompt:Name", {6, 8, 50, 10}, "Обозначение:");
        w.addEntry(kName, {58, 6, 120, 12}, "@s30");
        w.addButton(kColour, {182, 4, 44, 16}, "Цвет в КК", "EVENT.ICO");
        w.addPrompt("?Prompt:Order", {6, 26, 50, 10}, "№ п.п.:");
        w.addSpin(kOrder, {58, 24, 40, 12}, 1, 100, 1, "@n-7");
        w.addButton("?OK", {134, 46, 44, 16}, "", "OK.ICO");
        w.addButton("?Cancel", {182, 46, 44, 16}, "", "CANCEL.ICO");
    };
    s.fields = {{kName, "SPR:S_NAME", "@s30", true}, {kOrder, "SPR:KLASS_SPR", "@n-7", true, 1, 100}};
    s.history = &history;
    s.snap = RISnap_SPRAV;
    s.update = RIUpdate_SPRAV;
    s.remove = RIDelete_SPRAV;
    return s;
}

}  // namespace

void U_TIPDSE()
{
    UTipdse form(typeForm());
    form.run();
    form.copyOrder();
}

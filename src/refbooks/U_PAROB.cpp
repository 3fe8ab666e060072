// U_PAROB, the form of one parameter value of a tooling position. Its differences from the
// shell's form: the PARAMOSN row the caller prepared, the parameter chosen in the parameters
// book (at once on insert), its name and unit shown beside, the numeric test for a parameter
// with a unit, and no question of its own before a delete.
#include "refbooks/U_PAROB.h"

#include "common/RI.h"
#include "refbooks/PARAMOSN.h"
#include "runtime/db/Table.h"
#include "shared/Globals.h"
#include "shared/book/Form.h"
#include "shared/book/SideRead.h"
#include "shared/records/OBOR.h"
#include "shared/records/PARAMOSN.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Lookups.h"
#include "shared/services/Messages.h"

#include <cctype>

namespace paramval {

bool isNumber(std::string_view t)
{
    std::size_t i = 0, n = t.size();
    while (i < n && t[i] == ' ') ++i;
    while (n > i && t[n - 1] == ' ') --n;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    int digits = 0, points = 0;
    for (; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (std::isdigit(c)) ++digits;
        else if ((c == '.' || c == ',') && ++points <= 1) continue;
        else return false;
    }
    return digits > 0;
}

}  // namespace paramval

namespace {

// Control names of the form.
constexpr const char* kName = "?Name";
constexpr const char* kLookup = "?Lookup";
constexpr const char* kId = "?PRO:ID_PAROB";
constexpr const char* kValue = "?PRO:PRVAL";
constexpr const char* kUnit = "?UnitText";

book::History history;  // the value last saved, from any thread

class UParob : public book::Form {
public:
    using book::Form::Form;

protected:
    void showMore() override
    {
        showParameter();
        // An insert starts with the parameters book, as the look-up button would.
        if (request() == 1 && !lookedUp_) {
            lookedUp_ = true;
            lookup();
        }
    }

    // OK's pass: the parameter must be one (the id is required), then the value its test.
    bool acceptMore() override { return acceptId() && acceptValue(); }

    bool event(const rt::Event& e) override
    {
        if (e.is(rt::EventKind::Accepted, kLookup)) {
            lookup();
            return true;
        }
        if (e.is(rt::EventKind::Accepted, kId)) {
            takeId(window().value(kId));
            acceptId();
            return true;
        }
        if (e.is(rt::EventKind::Accepted, kValue)) {
            rec().set("PRO:PRVAL", rt::fitString(window().value(kValue), 50));
            acceptValue();
            return true;
        }
        if (e.kind == rt::EventKind::AlertKey && e.key == rt::keys::CtrlQuote && e.control == kId &&
            request() != 3) {
            rec().set("PRO:ID_PAROB", spec().history->value(rec(), "PRO:ID_PAROB"));
            window().setValue(kId, book::fieldText(rec(), spec().fields[0]));
            acceptId();
            return true;
        }
        return false;
    }

private:
    std::int32_t id() { return static_cast<std::int32_t>(rec().toInt("PRO:ID_PAROB")); }

    void takeId(const std::string& text)
    {
        rec().set("PRO:ID_PAROB", book::fieldValue(rec(), spec().fields[0], text));
    }

    // The parameter's name and unit beside the fields; none for an id that names no
    // parameter (a row of another kind included).
    bool showParameter()
    {
        name_.clear();
        unitId_ = 0;
        bool found = false;
        if (id() != 0)
            book::sideRead("SELECT L_NAME, KOD_SPR FROM SPRAV WHERE ID_SPR = ? AND PRIZ_SPR = 17",
                           {rt::Value(static_cast<std::int64_t>(id()))}, [&](rt::Row& r) {
                               name_ = r.cols[0].isNull() ? std::string() : r.cols[0].toString();
                               unitId_ = static_cast<std::int32_t>(r.cols[1].toInt());
                               found = true;
                               return false;
                           });
        window().setValue(kName, name_);
        window().setValue(kUnit, unitId_ ? GET_SPRAV(unitId_, 5) : std::string());
        window().setValue(kId, book::fieldText(rec(), spec().fields[0]));
        return found;
    }

    // The parameters book in select mode; true when a parameter was picked.
    bool lookup()
    {
        rt::Record& spr = rt::Table::of(db::SPRAV).rec();
        spr.set("SPR:ID_SPR", id());
        glo::GLOBALREQUEST = 4;
        PARAMOSN();
        const int answer = glo::GLOBALRESPONSE;
        glo::GLOBALRESPONSE = 2;
        if (answer == 1) rec().set("PRO:ID_PAROB", spr.toInt("SPR:ID_SPR"));
        showParameter();
        window().display();
        return answer == 1;
    }

    // The id must name a parameter; one that does not opens the book, and a cancel there
    // leaves the focus on the id.
    bool acceptId()
    {
        if (showParameter()) return true;
        if (lookup() && showParameter()) return true;
        window().select(kId);
        return false;
    }

    bool acceptValue()
    {
        if (unitId_ == 0 || paramval::isNumber(rec().clip("PRO:PRVAL"))) return true;
        SOOB("Значение содержит строковые символы");
        window().select(kValue);
        return false;
    }

    std::string name_;
    std::int32_t unitId_ = 0;
    bool lookedUp_ = false;
};

book::FormSpec valueForm()
{
    book::FormSpec s;
    s.procedure = "U_PAROB";
    s.help = "~U_PAROB";
    s.at = {0, 0, 300, 84};
    s.primary = &db::PARAMOSN;
    s.tables = {&db::FSTR, &db::OBOR, &db::PARAMOSN, &db::SPRAV};
    s.layout = [](rt::Window& w) {
        w.addPrompt("?Prompt:Name", {6, 8, 44, 10}, "Параметр:");
        w.addText(kName, {54, 6, 200, 12});
        w.addButton(kLookup, {258, 4, 16, 16}, "", "LOOKUP.ICO");
        w.addEntry(kId, {54, 24, 60, 12}, "@n-14");
        w.addPrompt("?Prompt:Value", {6, 44, 44, 10}, "Значение:");
        w.addEntry(kValue, {54, 42, 160, 12}, "@s50");
        w.addText(kUnit, {218, 42, 60, 12});
        w.addButton("?OK", {202, 64, 44, 16}, "", "OK.ICO");
        w.addButton("?Cancel", {250, 64, 44, 16}, "", "CANCEL.ICO");
    };
    s.fields = {{kId, "PRO:ID_PAROB", "@n-14", true}, {kValue, "PRO:PRVAL", "@s50", true}};
    s.history = &history;
    s.snap = RISnap_PARAMOSN;
    s.update = RIUpdate_PARAMOSN;
    s.remove = RIDelete_PARAMOSN;
    s.stampsCount = false;
    s.clearOnInsert = false;
    s.askDelete = false;
    return s;
}

}  // namespace

void U_PAROB()
{
    UParob(valueForm()).run();
}

// U_PARAMOSN, the update form of one tooling parameter, called by PARAMOSN. Its differences
// from the shell's form: the name and the designation, the unit field (a 15-character text
// that must name a kind-2 row whole, blank for none), the quote and duplicate tests on the
// name, KOD_SPR stamped with the unit, and a change written only when something differs.
#include "refbooks/U_PARAMOSN.h"

#include "common/RI.h"
#include "runtime/db/Table.h"
#include "shared/book/Form.h"
#include "shared/book/SideRead.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"

#include <algorithm>

namespace {

// Control names of the form.
constexpr const char* kName = "?SPR:L_NAME";
constexpr const char* kCode = "?SPR:S_NAME";
constexpr const char* kUnit = "?Unit";

constexpr int kUnitText = 15;  // the unit field's text

book::History history;  // the row last saved, from any thread

class UParamosn : public book::Form {
public:
    using book::Form::Form;

protected:
    void noted() override
    {
        unitId_ = static_cast<std::int32_t>(rec().toInt("SPR:KOD_SPR"));
        givenUnit_ = unitId_;
    }

    void opened() override { fillUnits(); }

    // The unit of the row as the buffer now holds it (after a change by another station too).
    void showMore() override
    {
        unitId_ = static_cast<std::int32_t>(rec().toInt("SPR:KOD_SPR"));
        givenUnit_ = unitId_;
        showUnit();
    }

    bool acceptMore() override { return takeUnit(); }

    bool event(const rt::Event& e) override
    {
        if (e.is(rt::EventKind::Accepted, kUnit)) {
            takeUnit();
            return true;
        }
        return false;
    }

    bool checks() override
    {
        const std::string name = rec().clip("SPR:L_NAME");
        return noQuotes(name, "наименовании", kName) &&
               unique("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 17 AND L_NAME = ?",
                      {rt::Value(name)}, rec().toInt("SPR:ID_SPR"), kName);
    }

    void stamp(rt::Record& r) override { r.set("SPR:KOD_SPR", unitId_); }

    bool changedMore() override { return unitId_ != givenUnit_; }

private:
    // The unit text of an id: the first 15 characters of its short name; blank for none.
    std::string unitText(std::int32_t id) const
    {
        for (const book::SpravEntry& u : units_)
            if (u.id == id) return rt::fitString(u.name, kUnitText);
        return {};
    }

    // The unit list: every kind-2 row by short name, read beside the buffer, which keeps
    // the row the form works on. A unit text cut to 15 names no entry and selects none.
    void fillUnits()
    {
        if (!book::readSprav({2}, units_)) {
            close(2);
            return;
        }
        std::stable_sort(units_.begin(), units_.end(),
                         [](const book::SpravEntry& a, const book::SpravEntry& b) {
                             return a.name < b.name;
                         });
        showUnit();
    }

    // The unit's text, blank for none. A unit id that names no unit row (it is gone) is no
    // unit, as its blank text says: a save, by OK or by the record toolbar, stores 0.
    void showUnit()
    {
        const std::string text = unitText(unitId_);
        if (text.empty()) unitId_ = 0;
        book::showSprav(window(), kUnit, units_, text);
        window().setValue(kUnit, text);
    }

    // A blank text is no unit; any other must equal a unit's short name whole (letter case
    // too), else the focus stays on the field and the unit is kept.
    bool takeUnit()
    {
        std::string text = rt::fitString(window().value(kUnit), kUnitText);
        text.erase(text.find_last_not_of(' ') + 1);
        if (text.empty()) {
            unitId_ = 0;
            return true;
        }
        for (const book::SpravEntry& u : units_)
            if (u.name == text) {
                unitId_ = u.id;
                return true;
            }
        window().select(kUnit);
        return false;
    }

    std::vector<book::SpravEntry> units_;
    std::int32_t unitId_ = 0;     // the chosen unit, kept apart from the row until the write
    std::int32_t givenUnit_ = 0;  // the unit of the row as it came
};

book::FormSpec parameterForm()
{
    book::FormSpec s;
    s.procedure = "U_PARAMOSN";
    s.help = "~U_PARAMOSN";
    s.at = {0, 0, 300, 84};
    s.kind = 17;
    s.primary = &db::SPRAV;
    s.tables = {&db::FINT, &db::SPRAV};
    s.layout = [](rt::Window& w) {
        w.addPrompt("?Prompt:Name", {6, 8, 60, 10}, "Наименование:");
        w.addEntry(kName, {70, 6, 224, 12}, "@s130");
        w.addPrompt("?Prompt:Code", {6, 26, 60, 10}, "Обозначение:");
        w.addEntry(kCode, {70, 24, 60, 12}, "@s10");
        w.addPrompt("?Prompt:Unit", {6, 44, 60, 10}, "Ед. измерения:");
        w.addDropList(kUnit, {70, 42, 80, 12}, "@s15", true);
        w.setTip(kUnit, "Если единица измерения установлена, параметр будет проверяться на "
                        "числовое значение.\nВ противном случае очистите данное поле.");
        w.addButton("?OK", {202, 64, 44, 16}, "", "OK.ICO");
        w.addButton("?Cancel", {250, 64, 44, 16}, "", "CANCEL.ICO");
    };
    s.fields = {{kName, "SPR:L_NAME", "@s130", true}, {kCode, "SPR:S_NAME", "@s10", true}};
    s.history = &history;
    s.snap = RISnap_SPRAV;
    s.update = RIUpdate_SPRAV;
    s.remove = RIDelete_SPRAV;
    s.stampsCount = false;
    return s;
}

}  // namespace

void U_PARAMOSN()
{
    UParamosn(parameterForm()).run();
}

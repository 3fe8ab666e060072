// U_RESURS, the update form of one resource, called by RESURSES. Its differences from the
// shell's form: the name entry, the unit field (a drop list of the kind-2 rows whose text must
// name a unit), the quote and duplicate tests on the name, KOD_SPR stamped with the unit.
#include "refbooks/U_RESURS.h"

#include "common/RI.h"
#include "runtime/db/Table.h"
#include "shared/book/Form.h"
#include "shared/book/SideRead.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"

#include <algorithm>

namespace {

// Control names of the form.
constexpr const char* kName = "?SPR:S_NAME";
constexpr const char* kUnit = "?Unit";

book::History history;  // the name last written, from any thread

class UResurs : public book::Form {
public:
    using book::Form::Form;

protected:
    void noted() override { unitId_ = static_cast<std::int32_t>(rec().toInt("SPR:KOD_SPR")); }

    void opened() override { fillUnits(); }

    // The unit of the row as the buffer now holds it (after a change by another station too).
    void showMore() override
    {
        unitId_ = static_cast<std::int32_t>(rec().toInt("SPR:KOD_SPR"));
        unitText_.clear();
        for (const book::SpravEntry& u : units_)
            if (u.id == unitId_) {
                unitText_ = u.name;
                break;
            }
        window().setValue(kUnit, unitText_);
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
        const std::string name = rec().clip("SPR:S_NAME");
        return noQuotes(name, "наименовании", kName) &&
               unique("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 5 AND S_NAME = ?",
                      {rt::Value(name)}, rec().toInt("SPR:ID_SPR"), kName);
    }

    void stamp(rt::Record& r) override { r.set("SPR:KOD_SPR", unitId_); }

private:
    // The unit list: every kind-2 row by name; the unit text from the chosen unit id. The
    // rows are read beside the buffer, which keeps the row the form works on.
    void fillUnits()
    {
        unitText_.clear();
        if (!book::readSprav({2}, units_)) {
            close(2);
            return;
        }
        for (const book::SpravEntry& u : units_)
            if (u.id == unitId_) {
                unitText_ = u.name;
                break;
            }
        std::stable_sort(units_.begin(), units_.end(),
                         [](const book::SpravEntry& a, const book::SpravEntry& b) {
                             return a.name < b.name;
                         });
        book::showSprav(window(), kUnit, units_, unitText_);
    }

    // The unit field's text must name a unit of the list; otherwise the focus stays there.
    bool takeUnit()
    {
        const std::string text = rt::fitString(window().value(kUnit), 30);
        for (const book::SpravEntry& u : units_)
            if (u.name == text) {
                unitId_ = u.id;
                unitText_ = u.name;
                return true;
            }
        window().select(kUnit);
        return false;
    }

    std::vector<book::SpravEntry> units_;
    std::int32_t unitId_ = 0;
    std::string unitText_;
};

book::FormSpec resourceForm()
{
    book::FormSpec s;
    s.procedure = "U_RESURS";
    s.help = "~U_RESURS";
    s.at = {0, 0, 220, 84};
    s.kind = 5;
    s.primary = &db::SPRAV;
    s.tables = {&db::FINT, &db::SPRAV};
    s.layout = [](rt::Window& w) {
        w.addPanel("?Panel", {2, 2, 216, 58});
        w.addPrompt("?Prompt:Name", {8, 12, 64, 10}, "Наименование:");
        w.addEntry(kName, {74, 10, 138, 12}, "@s30");
        w.addPrompt("?Prompt:Unit", {8, 34, 64, 10}, "Ед. измерения:");
        w.addDropList(kUnit, {74, 32, 138, 12}, "@s30", true);
        w.addButton("?OK", {122, 64, 44, 16}, "", "ok");
        w.addButton("?Cancel", {170, 64, 44, 16}, "", "cancel");
    };
    s.fields = {{kName, "SPR:S_NAME", "@s30", true}};
    s.history = &history;
    s.snap = RISnap_SPRAV;
    s.update = RIUpdate_SPRAV;
    s.remove = RIDelete_SPRAV;
    s.stampsCount = true;
    return s;
}

}  // namespace

void U_RESURS()
{
    UResurs(resourceForm()).run();
}

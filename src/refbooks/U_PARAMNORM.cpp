// U_PARAMNORM, the form of one norming parameter. Its differences from the shell's form:
// kind 18, the name in L_NAME, a unit list that only sub-parameters use, a clear button, the
// duplicate test over the whole kind, and the parent kept as the tree gave it.
#include "refbooks/U_PARAMNORM.h"

#include "common/RI.h"
#include "shared/book/Form.h"
#include "shared/book/SideRead.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"

#include <algorithm>

namespace {

constexpr const char* kName = "?SPR:L_NAME";
constexpr const char* kUnit = "?Unit";
constexpr const char* kClear = "?ClearUnit";
constexpr int kUnitText = 15;

book::History history;  // the row last saved, from any thread

class UParamnorm : public book::Form {
public:
    using book::Form::Form;

protected:
    void noted() override { unitId_ = static_cast<std::int32_t>(rec().toInt("SPR:KOD_SPR")); }

    void opened() override
    {
        if (!book::readSprav({2}, units_)) {
            close(2);
            return;
        }
        std::stable_sort(units_.begin(), units_.end(),
                         [](const book::SpravEntry& a, const book::SpravEntry& b) {
                             return a.name < b.name;
                         });
        std::string text;
        for (const book::SpravEntry& u : units_)
            if (u.id == unitId_) {
                text = rt::fitString(u.name, kUnitText);
                break;
            }
        book::showSprav(window(), kUnit, units_, text);
        if (!units_.empty()) window().setValue(kUnit, text);
        // Only sub-parameters carry a unit.
        if (rec().toInt("SPR:ID_SPAR") == 0) window().disable(kUnit);
    }

    bool event(const rt::Event& e) override
    {
        if (e.is(rt::EventKind::Accepted, kUnit)) {
            const int n = window().selected(kUnit);
            if (rec().toInt("SPR:ID_SPAR") != 0 && n >= 1 &&
                n <= static_cast<int>(units_.size()))
                unitId_ = units_[static_cast<std::size_t>(n - 1)].id;
            return true;
        }
        if (e.is(rt::EventKind::Accepted, kClear)) {
            window().setValue(kUnit, "");
            unitId_ = 0;
            return true;
        }
        return false;
    }

    // Another kind-18 row with the name stops the save, whatever the message answers; the
    // name is bound and the row's own id skipped.
    bool checks() override
    {
        return unique("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 18 AND L_NAME = ?",
                      {rt::Value(rec().clip("SPR:L_NAME"))}, rec().toInt("SPR:ID_SPR"), kName);
    }

    void stamp(rt::Record& r) override { r.set("SPR:KOD_SPR", unitId_); }

private:
    std::vector<book::SpravEntry> units_;
    std::int32_t unitId_ = 0;
};

book::FormSpec normForm()
{
    book::FormSpec s;
    s.procedure = "U_PARAMNORM";
    s.help = "~U_PARAMOSN";
    s.at = {0, 0, 300, 84};
    s.kind = 18;
    s.primary = &db::SPRAV;
    s.tables = {&db::FINT, &db::SPRAV};
    s.layout = [](rt::Window& w) {
        w.addPrompt("?Prompt:Name", {6, 8, 60, 10}, "Наименование:");
        w.addEntry(kName, {70, 6, 224, 12}, "@s130");
        w.addPrompt("?Prompt:Unit", {6, 30, 60, 10}, "Ед. измерения:");
        w.addDropList(kUnit, {70, 28, 120, 12}, "@s30");
        w.addButton(kClear, {194, 26, 16, 16}, "", "CLEAR.ico");
        w.setTip(kClear, "Очистить единицу измерения");
        w.addButton("?OK", {202, 64, 44, 16}, "", "OK.ICO");
        w.addButton("?Cancel", {250, 64, 44, 16}, "", "CANCEL.ICO");
    };
    s.fields = {{kName, "SPR:L_NAME", "@s130", true}};
    s.history = &history;
    s.snap = RISnap_SPRAV;
    s.update = RIUpdate_SPRAV;
    s.remove = RIDelete_SPRAV;
    s.stampsCount = true;
    s.clearOnInsert = false;  // the parent comes from the tree
    return s;
}

}  // namespace

void U_PARAMNORM()
{
    UParamnorm(normForm()).run();
}

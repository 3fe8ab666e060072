// U_RESURS, the update form of one resource, called by RESURSES. Its differences from the
// shell's form: the name entry, the unit field (a drop list of the kind-2 rows whose text must
// name a unit), the quote and duplicate tests on the name, KOD_SPR stamped with the unit.
#include "refbooks/U_RESURS.h"

#include "common/RI.h"
#include "runtime/db/Table.h"
#include "runtime/view/View.h"
#include "shared/book/Form.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Messages.h"
#include "shared/services/SqlText.h"
#include "shared/window/StandardWarnings.h"

#include <algorithm>

namespace {

// Control names of the form.
constexpr const char* kName = "?SPR:S_NAME";
constexpr const char* kUnit = "?Unit";

book::History history;  // the name last written, from any thread

struct Unit {
    std::string name;
    std::int32_t id = 0;
    int kind = 0;
};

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
        for (const Unit& u : units_)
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
        if (name.find_first_of("'\"") != std::string::npos) {
            SOOB("Одинарные и двойные кавычки в наименовании не допустимы.", "Внимание !");
            window().select(kName);
            return false;
        }
        rt::Table& fint = rt::Table::of(db::FINT);
        fint.rec().clear();
        const std::string sql =
            "SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 5 AND S_NAME = " + svc::sqlLiteral(name);
        fint.setSql(sql);
        SQLERR(sql);
        const std::int64_t own = rec().toInt("SPR:ID_SPR");
        while (fint.next()) {
            if (fint.rec().toInt("FIN:RVAL") == own) continue;
            SOOB("Дублирование записи !");
            window().select(kName);
            return false;
        }
        return true;
    }

    void stamp(rt::Record& r) override { r.set("SPR:KOD_SPR", unitId_); }

private:
    // The unit list: every kind-2 row by name; the unit text from the chosen unit id.
    void fillUnits()
    {
        units_.clear();
        unitText_.clear();
        rt::View v(db::SPRAV);
        bool ok = v.setOrder("SPR:I_PR_SNAME");
        if (!v.setFilter("SPR:PRIZ_SPR = 2") || !ok) wnd::standardWarning(36, v.error());
        v.setFetchSize(10);
        if (!v.open()) wnd::standardWarning(36, v.error());
        const rt::Record& r = rt::Table::of(db::SPRAV).rec();
        while (v.next()) {
            Unit u{r.clip("SPR:S_NAME"), static_cast<std::int32_t>(r.toInt("SPR:ID_SPR")),
                   static_cast<int>(r.toInt("SPR:PRIZ_SPR"))};
            if (unitText_.empty() && u.id == unitId_) unitText_ = u.name;
            units_.push_back(std::move(u));
        }
        if (v.isOpen() && v.error().code != rt::View::kEndOfData) {
            wnd::standardWarning(35, v.error(), {"SPRAV"});
            close(2);
            return;
        }
        std::stable_sort(units_.begin(), units_.end(),
                         [](const Unit& a, const Unit& b) { return a.name < b.name; });
        std::vector<rt::ListRow> rows;
        int at = 0;
        for (const Unit& u : units_) {
            rows.push_back(rt::ListRow{{u.name}});
            if (!unitText_.empty() && u.name == unitText_ && at == 0)
                at = static_cast<int>(rows.size());
        }
        if (units_.empty()) unitText_.clear();
        window().setRows(kUnit, std::move(rows));
        window().setSelected(kUnit, at);
        window().setValue(kUnit, unitText_);
    }

    // The unit field's text must name a unit of the list; otherwise the focus stays there.
    bool takeUnit()
    {
        const std::string text = rt::fitString(window().value(kUnit), 30);
        for (const Unit& u : units_)
            if (u.name == text) {
                unitId_ = u.id;
                unitText_ = u.name;
                return true;
            }
        window().select(kUnit);
        return false;
    }

    std::vector<Unit> units_;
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

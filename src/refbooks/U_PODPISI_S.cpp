// U_PODPISI_S, the signing position form on the flat-book shell. Its differences: the
// property as an option group, the line number shown only for a printed signature, the rules
// of the signing order (one approver per type, a new position last, the printed line given)
// and the unsigned signature slots renamed with the position.
#include "refbooks/U_PODPISI_S.h"

#include "common/RI.h"
#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "shared/Globals.h"
#include "shared/book/Form.h"
#include "shared/book/SideRead.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Messages.h"

#include <array>
#include <string>

namespace {

constexpr const char* kName = "?SPR:S_NAME";
constexpr const char* kProperty = "?SPR:KOD_SPR";
constexpr const char* kNumber = "?SPR:L_NAME";
constexpr const char* kNumberPrompt = "?Prompt:Number";
// The radios in tab order and the property each stands for.
constexpr std::array<const char*, 4> kRadios = {"?Property:0", "?Property:3", "?Property:1",
                                                "?Property:2"};
constexpr std::array<int, 4> kValues = {0, 3, 1, 2};

book::History history;  // the position last saved, from any thread

class UPodpisi : public book::Form {
public:
    using book::Form::Form;

    // After the form: the unsigned slots take a changed name.
    void renameSlots() const;

protected:
    void noted() override
    {
        docType_ = static_cast<std::int32_t>(rec().toInt("SPR:ID_SPAR"));
        id_ = static_cast<std::int32_t>(rec().toInt("SPR:ID_SPR"));
        oldName_ = rec().clip("SPR:S_NAME");
    }

    void opened() override
    {
        for (const char* r : kRadios) window().alert(r, rt::keys::CtrlQuote);
    }

    void showMore() override
    {
        const int value = static_cast<int>(rec().toInt("SPR:KOD_SPR"));
        int at = 1;
        for (std::size_t i = 0; i < kValues.size(); ++i)
            if (kValues[i] == value) at = static_cast<int>(i) + 1;
        window().setSelected(kProperty, at);
        window().setValue(kProperty, "");
        showNumber();
    }

    bool acceptMore() override
    {
        takeProperty();
        return true;
    }

    bool event(const rt::Event& e) override
    {
        if (e.is(rt::EventKind::Accepted, kProperty)) {
            takeProperty();
            showNumber();
            return true;
        }
        if (e.kind == rt::EventKind::AlertKey && e.key == rt::keys::CtrlQuote && request() != 3)
            for (const char* r : kRadios)
                if (e.control == r) {
                    rec().set("SPR:KOD_SPR", history.value(rec(), "SPR:KOD_SPR"));
                    showMore();
                    return true;
                }
        return false;
    }

    bool checks() override
    {
        const std::string name = rec().clip("SPR:S_NAME");
        if (!noQuotes(name, "обозначении", kName) ||
            !unique("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 16 AND S_NAME = ? "
                    "AND ID_SPAR = ?",
                    {rt::Value(name), rt::Value(docType_)}, id_, kName))
            return false;
        if (property() == 3) {
            std::string sql =
                "SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 16 AND KOD_SPR = 3 AND ID_SPAR = ?";
            std::vector<rt::Value> params{rt::Value(docType_)};
            if (id_ != 0) {
                sql += " AND ID_SPR <> ?";
                params.emplace_back(id_);
            }
            const book::Found other = book::otherRow(sql, params, id_);
            if (other == book::Found::Yes) SOOB("Статус \"Утверждение\" уже установлен.");
            if (other != book::Found::No) return false;
        }
        return true;
    }

    // After the change question: the place of a new position, then the printed line.
    bool checksAfterAsking() override
    {
        if (request() == 1) {
            // A new position goes last in its type's signing order.
            rt::Value top;
            if (!book::sideRead(
                    "SELECT MAX(KLASS_SPR) FROM SPRAV WHERE PRIZ_SPR = 16 AND ID_SPAR = ?",
                    {rt::Value(docType_)}, [&](rt::Row& r) {
                        if (!r.cols.empty()) top = r.cols[0];
                        return false;
                    }))
                return false;
            rec().set("SPR:KLASS_SPR", top.toInt() + 1);
        }
        if (property() == 2) {
            const std::string number = rec().clip("SPR:L_NAME");
            if (number.empty() || number == "0") {
                window().select(kNumber);
                return false;
            }
        }
        return true;
    }

    void stamp(rt::Record& r) override
    {
        r.set("SPR:ID_SPAR", docType_);
        if (property() == 0) r.setNull("SPR:KOD_SPR");
        if (r.clip("SPR:L_NAME").empty()) r.setNull("SPR:L_NAME");
        saved_ = request() == 2;
    }

private:
    int property() { return static_cast<int>(rec().toInt("SPR:KOD_SPR")); }

    void takeProperty()
    {
        const int at = window().selected(kProperty);
        const int value = at >= 1 && at <= 4 ? kValues[static_cast<std::size_t>(at - 1)] : 0;
        if (value == 0) rec().setNull("SPR:KOD_SPR");
        else rec().set("SPR:KOD_SPR", value);
    }

    // Only a printed signature has a line: otherwise the number is hidden and cleared.
    void showNumber()
    {
        const bool printed = property() == 2;
        window().hide(kNumberPrompt, !printed);
        window().hide(kNumber, !printed);
        window().enable(kNumber, printed && request() != 3);
        if (!printed) {
            rec().setNull("SPR:L_NAME");
            window().setValue(kNumber, "");
        }
    }

    std::int32_t docType_ = 0;
    std::int32_t id_ = 0;
    std::string oldName_;
    bool saved_ = false;  // a change was completed (its write may still have failed)
};

void UPodpisi::renameSlots() const
{
    if (!saved_ || glo::GLOBALRESPONSE != 1 || id_ == 0) return;
    const std::string name = rt::Table::of(db::SPRAV).rec().clip("SPR:S_NAME");
    if (name == oldName_) return;
    // Signed slots keep the name under which they were signed.
    constexpr std::string_view sql =
        "UPDATE VIZA SET NM_VIZ = ? WHERE ID_VIZ = ? AND ID_SOTR IS NULL";
    rt::Session& s = rt::Session::current();
    if (!s.exec(sql, {rt::Value(name), rt::Value(id_)})) svc::reportSqlFailure(s.error(), sql);
}

book::FormSpec positionForm()
{
    book::FormSpec s;
    s.procedure = "U_PODPISI_S";
    s.help = "~U_PODPISI_S";
    s.at = {0, 0, 220, 132};
    s.kind = 16;
    s.primary = &db::SPRAV;
    s.tables = {&db::FINT, &db::SPRAV};
    s.layout = [](rt::Window& w) {
        w.addPrompt("?Prompt:Name", {8, 8, 60, 10}, "Должность:");
        w.addEntry(kName, {70, 6, 142, 12}, "@s30");
        w.addOption(kProperty, {8, 24, 204, 62}, "Свойства");
        w.addRadio(kRadios[0], {14, 34, 190, 10}, " подписывает по необходимости", kProperty);
        w.addRadio(kRadios[1], {14, 46, 190, 10}, " установка статуса \"Утверждено\"", kProperty);
        w.addRadio(kRadios[2], {14, 58, 190, 10}, " подписывает всегда", kProperty);
        w.addRadio(kRadios[3], {14, 70, 190, 14}, " подписывает всегда, подпись\nпечатается в КТД",
                   kProperty);
        w.addPrompt(kNumberPrompt, {8, 92, 90, 10}, "№ п/п в документе:");
        w.addEntry(kNumber, {100, 90, 24, 12}, "@n2");
        w.addButton("?OK", {122, 110, 44, 16}, "", "OK.ICO");
        w.addButton("?Cancel", {170, 110, 44, 16}, "", "CANCEL.ICO");
    };
    s.fields = {{kName, "SPR:S_NAME", "@s30", true}, {kNumber, "SPR:L_NAME", "@n2", true}};
    s.history = &history;
    s.snap = RISnap_SPRAV;
    s.update = RIUpdate_SPRAV;
    s.remove = RIDelete_SPRAV;
    // An untouched position is not written again (nor are its stamps).
    s.stampsCount = false;
    return s;
}

}  // namespace

void U_PODPISI_S()
{
    UPodpisi form(positionForm());
    form.run();
    form.renameSlots();
}

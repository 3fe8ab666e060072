// U_KLASSTP, the update form of one classifier entry, called by KLASS_TP. Its differences from
// the shell's form: three sorts of row (class, operation, rework entry) known from the buffer
// the tree prepared, an operation's code kept as class code and own digits and joined only
// into the row written, rework entries numbered from 10001, one range of codes over the
// whole classifier, the change right asked at opening, no question before a write, and a
// class with operations under it not deleted.
#include "refbooks/U_KLASSTP.h"

#include "common/RI.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/Toolbar.h"
#include "shared/Globals.h"
#include "shared/book/Form.h"
#include "shared/book/SideRead.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Lookups.h"
#include "shared/services/Messages.h"
#include "shared/services/Rights.h"

#include <optional>
#include <string>

namespace {

constexpr const char* kClass = "?SPR:KOD_SPR";
constexpr const char* kOwn = "?KOD";
constexpr const char* kShort = "?SPR:L_NAME";
constexpr const char* kName = "?SPR:S_NAME";
constexpr const char* kCodePrompt = "?Prompt:Code";

book::History history;  // the row last saved, from any thread

enum class Sort { Class, Operation, Rework };

std::string twoDigits(std::int64_t v)
{
    if (v == 0) return {};
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

// Two digits at most, blank for 0; nullopt for anything else.
std::optional<int> parseTwoDigits(std::string t)
{
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    if (t.empty()) return 0;
    if (t.size() > 2) return std::nullopt;
    for (char c : t)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoi(t);
}

class UKlasstp : public book::Form {
public:
    using book::Form::Form;

protected:
    // The buffer as the tree prepared it tells the sort of row; an operation's code is split.
    void noted() override
    {
        const rt::Record& r = rec();
        spar_ = r.isNull("SPR:ID_SPAR") ? 0 : r.toInt("SPR:ID_SPAR");
        sort_ = !r.isNull("SPR:KLASS_SPR") && r.toInt("SPR:KLASS_SPR") == 1 ? Sort::Rework
                : spar_ != 0                                                ? Sort::Operation
                                                                            : Sort::Class;
        code_ = r.isNull("SPR:KOD_SPR") ? 0 : r.toInt("SPR:KOD_SPR");
        own_ = 0;
        if (sort_ == Sort::Operation && request() != 1) {
            own_ = static_cast<int>(code_ % 100);
            code_ = (code_ - own_) / 100;
        }
        if (sort_ == Sort::Rework) shortCode_ = r.clip("SPR:L_NAME");
    }

    void opened() override
    {
        rt::Window& w = window();
        if (sort_ == Sort::Rework) {
            w.hide(kClass);
            w.hide(kOwn);
            w.unhide(kShort);
        } else {
            w.hide(kShort);
            w.hide(kOwn, sort_ != Sort::Operation);
        }
        if (sort_ == Sort::Operation) {
            w.setCaption(kCodePrompt, "Код технологической операции:");
            // The class code is not the user's to edit: the focus never stops there.
            w.update(kClass, [](rt::Control& c) { c.readOnly = true; });
            w.disable(kClass);
        }
    }

    void showMore() override
    {
        window().setValue(kClass, twoDigits(code_));
        window().setValue(kOwn, twoDigits(own_));
        window().setValue(kShort, shortCode_);
    }

    // The code entries taken apart from the bound name; a code that is not two digits keeps
    // the focus where it was typed.
    bool acceptMore() override
    {
        if (sort_ == Sort::Rework) {
            shortCode_ = window().value(kShort);
            return true;
        }
        const char* use = sort_ == Sort::Operation ? kOwn : kClass;
        const std::optional<int> v = parseTwoDigits(window().value(use));
        if (!v) {
            window().select(use);
            return false;
        }
        if (sort_ == Sort::Operation) own_ = *v;
        else code_ = *v;
        return true;
    }

    bool checks() override
    {
        if (rt::fitString(rec().clip("SPR:S_NAME"), 30).find_first_not_of(' ') == std::string::npos &&
            SOOB("Введите наименование!"))
            return false;
        stamp(rec());
        if (sort_ == Sort::Rework && request() == 1) {
            const std::string next = GET_STRING(
                "SELECT COALESCE(MAX(KOD_SPR),10000)+1 FROM SPRAV WHERE PRIZ_SPR = 1 AND KLASS_SPR = 1");
            if (next.empty()) return false;
            number_ = std::stoll(next);
            rec().set("SPR:KOD_SPR", number_);
        }
        return unique("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 1 AND KOD_SPR = ?",
                      {rt::Value(rec().toInt("SPR:KOD_SPR"))},
                      rec().isNull("SPR:ID_SPR") ? 0 : rec().toInt("SPR:ID_SPR"),
                      sort_ == Sort::Operation ? kOwn : kClass, "Дублирование кода!");
    }

    // Ctrl+' (or the toolbar's ditto) on the class code or the short code: the code entries
    // are kept apart from the bound name, so their ditto is the form's own.
    bool event(const rt::Event& e) override
    {
        std::string use;
        if (e.kind == rt::EventKind::AlertKey && e.key == rt::keys::CtrlQuote) use = e.control;
        else if (e.kind == rt::EventKind::Accepted && e.control.empty() &&
                 e.number == rt::vcr::Ditto)
            use = window().focus();
        if (use != kClass && use != kShort) return false;
        if (request() != 3) dittoCode(use);
        return true;
    }

    // The row written: the code joined from its parts, the parent and the sort kept.
    void stamp(rt::Record& r) override
    {
        if (sort_ == Sort::Rework) {
            r.set("SPR:KLASS_SPR", 1);
            r.set("SPR:L_NAME", shortCode_);
            if (number_ != 0) r.set("SPR:KOD_SPR", number_);
        } else if (sort_ == Sort::Operation) {
            r.set("SPR:ID_SPAR", spar_);
            r.set("SPR:KOD_SPR", code_ * 100 + own_);
        } else {
            r.set("SPR:KOD_SPR", code_);
        }
    }

private:
    // A class takes the last saved code when two digits hold it (a saved operation's 512
    // does not); a rework entry the last saved short code, cut to the five it edits. OK
    // reads the entry as it then stands.
    void dittoCode(const std::string& use)
    {
        const rt::Value v =
            spec().history->value(rec(), use == kClass ? "SPR:KOD_SPR" : "SPR:L_NAME");
        if (use == kClass && sort_ == Sort::Class) {
            const std::int64_t code = v.isNull() ? 0 : v.toInt();
            if (code >= 0 && code <= 99) window().setValue(kClass, twoDigits(code));
        } else if (use == kShort && sort_ == Sort::Rework) {
            const std::string text = v.isNull() ? std::string() : v.toString();
            window().setValue(kShort, rt::utf8::left(rt::utf8::clip(text), 5));
        }
    }

    Sort sort_ = Sort::Class;
    std::int64_t spar_ = 0;
    std::int64_t code_ = 0;   // a class's code, or an operation's class code
    int own_ = 0;             // an operation's own two digits
    std::int64_t number_ = 0; // a new rework entry's number
    std::string shortCode_;
};

book::FormSpec classifierForm()
{
    book::FormSpec s;
    s.procedure = "U_KLASSTP";
    s.help = "~U_KLASSTP";
    s.at = {0, 0, 260, 70};
    s.kind = 1;
    s.primary = &db::SPRAV;
    s.tables = {&db::FINT, &db::SPRAV};
    s.layout = [](rt::Window& w) {
        w.addPrompt(kCodePrompt, {6, 8, 120, 10}, "Код ТД:");
        w.addEntry(kClass, {128, 6, 20, 12}, "@n02b");
        w.addEntry(kOwn, {150, 6, 20, 12}, "@n02b");
        w.addEntry(kShort, {128, 6, 40, 12}, "@s5");
        for (const char* use : {kClass, kShort}) w.alert(use, rt::keys::CtrlQuote);
        w.addPrompt("?Prompt:Name", {6, 26, 120, 10}, "Наименование:");
        w.addEntry(kName, {128, 24, 126, 12}, "@s30");
        w.addButton("?OK", {162, 48, 44, 16}, "", "OK.ICO");
        w.addButton("?Cancel", {210, 48, 44, 16}, "", "CANCEL.ICO");
    };
    s.fields = {{kName, "SPR:S_NAME", "@s30", true}};
    s.history = &history;
    s.snap = RISnap_SPRAV;
    s.update = RIUpdate_SPRAV;
    s.remove = RIDelete_SPRAV;
    s.ask = false;
    return s;
}

// A class with operations under it is not deleted: they would stay, unseen, holding codes.
bool holdsRows(std::int64_t id)
{
    const rt::Value n = book::sideValue("SELECT COUNT(*) FROM SPRAV WHERE ID_SPAR = ?",
                                        {rt::Value(id)}, rt::Value(1));
    return n.toInt() != 0;
}

}  // namespace

void U_KLASSTP()
{
    // Without the change right the form does not open.
    if (!DOSTUP(5, 2, 1)) {
        glo::GLOBALREQUEST = 0;
        glo::GLOBALRESPONSE = 2;
        return;
    }
    const rt::Record& r = rt::Table::of(db::SPRAV).rec();
    if (glo::GLOBALREQUEST == 3 && !r.isNull("SPR:ID_SPR") && holdsRows(r.toInt("SPR:ID_SPR"))) {
        SOOB("Запись нельзя удалить: под ней есть другие записи классификатора.", "Внимание !");
        glo::GLOBALREQUEST = 0;
        glo::GLOBALRESPONSE = 2;
        return;
    }
    UKlasstp(classifierForm()).run();
}

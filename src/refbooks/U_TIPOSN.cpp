// U_TIPOSN, the form of one class or subclass of the catalogue. Its differences from the
// shell's form: the write right asked by the form itself by kind, titles of its own with the
// parent's name, the order number KLASS_SPR set by kind on every save, and the kind and the
// parent kept as the caller gave them.
#include "refbooks/U_TIPOSN.h"

#include "common/RI.h"
#include "runtime/db/Table.h"
#include "shared/Globals.h"
#include "shared/book/Form.h"
#include "shared/book/SideRead.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Rights.h"

#include <string>

namespace {

constexpr const char* kName = "?SPR:S_NAME";
constexpr int kParentChars = 32;  // the parent's name in the title

book::History history;  // the row last saved, from any thread

// A null or 0 parent is none.
std::int64_t parentOf(const rt::Record& r) { return r.toInt("SPR:ID_SPAR"); }

class UTiposn : public book::Form {
public:
    using book::Form::Form;

protected:
    void opened() override
    {
        static const char* const tops[] = {"Новый класс", "Изменение класса", "Удаление класса"};
        static const char* const subs[] = {"Новый подкласс к", "Изменение подкласса к",
                                           "Удаление подкласса к"};
        const int i = request() >= 1 && request() <= 3 ? request() - 1 : 0;
        const std::int64_t parent = parentOf(rec());
        if (parent == 0) {
            window().setTitle(tops[i]);
            return;
        }
        const rt::Value v = book::sideValue("SELECT S_NAME FROM SPRAV WHERE ID_SPR = ?",
                                            {rt::Value(parent)});
        std::string name = v.isNull() ? std::string() : rt::fitString(v.toString(), kParentChars);
        name.erase(name.find_last_not_of(' ') + 1);
        window().setTitle(std::string(subs[i]) + " \"" + name + "\"");
    }

    // The order number by kind: a new top class of kind 8 draws one more than the largest,
    // the kinds 11 and 22 carry their part type's number, subclasses of 8 keep theirs.
    void stamp(rt::Record& r) override
    {
        const int kind = static_cast<int>(r.toInt("SPR:PRIZ_SPR"));
        if (parentOf(r) == 0) r.setNull("SPR:ID_SPAR");
        if (kind == 8) {
            if (parentOf(r) == 0 && r.toInt("SPR:KLASS_SPR") == 0)
                r.set("SPR:KLASS_SPR",
                      book::sideValue("SELECT COALESCE(MAX(KLASS_SPR), 0) + 1 FROM SPRAV "
                                      "WHERE PRIZ_SPR = ? AND ID_SPAR IS NULL",
                                      {rt::Value(static_cast<std::int64_t>(kind))},
                                      rt::Value(std::int64_t{1}))
                          .toInt());
        } else if (kind == 11 || kind == 22) {
            r.set("SPR:KLASS_SPR",
                  book::sideValue("SELECT FIRST 1 KLASS_SPR FROM SPRAV WHERE PRIZ_SPR = 15 "
                                  "AND L_NAME = ? ORDER BY ID_SPR",
                                  {rt::Value(std::string(kind == 11 ? "MATER" : "TNOR"))},
                                  rt::Value(std::int64_t{0}))
                      .toInt());
        }
    }
};

book::FormSpec classForm()
{
    book::FormSpec s;
    s.procedure = "U_TIPOSN";
    s.help = "~U_TIPOSN";
    s.at = {0, 0, 180, 60};
    s.primary = &db::SPRAV;
    s.tables = {&db::FINT, &db::FSTR, &db::SPRAV};
    s.layout = [](rt::Window& w) {
        w.addEntry(kName, {6, 8, 168, 12}, "@s30");
        w.addButton("?OK", {82, 36, 44, 16}, "", "OK.ICO");
        w.addButton("?Cancel", {130, 36, 44, 16}, "", "CANCEL.ICO");
    };
    s.fields = {{kName, "SPR:S_NAME", "@s30", true}};
    s.history = &history;
    s.snap = RISnap_SPRAV;
    s.update = RIUpdate_SPRAV;
    s.remove = RIDelete_SPRAV;
    s.stampsCount = true;
    s.clearOnInsert = false;  // the kind and the parent come from the caller
    return s;
}

}  // namespace

void U_TIPOSN()
{
    // The write right of the kind's area, before anything shows.
    const int kind = static_cast<int>(rt::Table::of(db::SPRAV).rec().toInt("SPR:PRIZ_SPR"));
    if (!DOSTUP(kind == 8 || kind == 22 ? 4 : 3, 2, 1)) {
        glo::GLOBALREQUEST = 0;
        glo::GLOBALRESPONSE = 2;
        return;
    }
    UTiposn(classForm()).run();
}

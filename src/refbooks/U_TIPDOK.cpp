// U_TIPDOK, the update form of one document type, called by TIPDOK. Its differences from the
// shell's form: the number composition (the attribute rows of kind 4 under the type) edited
// in a list with its marks, separators and example, the quote and duplicate tests on both
// designations, and, after a completed write, the composition written again as a whole in
// one transaction of its own (a deleted type takes its attribute rows and its icon along).
#include "refbooks/U_TIPDOK.h"

#include "common/RI.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/db/Transaction.h"
#include "shared/Globals.h"
#include "shared/book/Form.h"
#include "shared/book/SideRead.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Messages.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// The entries of the record are named "?" plus their buffer column, and checks() counts on it: it
// steps over the first character of kShort to read SPR:S_NAME. A renamed control must keep that
// pattern.
constexpr const char* kShort = "?SPR:S_NAME";
constexpr const char* kFull = "?SPR:L_NAME";
constexpr const char* kDigits = "?SPR:KLASS_SPR";
constexpr const char* kOutgoing = "?ISX";
constexpr const char* kList = "?QA";
constexpr const char* kSeparator = "?RZA";
constexpr const char* kAdd = "?Left";
constexpr const char* kRemove = "?Right";
constexpr const char* kChoices = "?Choices";
constexpr const char* kExample = "?AA";
constexpr const char* kUp = "?Up";
constexpr const char* kDown = "?Down";
// The controls of the group "Обязательные реквизиты типа:", enabled with the check box.
const std::vector<const char*> kGroup = {"?Group",  kDigits, kList,    kSeparator, kAdd,
                                         kRemove,   kChoices, kExample, kUp,        kDown};

// Width, in characters, of the name part of an attribute row's S_NAME; the separator is the
// character after it. Rows already stored are cut at this width, so another value would misread
// them.
constexpr std::size_t kNameChars = 20;
constexpr std::size_t kExampleChars = 100;
// These texts are data as well as captions: they are stored in S_NAME and compared with what is
// read back, so a changed wording would no longer match existing rows.
const char* const kNumber = "Номер";
const char* const kSubdivision = "Подразделение";
// Must equal the line of the choices list set in opened() once its leading blank is trimmed, or
// fixedMarks() would not recognise the attribute.
const char* const kReason = "Причина изменения";

book::History history;  // the type last saved, from any thread

// One attribute of the composition: its name, the separator to its right, the "В номер" mark
// (1 in the number, 2 not) and the "Автономер" mark (1, 2, or 0 for "Номер").
struct Attr {
    std::string name;
    // One character; "no separator" is held as a blank, not as an empty string.
    std::string separator = " ";
    int inNumber = 2;
    int autoNumber = 2;
};

std::string trimRight(std::string s)
{
    // For an empty or all-blank string the search gives npos, and npos + 1 wraps to 0, so the
    // whole string is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The example of the number: each attribute in the number, after one blank, with its
// separator after one more.
std::string example(const std::vector<Attr>& attrs)
{
    std::string text;
    for (const Attr& a : attrs) {
        // Only mark 2 leaves an attribute out; a row read with a null mark (0) still appears in
        // the example.
        if (a.inNumber == 2) continue;
        // The trim drops a blank separator of the attribute before, so names stand one blank
        // apart. "Номер" with "-" and then "Изделие" with a blank give " Номер - Изделие" and two
        // trailing blanks.
        text = trimRight(std::move(text)) + " " + trimRight(a.name) + " " + a.separator;
    }
    return rt::utf8::left(text, kExampleChars);
}

// The composition lives in attrs_, outside the record buffer: opened() loads it, the event
// handlers edit it in memory, and only rewrite() puts it into the database. Closing the form
// without a completed write therefore leaves the stored attribute rows as they were.
class UTipdok : public book::Form {
public:
    using book::Form::Form;

    // After the form closed: the composition written again after a completed insert or
    // change, the attribute rows and the icon of a deleted type removed.
    void rewrite()
    {
        if (glo::GLOBALRESPONSE != 1) return;
        // After an insert the buffer holds the id the database gave the new row.
        const rt::Record& r = rec();
        // A change or delete uses the id kept by noted(), so it does not depend on what the buffer
        // holds after the form has closed.
        const std::int64_t id = request() == 1 ? (r.isNull("SPR:ID_SPR") ? 0 : r.toInt("SPR:ID_SPR")) : id_;
        if (id == 0) return;
        rt::Session& s = rt::Session::current();
        rt::Transaction tx(2, {&rt::Table::of(db::SPRAV)});
        // Names what is reported on failure: the table until a statement runs, then the last
        // statement tried. It is only a view, so the texts given to run() must outlive the report;
        // string literals do.
        std::string_view sql = "SPRAV";
        auto run = [&](std::string_view text, const std::vector<rt::Value>& params) {
            sql = text;
            return s.exec(text, params);
        };
        // All rows go first and are inserted anew, so removed, added and reordered attributes need
        // no comparison with the stored ones. With the check box off nothing is inserted
        // afterwards, and the type is left without a composition.
        bool ok = tx.began() && run("DELETE FROM SPRAV WHERE ID_SPAR = ? AND PRIZ_SPR = 4", {id});
        if (ok && request() == 3)
            ok = run("DELETE FROM COMMENT WHERE CM_TAB = 20 AND CM_ID = ?", {id});
        if (ok && request() != 3 && outgoing_) {
            const std::int64_t today = rt::today();
            // The position in the list becomes KLASS_SPR, counted from 1; opened() sorts by it.
            // The loop stops at the first failure, which leaves the failing statement in sql.
            for (std::size_t i = 0; ok && i < attrs_.size(); ++i) {
                const Attr& a = attrs_[i];
                // The name takes the first 20 characters and the separator the 21st: "Год" with
                // "/" is stored as "Год", 17 blanks and "/". The blank appended to the separator
                // ensures that there is a character to take. The "Автономер" mark goes into L_NAME
                // as text, the "В номер" mark into KOD_SPR.
                ok = run("INSERT INTO SPRAV (ID_SPAR, PRIZ_SPR, KLASS_SPR, S_NAME, L_NAME, KOD_SPR,"
                         " USER_ID, DATZ) VALUES (?, 4, ?, ?, ?, ?, ?, ?)",
                         {id, static_cast<std::int64_t>(i + 1),
                          rt::utf8::fit(a.name, kNameChars) + rt::utf8::left(a.separator + " ", 1),
                          std::to_string(a.autoNumber), a.inNumber,
                          static_cast<std::int64_t>(glo::IDSOTR.load()), today});
            }
        }
        if (ok) ok = tx.commit();
        if (!ok) {
            // The error is taken before the rollback, which runs on the same session. When the
            // transaction did not begin, no statement has run, so the table's error is used
            // instead.
            const rt::Error err = tx.began() ? s.error() : rt::Table::error();
            tx.rollback();
            svc::reportSqlFailure(err, sql);
        }
    }

protected:
    // Kept apart from the buffer because opened() and rewrite() both need the id of the type the
    // form was called for.
    void noted() override { id_ = rec().isNull("SPR:ID_SPR") ? 0 : rec().toInt("SPR:ID_SPR"); }

    void opened() override
    {
        window().setIcons(kList, {"~CHECK.ICO", "~UNCHECK.ICO"});
        window().setRows(kChoices, {{{" Изделие"}}, {{" Год"}}, {{" Причина изменения"}}});
        // An insert starts with an empty composition, whatever id the buffer carried.
        const std::int64_t id = request() == 1 ? 0 : id_;
        attrs_.clear();
        if (id != 0 &&
            !book::sideRead(
                "SELECT S_NAME, KOD_SPR, L_NAME FROM SPRAV WHERE PRIZ_SPR = 4 AND ID_SPAR = ?"
                " ORDER BY KLASS_SPR, ID_SPR",
                {rt::Value(id)}, [&](rt::Row& row) {
                    const std::string stored = row.cols[0].isNull() ? "" : row.cols[0].toString();
                    Attr a;
                    a.name = trimRight(rt::utf8::left(stored, kNameChars));
                    // The cut is made at the byte where the 20th character ends; Cyrillic letters
                    // take two bytes in UTF-8, so a plain byte offset of 20 would split the name.
                    const std::string rest = stored.substr(rt::utf8::prefixBytes(stored, kNameChars));
                    // Nothing after the name part means that the separator was a blank.
                    a.separator = rest.empty() ? " " : rt::utf8::left(rest, 1);
                    a.inNumber = row.cols[1].isNull() ? 0 : static_cast<int>(row.cols[1].toInt());
                    // The mark is kept as text: "2" gives 2, while a null or empty value gives 0,
                    // shown without an icon.
                    a.autoNumber = std::atoi(std::string(rt::utf8::trim(
                        row.cols[2].isNull() ? "" : row.cols[2].toString())).c_str());
                    attrs_.push_back(std::move(a));
                    return true;
                })) {
            // The read was told; the form goes on with what it read.
        }
        // The check box has no column of its own: a type counts as outgoing when it has attribute
        // rows.
        outgoing_ = !attrs_.empty();
        showList(attrs_.empty() ? 0 : 1);
    }

    void showMore() override
    {
        window().setValue(kOutgoing, outgoing_ ? "1" : "0");
        // On a delete the composition can be seen but not edited.
        const bool on = outgoing_ && request() != 3;
        for (const char* use : kGroup) window().enable(use, on);
        window().setValue(kExample, example(attrs_));
    }

    bool event(const rt::Event& e) override
    {
        using K = rt::EventKind;
        if (e.kind == K::AlertKey && e.control == kList && e.key == rt::keys::MouseLeft) {
            clicked(e.row, e.column);
        } else if (e.kind == K::NewSelection && e.control == kList) {
            showSeparator();
        } else if (e.kind == K::Accepted && e.control == kOutgoing) {
            // The check box value is the text "1" or "0", as showMore() sets it.
            outgoingChanged(window().value(kOutgoing) == "1");
        } else if (e.kind == K::Accepted && e.control == kSeparator) {
            takeSeparator();
        } else if (e.kind == K::Accepted && (e.control == kAdd || e.control == kChoices)) {
            // The arrow, or a double click on a line of the list.
            if (e.control == kChoices && e.key != rt::keys::MouseLeft2) return true;
            // Reached by the arrow button or by a double click; a single click on a choice is
            // consumed above without adding anything.
            add();
        } else if (e.kind == K::Accepted && e.control == kRemove) {
            remove();
        } else if (e.kind == K::Accepted && (e.control == kUp || e.control == kDown)) {
            move(e.control == kDown);
        } else {
            return false;
        }
        // Each handler may alter names, marks, separators or order, so the example is rebuilt here
        // once for all of them.
        window().setValue(kExample, example(attrs_));
        return true;
    }

    bool checks() override
    {
        for (const char* use : {kShort, kFull}) {
            // The pointer moved on by one turns the control name "?SPR:S_NAME" into the column
            // name "SPR:S_NAME".
            const std::string text = rec().clip(use + 1);
            if (text.find_first_of("'\"") != std::string::npos) {
                SOOB("Одинарные и двойные кавычки в обозначении не допустимы.", "Внимание !");
                window().select(use);
                return false;
            }
        }
        // Only types count: the attribute rows of the compositions share the kind.
        const book::Found dup = book::otherRow(
            "SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 4 AND ID_SPAR IS NULL AND"
            " (TRIM(TRAILING FROM S_NAME) = ? OR TRIM(TRAILING FROM L_NAME) = ?)",
            {rt::Value(trimRight(rec().clip("SPR:S_NAME"))), rt::Value(trimRight(rec().clip("SPR:L_NAME")))},
            rec().isNull("SPR:ID_SPR") ? 0 : rec().toInt("SPR:ID_SPR"));
        // There are three outcomes. Only a clear No lets the save go on; a test that could not run
        // refuses too, but without the duplicate message.
        if (dup == book::Found::No) return true;
        if (dup == book::Found::Yes) SOOB("Дублирование записи !");
        window().select(kShort);
        return false;
    }

    void stamp(rt::Record& r) override
    {
        // The empty parent is what tells a type from an attribute row of the same kind 4; the
        // duplicate test selects types by it.
        r.setNull("SPR:ID_SPAR");
        // The number of digits has a meaning only for an outgoing type.
        if (!outgoing_) r.setNull("SPR:KLASS_SPR");
    }

    // Edits of attrs_ do not show in the record, so these two hooks report them to the shell.
    bool markedChanged() const override { return marked_; }
    bool changedMore() override { return marked_; }

private:
    // The marks of these two cannot be toggled by a click: "Номер" is seeded as 1 and 0, "Причина
    // изменения" is added as 2 and 2, and they stay so.
    static bool fixedMarks(const Attr& a) { return a.name == kNumber || a.name == kReason; }

    // Counted from 1, with 0 for no selection; the index in attrs_ is one less.
    int chosen() { return window().selected(kList); }

    void showList(int select)
    {
        std::vector<rt::ListRow> rows;
        for (const Attr& a : attrs_) {
            rt::ListRow row;
            row.cells = {a.name, a.separator, "", ""};
            // Marks 1 and 2 serve directly as icon numbers in the order given to setIcons():
            // checked, then unchecked. Any other mark shows no icon.
            auto icon = [](int mark) { return mark == 1 || mark == 2 ? mark : 0; };
            row.cellIcons = {0, 0, icon(a.inNumber), icon(a.autoNumber)};
            rows.push_back(std::move(row));
        }
        window().setRows(kList, std::move(rows));
        // Lets remove() pass the old line number: after the last of four rows is deleted, 4
        // becomes 3, and with an empty list it becomes 0.
        if (select > static_cast<int>(attrs_.size())) select = static_cast<int>(attrs_.size());
        window().setSelected(kList, select);
        showSeparator();
    }

    void showSeparator()
    {
        const int n = chosen();
        // A blank separator is shown as an empty entry; takeSeparator() turns an empty entry back
        // into a blank.
        window().setValue(kSeparator, n > 0 && n <= static_cast<int>(attrs_.size())
                                          ? std::string(rt::utf8::clip(attrs_[n - 1].separator))
                                          : std::string());
    }

    // The pointer leads into attrs_, so it must not be used after an attribute has been added or
    // erased.
    Attr* selectedAttr()
    {
        const int n = chosen();
        return n > 0 && n <= static_cast<int>(attrs_.size()) ? &attrs_[static_cast<std::size_t>(n - 1)] : nullptr;
    }

    void clicked(int row, int column)
    {
        if (row < 1 || row > static_cast<int>(attrs_.size())) return;
        Attr& a = attrs_[static_cast<std::size_t>(row - 1)];
        showSeparator();
        if (column == 2) {
            window().select(kSeparator);
        } else if ((column == 3 || column == 4) && !fixedMarks(a)) {
            int& mark = column == 3 ? a.inNumber : a.autoNumber;
            // A mark of 0 also becomes 1 on the first click; after that it alternates between 1
            // and 2.
            mark = mark == 1 ? 2 : 1;
            marked_ = true;
            showList(row);
        }
    }

    void outgoingChanged(bool on)
    {
        outgoing_ = on;
        if (on) {
            // A new composition starts with the two attributes that remove() refuses to take out;
            // only "Номер" is in the number.
            if (attrs_.empty()) {
                attrs_.push_back({kNumber, " ", 1, 0});
                attrs_.push_back({kSubdivision, " ", 2, 2});
            }
        } else {
            // The list is dropped at once: checking the box again brings back the two starting
            // attributes, not the former rows. The digits are cleared in both the buffer and the
            // control, so that the two agree.
            attrs_.clear();
            rec().setNull("SPR:KLASS_SPR");
            window().setValue(kDigits, "");
        }
        for (const char* use : kGroup) window().enable(use, on);
        showList(on ? 1 : 0);
    }

    void takeSeparator()
    {
        Attr* a = selectedAttr();
        if (!a) return;
        const std::string typed = window().value(kSeparator);
        const std::string now = typed.empty() ? " " : rt::utf8::left(typed, 1);
        // Leaving the field without a real change must not mark the composition as changed.
        if (now == a->separator) return;
        a->separator = now;
        marked_ = true;
        showList(chosen());
    }

    void add()
    {
        const int line = window().selected(kChoices);
        const auto row = window().row(kChoices, line);
        if (!row || row->cells.empty()) return;
        // The choices are displayed with a leading blank; untrimmed, the name would match neither
        // the attributes already listed nor kReason.
        const std::string name(rt::utf8::trim(row->cells[0]));
        // An attribute may occur only once; a second request is ignored silently.
        for (const Attr& a : attrs_)
            if (a.name == name) return;
        attrs_.push_back({name, " ", 2, 2});
        marked_ = true;
        showList(static_cast<int>(attrs_.size()));
    }

    void remove()
    {
        const int n = chosen();
        Attr* a = selectedAttr();
        if (!a || a->name == kNumber || a->name == kSubdivision) return;
        // The name test has to come before this, since the erase invalidates the pointer.
        attrs_.erase(attrs_.begin() + (n - 1));
        marked_ = true;
        showList(n);
    }

    void move(bool down)
    {
        const int n = chosen();
        // Without a selection n is 0, and moving down would pass the range test below with 1 and
        // then index before the first element.
        if (!selectedAttr()) return;
        const int to = down ? n + 1 : n - 1;
        if (to < 1 || to > static_cast<int>(attrs_.size())) return;
        std::swap(attrs_[static_cast<std::size_t>(n - 1)], attrs_[static_cast<std::size_t>(to - 1)]);
        marked_ = true;
        // The selection follows the moved attribute, so repeated presses carry it further.
        showList(to);
    }

    // The order matters: element i is line i + 1 of the list and is stored with KLASS_SPR i + 1.
    std::vector<Attr> attrs_;
    std::int64_t id_ = 0;  // the type called (0 for an insert)
    bool outgoing_ = false;
    bool marked_ = false;  // the composition changed: the save asks and rewrites it
};

book::FormSpec typeForm()
{
    book::FormSpec s;
    s.procedure = "U_TIPDOK";
    s.help = "~U_TIPDOK";
    s.at = {0, 0, 300, 236};
    s.kind = 4;
    s.primary = &db::SPRAV;
    s.tables = {&db::ASPRAV, &db::FINT, &db::SPRAV};
    s.layout = [](rt::Window& w) {
        w.addPrompt("?Prompt:Short", {6, 8, 80, 10}, "Краткое обозначение:");
        w.addEntry(kShort, {90, 6, 90, 12}, "@s15");
        w.addPrompt("?Prompt:Full", {6, 24, 80, 10}, "Полное обозначение:");
        w.addEntry(kFull, {90, 22, 204, 12}, "@s130");
        w.addCheck(kOutgoing, {6, 40, 120, 10}, " Исходящий документ");
        w.addPanel("?Group", {4, 54, 292, 156});
        w.addPrompt("?Prompt:Group", {8, 56, 140, 10}, "Обязательные реквизиты типа:");
        w.addPrompt("?Prompt:Digits", {8, 70, 90, 10}, "Кол-во знаков номера:");
        // The range 1 to 9 is given again in the field list below; the two must be changed
        // together.
        w.addSpin(kDigits, {100, 68, 30, 12}, 1, 9, 1, "@n1b");
        w.addList(kList, {8, 84, 174, 90},
                  {{"Реквизит", 72, true}, {"Разд.", 22, true, false, false, rt::CellAlign::Centre},
                   {"В номер", 34, true, false, true, rt::CellAlign::Centre},
                   {"Автономер", 42, true, false, true, rt::CellAlign::Centre}});
        // Needed for clicked(): the separator and mark columns react to this alert key in event().
        w.alert(kList, rt::keys::MouseLeft);
        w.addEntry(kSeparator, {8, 178, 20, 12}, "@s1");
        w.setTip(kSeparator, "Введите разделитель, устанавливаемый\nсправа от данного атрибута");
        w.addButton(kAdd, {186, 100, 20, 16}, "", "LEFT.ICO");
        w.addButton(kRemove, {186, 120, 20, 16}, "", "RIGHT.ICO");
        w.addList(kChoices, {210, 84, 80, 90}, {{"Реквизиты", 76, true}});
        w.addPrompt("?Prompt:Example", {34, 180, 30, 10}, "Пример:");
        w.addText(kExample, {66, 178, 224, 12});
        w.addButton(kUp, {186, 140, 20, 16}, "", "ABUPROW.ICO");
        w.addButton(kDown, {186, 158, 20, 16}, "", "ABDNROW.ICO");
        w.addButton("?OK", {202, 214, 44, 16}, "", "OK.ICO");
        w.addButton("?Cancel", {250, 214, 44, 16}, "", "CANCEL.ICO");
    };
    // Only the controls bound to record columns are listed; the check box, the list and the
    // separator are handled in event().
    s.fields = {{kShort, "SPR:S_NAME", "@s15", true},
                {kDigits, "SPR:KLASS_SPR", "@n1b", true, 1, 9},
                {kFull, "SPR:L_NAME", "@s130", true}};
    s.history = &history;
    s.snap = RISnap_SPRAV;
    s.update = RIUpdate_SPRAV;
    s.remove = RIDelete_SPRAV;
    s.stampsCount = false;
    return s;
}

}  // namespace

void U_TIPDOK()
{
    UTipdok form(typeForm());
    form.run();
    // Has to follow run(), which sets the response and, for an insert, the new id. The form is a
    // named object because attrs_ must live on until here.
    form.rewrite();
}

// The update form of a flat reference book: form entry and opening (snapshot, title by
// request, the row read again, the record toolbar in form mode), the completion checks, the
// confirmation, the stamps and the history copy, the write with its retry dialogs, ditto,
// cancel and closing. A form is a FormSpec (its window, bound fields, kind, rules) plus the
// overrides of its own checks (quotes, duplicates) and fields (a unit list).
//
// @code
//   class UResurs : public book::Form { bool checks() override; ... };
//   UResurs(spec).run();     // GLOBALREQUEST 1, 2 or 3 in; GLOBALRESPONSE, VCRREQUEST out
// @endcode
#pragma once

#include "runtime/db/TableDef.h"
#include "runtime/db/Value.h"
#include "runtime/ui/Event.h"
#include "runtime/ui/Frontend.h"
#include "runtime/ui/Window.h"
#include "shared/book/History.h"
#include "shared/book/Request.h"

#include <functional>
#include <memory>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace book {

// An entry bound to a field of the row buffer through its picture.
struct Field {
    std::string use;      // "?SPR:S_NAME"
    std::string field;    // "SPR:S_NAME"
    std::string picture;  // "@s30", "@n2b", "@n_10.3"
    bool ditto = true;    // Ctrl+' restores it from the history copy
    int min = 0, max = 0; // a range the value must keep on OK (max 0: none)
};

struct FormSpec {
    std::string procedure;   // its section in MIRTA.INI
    std::string help;
    rt::Rect at;
    int kind = 0;            // PRIZ_SPR, stamped before every write
    const rt::TableDef* primary = nullptr;
    std::vector<const rt::TableDef*> tables;
    std::function<void(rt::Window&)> layout;
    std::vector<Field> fields;
    std::string okUse = "?OK";
    std::string cancelUse = "?Cancel";
    History* history = nullptr;   // the form's history copy (one per process)
    // The integrity rules of the primary table; a form without an update or a delete rule
    // is refused when it is built (std::logic_error naming the procedure).
    void (*snap)() = nullptr;
    int (*update)(int fromForm) = nullptr;
    int (*remove)() = nullptr;
    // A change is written when the row differs from the snapshot with the stamps counted
    // (an untouched row is written with new stamps), or only when the fields differ.
    bool stampsCount = true;
    bool toolbarHelp = true;
    // A form on a row its caller prepares (a value of a position) keeps the buffer given on
    // insert; a form whose window is the confirmation deletes without asking.
    bool clearOnInsert = true;
    bool askDelete = true;
    bool ask = true;   // the questions before a change or a delete
    // A form on a row its caller read with a watch works on that buffer: a change or a
    // delete does not read the row again when the form opens.
    bool reread = true;
    // A field whose entry still shows the buffer's value is left as it is (a null stays
    // null), so that an untouched row equals its snapshot.
    bool keepUntyped = false;
    // After a refused insert, a row changed elsewhere or a retry given up with Cancel, the
    // focus goes to the first control; off, it stays where the user left it.
    bool refocus = true;
    // An insert refused for a duplicate in an index that is none of the table's keys is told
    // as warning 14; off, the form stays open without a message.
    bool unknownDuplicateWarns = false;
};

class Form {
public:
    // Throws std::logic_error for a spec without a primary table, an update or a delete rule.
    explicit Form(FormSpec spec);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    void run();

protected:
    // ---- a form's differences ----
    // After the row was noted, before it is read again (the unit id is taken from it).
    virtual void noted() {}
    // When the window has opened and the row is read (a unit list is filled).
    virtual void opened() {}
    // OK's pass through the controls beyond the bound fields; false keeps the form open
    // (the form put the focus where the user must act).
    virtual bool acceptMore() { return true; }
    // The completion checks of an insert or change; false keeps the form open.
    virtual bool checks() { return true; }
    // Checks of an insert or change that come after the change question (a place read,
    // a field required by another); false keeps the form open.
    virtual bool checksAfterAsking() { return true; }
    // Stamps of the form's own (the unit id); the shell sets USER_ID, DATZ and the kind.
    virtual void stamp(rt::Record& rec) {}
    // The buffer shown again beyond the bound fields.
    virtual void showMore() {}
    // A form's own events before the shell's; true when it took the event.
    virtual bool event(const rt::Event& e) { return false; }
    // A change beyond the bound fields that the form keeps apart until its stamps (a unit
    // id): with stampsCount off, such a change alone is still written.
    virtual bool changedMore() { return false; }
    // A change the form marks itself beside the row (a list written after the row): the
    // change question is asked and the change completes even when the row is as it was.
    virtual bool markedChanged() const { return false; }

    // ---- what the differences work with ----
    const FormSpec& spec() const { return spec_; }
    rt::Window& window() { return *win_; }
    rt::Record& rec();
    int request() const { return rq_.request; }
    void focusFirst();
    void show();          // every bound field from the buffer, then showMore()
    void close(int response);

    // ---- the save checks most forms share (FormChecks.cpp) ----
    // False for a text with a single or double quote, after the warning that names where it
    // stands ("наименовании", "обозначении"); the focus goes to `use`.
    bool noQuotes(const std::string& text, std::string_view where, std::string_view use);
    // The duplicate test (otherRow): false when a row other than `own` answers `sql`, after
    // `message`, or when the test cannot run (SQLERR has told why); the focus goes to `use`
    // (an empty `use` leaves it where it is).
    bool unique(std::string_view sql, const std::vector<rt::Value>& params, std::int64_t own,
                std::string_view use, std::string_view message = "Дублирование записи !");

private:
    bool handle(const rt::Event& e);
    void opening();
    bool acceptFields();          // OK: every bound field checked and taken into the buffer
    void takeFields();            // a record-toolbar save: the fields taken as they stand
    bool takeField(const Field& f, bool check);
    void complete(bool fromToolbar);
    void write(bool differs);
    // The user gave up a failed change or delete: No closes with 2; Cancel stays.
    void gaveUp(rt::Button b);
    // A write refused or given up: the form stays open, the record-toolbar move is dropped.
    void refused();
    void ditto(const std::string& use);

    FormSpec spec_;
    Request rq_;
    std::unique_ptr<rt::Window> win_;
    std::vector<rt::Value> snapshot_;
};

// The form's title by request: "Новая запись", "Изменение записи", "Удаление записи".
std::string formTitle(int request);

// A field's value as its entry shows it, and the entry's text as the field stores it.
std::string fieldText(const rt::Record& rec, const Field& f);
rt::Value fieldValue(const rt::Record& rec, const Field& f, const std::string& text);

}  // namespace book

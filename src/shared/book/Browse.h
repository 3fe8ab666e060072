// The browse of a flat reference book: entry, the tables, the read right, the window with its
// paged list, the keys, the popup, the record toolbar in list mode, select mode, row sync,
// refresh on focus, the update call and the refill after the form, and closing. A book is a
// BrowseSpec (its window, list, rights area and form; a book of one SPRAV kind starts from
// kindBook, KindBook.h) plus, where it differs, an override of event() and of the hooks
// below, each of which defaults to the shell's own step. A book that needs more composes the
// same pieces the browse is made of: Procedure (Request.h), callForm (FormCall.h),
// toolbarMove and the key wiring (ListKeys.h), retryWrite (Retry.h) and the side reads
// (SideRead.h).
//
// @code
//   book::BrowseSpec s;  s.procedure = "RESURSES";  s.area = 8;  s.form = U_RESURS;  ...
//   book::Browse(std::move(s)).run();     // answers through GLOBALRESPONSE
//
//   class Objects : public book::Browse {   // a book with more differences
//       bool event(const rt::Event& e) override;          // its own controls first
//       bool admit(int request, bool synced) override;    // its refusals and its right
//   };
// @endcode
#pragma once

#include "runtime/db/TableDef.h"
#include "runtime/ui/Event.h"
#include "runtime/ui/Window.h"
#include "shared/book/ListKeys.h"
#include "shared/book/Request.h"
#include "shared/list/PagedList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace book {

// What a popup item or a key asks of the browse.
enum class Action { Insert, Change, Delete, Select };

struct BrowseSpec {
    std::string procedure;   // the procedure's name: its section in MIRTA.INI
    std::string positionFile; // the browse's position in a settings file of its own ("": MIRTA.INI)
    std::string title;
    std::string help;        // "~RESURSES"
    std::string helpFile;    // the help file of the keyword ("TIPDSE.HLP"); "" the application's
    rt::Rect at;
    int area = 0;            // the rights area: read to open, write before each form call
    std::vector<const rt::TableDef*> tables;  // opened for the thread (use counters)
    const rt::TableDef* primary = nullptr;     // the table whose buffer holds the current row
    lst::ListSpec list;
    // Adds the controls; the shell finds them by the uses below ("" when a book has none).
    std::function<void(rt::Window&)> layout;
    std::string listUse = "?List";
    std::string insertUse = "?Insert";
    std::string changeUse = "?Change";
    std::string deleteUse = "?Delete";
    std::string selectUse = "?Select";
    std::string closeUse = "?Close";
    // The popup's items in order ("Добавить", "Изменить", "Удалить", then "Выбор" after a
    // separator); empty: a right click only selects the row under the mouse.
    std::vector<Action> popup;
    bool selectNeedsRows = false;
    // Outside select mode the Select button is hidden as well as disabled; off: only disabled.
    bool selectHidden = true;   // "Выбор" of the popup also needs a row in the list
    bool refillOnRefusal = true;    // the write right refused: the page is read again
    bool focusLocateOnValue = true; // refresh on focus: locate on the order value, else the row
    bool toolbarHelp = true;        // list mode enables the help button
    bool typeAhead = true;          // typed characters go to the list's step locator
    Typed typed = Typed::LettersAndDigits;  // the characters that do (ListKeys.h)
    void (*form)() = nullptr;       // the update form, called through the request protocol
    // A picker without rights (the list opens for everyone); without a form nothing offers
    // insert, change or delete.
    bool readRight = true;
    bool resizer = true;            // the window may be made larger; false: it keeps its size
    // Asked with the row made current, before the new row and admit(): false drops the call
    // (the book has told why).
    std::function<bool(int request)> mayCall;
};

class Browse {
public:
    explicit Browse(BrowseSpec spec);
    virtual ~Browse();
    Browse(const Browse&) = delete;
    Browse& operator=(const Browse&) = delete;

    // The whole procedure, from entry to closing.
    void run();

protected:
    // A book's own handling of an event before the shell's; true when it took the event.
    virtual bool event(const rt::Event& e) { return false; }

    // ---- hooks: a book's own step in place of the shell's ----
    // Start-up after the entry and the tables, told whether they opened; false: no window
    // (closing() still runs and the answer stays 2). Default: go on when the tables opened.
    virtual bool start(bool tablesOpen) { return tablesOpen; }
    // The page list over spec().list; a book whose list reads a view of its own (joins, an
    // SQL condition it builds) makes its subclass here.
    virtual std::unique_ptr<lst::PagedList> makeList(rt::Window& w);
    // The first fill when the window has opened: the top, or the caller's row in select mode.
    virtual void firstFill();
    // Refresh on focus, after a resize and on the refresh request: the current row located
    // again on its value (or its position, focusLocateOnValue).
    virtual void refresh();
    // The leave to call the form once mayCall has let it and a new row is made ready
    // (`synced`: the row sync found the current row). Default: the write right of the area,
    // whose refusal refills the page (refillOnRefusal). A refusal tells the user itself.
    virtual bool admit(int request, bool synced);
    // The primary buffer made ready for a new row (an insert, the toolbar's next after one).
    virtual void newRow();
    // The list located on the row the form wrote (an insert or change answered 1).
    virtual void locateWritten();
    // Select: row sync, response 1 (a cleared buffer from an empty list), the window closes.
    virtual void choose();
    // After the window has gone (or never opened), before the tables close: what the book
    // keeps of the call (its settings).
    virtual void closing() {}

    const BrowseSpec& spec() const { return spec_; }
    rt::Window& window() { return *win_; }
    lst::PagedList& list() { return *list_; }
    Request& request() { return rq_; }
    bool selectMode() const { return rq_.entry == 4; }

    // The steps a book may call from event().
    void updateCall(int request);   // row sync, mayCall, admit, the form loop, the refill
    void closeButton();             // row sync, response 2 (select mode) or 1, closes
    void syncButtons();             // change/delete by the page, the toolbar's list mode

private:
    bool handle(const rt::Event& e);
    void act(Action a);
    void showPopup();
    void finishCall();

    BrowseSpec spec_;
    Request rq_;
    std::unique_ptr<rt::Window> win_;
    std::unique_ptr<lst::PagedList> list_;
    bool focusedOnce_ = false;
};

}  // namespace book

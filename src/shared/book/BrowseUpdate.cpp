// The update call of the browse: row sync, the write right, the form called through the
// request protocol until it leaves no record-toolbar move in VCRREQUEST, and the refill of
// the list after the form.
#include "runtime/db/Table.h"
#include "runtime/ui/Toolbar.h"
#include "shared/Globals.h"
#include "shared/book/Browse.h"
#include "shared/services/Rights.h"

namespace book {

void Browse::updateCall(int request)
{
    rt::Record& rec = rt::Table::of(*spec_.primary).rec();
    list_->makeCurrent();
    if (request == 1) rec.clear();
    rq_.request = request;
    if (!DOSTUP(spec_.area, 2, 1)) {
        if (spec_.refillOnRefusal) list_->refreshPage();
        finishCall();
        return;
    }
    list_->closeView();
    for (;;) {
        glo::GLOBALREQUEST = rq_.request;
        glo::VCRREQUEST = 0;
        spec_.form();
        rq_.response = glo::GLOBALRESPONSE;
        int vcr = glo::VCRREQUEST;
        glo::VCRREQUEST = 0;
        if (vcr == 0) break;
        if (vcr == rt::vcr::Insert) {
            if (rq_.request == 2) rq_.request = 1;
            vcr = rt::vcr::Next;
        }
        if (vcr == rt::vcr::Next && rq_.request == 1) {
            rec.clear();
            continue;
        }
        if (vcr < rt::vcr::Last || vcr > rt::vcr::Prior) continue;
        // A move: from the row just written, then that row becomes the form's next one.
        // When nothing was written the buffer may hold what the user typed: the move starts
        // from the row as listed instead.
        if (rq_.response != 1)
            if (const lst::Entry* e = list_->currentEntry()) list_->restore(*e);
        list_->reopenView();
        list_->locate(false);
        switch (vcr) {
        case rt::vcr::Next: list_->scrollOne(true); break;
        case rt::vcr::Prior: list_->scrollOne(false); break;
        case rt::vcr::PageDown: list_->scrollPage(true); break;
        case rt::vcr::PageUp: list_->scrollPage(false); break;
        case rt::vcr::First: list_->scrollEnd(false); break;
        case rt::vcr::Last: list_->scrollEnd(true); break;
        default: break;
        }
        if (list_->failed()) break;
        list_->makeCurrent();
        list_->closeView();
    }
    list_->reopenView();
    if (!list_->failed()) {
        if (rq_.response == 1 && (rq_.request == 1 || rq_.request == 2)) {
            list_->locate(false);
        } else if (rq_.response == 1 && rq_.request == 3) {
            list_->removeCurrent();
            list_->refreshPage();
        } else {
            list_->refreshPage();
        }
    }
    finishCall();
}

void Browse::finishCall()
{
    win_->select(spec_.listUse);
    rq_.request = rq_.entry;
    rq_.response = 2;
    syncButtons();
    win_->display();
}

}  // namespace book

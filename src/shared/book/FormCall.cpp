// The form called over VCRREQUEST: each record-toolbar move starts from the row the form
// wrote, and the row it reaches is the form's next one.
#include "shared/book/FormCall.h"

#include "runtime/ui/Toolbar.h"
#include "shared/Globals.h"
#include "shared/book/ListKeys.h"

namespace book {

Request callForm(lst::PagedList& list, int request, const FormCall& call)
{
    Request rq;
    rq.request = request;
    rq.response = 2;
    list.closeView();
    for (;;) {
        glo::GLOBALREQUEST = rq.request;
        glo::VCRREQUEST = 0;
        call.form();
        rq.response = glo::GLOBALRESPONSE;
        int vcr = glo::VCRREQUEST;
        glo::VCRREQUEST = 0;
        if (vcr == 0) break;
        if (vcr == rt::vcr::Insert) {
            if (rq.request == 2) rq.request = 1;
            vcr = rt::vcr::Next;
        }
        if (vcr == rt::vcr::Next && rq.request == 1) {
            if (call.newRow) call.newRow();
            continue;
        }
        if (vcr < rt::vcr::Last || vcr > rt::vcr::Prior) continue;
        // When nothing was written the buffer may hold what the user typed: the move starts
        // from the row as listed instead.
        if (rq.response != 1)
            if (const lst::Entry* e = list.currentEntry()) list.restore(*e);
        list.reopenView();
        list.locate(false);
        toolbarMove(list, vcr);
        // A row gone meanwhile is no row for the form to work on.
        if (list.failed() || !list.makeCurrent()) break;
        list.closeView();
    }
    list.reopenView();
    if (!list.failed()) {
        if (rq.response == 1 && (rq.request == 1 || rq.request == 2)) {
            if (call.locateWritten) call.locateWritten();
            else list.locate(false);
        } else if (rq.response == 1 && rq.request == 3) {
            list.removeCurrent();
            list.refreshPage();
        } else {
            list.refreshPage();
        }
    }
    return rq;
}

}  // namespace book

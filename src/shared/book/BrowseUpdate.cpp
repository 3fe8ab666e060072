// The update call of the browse: row sync, the book's leave (by default the write right),
// then the form call of FormCall.h with its refill, and the focus back on the list.
#include "runtime/db/Table.h"
#include "shared/Globals.h"
#include "shared/book/Browse.h"
#include "shared/book/FormCall.h"
#include "shared/services/Rights.h"

namespace book {

void Browse::updateCall(int request)
{
    const bool synced = list_->makeCurrent();
    if (spec_.mayCall && !spec_.mayCall(request)) {
        finishCall();
        return;
    }
    if (request == 1) newRow();
    rq_.request = request;
    if (!admit(request, synced)) {
        finishCall();
        return;
    }
    const Request done =
        callForm(*list_, request, {spec_.form, [this] { newRow(); }, [this] { locateWritten(); }});
    rq_.request = done.request;
    rq_.response = done.response;
    finishCall();
}

bool Browse::admit(int, bool)
{
    if (DOSTUP(spec_.area, 2, 1)) return true;
    if (spec_.refillOnRefusal) list_->refreshPage();
    return false;
}

void Browse::newRow() { rt::Table::of(*spec_.primary).rec().clear(); }

void Browse::locateWritten() { list_->locate(false); }

void Browse::finishCall()
{
    win_->select(spec_.listUse);
    rq_.request = rq_.entry;
    rq_.response = 2;
    syncButtons();
    win_->display();
}

}  // namespace book

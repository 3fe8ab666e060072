// The update call of the browse: row sync, the write right, then the form call of
// FormCall.h with its refill, and the focus back on the list.
#include "runtime/db/Table.h"
#include "shared/Globals.h"
#include "shared/book/Browse.h"
#include "shared/book/FormCall.h"
#include "shared/services/Rights.h"

namespace book {

void Browse::updateCall(int request)
{
    rt::Record& rec = rt::Table::of(*spec_.primary).rec();
    list_->makeCurrent();
    if (spec_.mayCall && !spec_.mayCall(request)) {
        finishCall();
        return;
    }
    if (request == 1) rec.clear();
    rq_.request = request;
    if (!DOSTUP(spec_.area, 2, 1)) {
        if (spec_.refillOnRefusal) list_->refreshPage();
        finishCall();
        return;
    }
    rt::Record* buffer = &rec;
    const Request done = callForm(*list_, request, {spec_.form, [buffer] { buffer->clear(); }, {}});
    rq_.request = done.request;
    rq_.response = done.response;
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

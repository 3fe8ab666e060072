// The update call of a browse: the view closed, the form called through the request protocol
// until it leaves no record-toolbar move in VCRREQUEST, the view reopened and the list
// refilled after the form. The browse asks its rights and refusals before, and takes the
// focus back after.
//
//   book::FormCall call{U_RESURS, [] { spravBuffer().clear(); }, [&] { list.locate(); }};
//   book::Request done = book::callForm(list, 2, call);
#pragma once

#include "shared/book/Request.h"
#include "shared/list/PagedList.h"

#include <functional>

namespace book {

struct FormCall {
    void (*form)() = nullptr;
    // The buffer made ready for one more new row (the record toolbar's next on an insert).
    std::function<void()> newRow;
    // The list located on the row written (an insert or change answered 1); unset: the
    // list's locate on the row.
    std::function<void()> locateWritten;
};

// Calls the form for `request` (1 insert, 2 change, 3 delete) and refills the list after it.
// Answers the request of the last call (a change may have become an insert) and its response.
Request callForm(lst::PagedList& list, int request, const FormCall& call);

}  // namespace book

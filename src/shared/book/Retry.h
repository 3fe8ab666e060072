// The retry of a failed write as every form asks it: the write runs under the wait cursor;
// a failure the warning is for asks Yes (write again), No or Cancel (give up). What the form
// does on No and Cancel is its own.
#pragma once

#include "runtime/ui/Frontend.h"

#include <functional>

namespace book {

struct Retried {
    int result = 0;               // the write's last answer: 0 written
    rt::Button gaveUp = rt::NoButton;  // No or Cancel when the user gave up, else NoButton
};

// Runs `write` until it answers 0 or a result `asks` does not ask about (handed back as it
// is); a result it asks about shows standard warning `warning`, whose Yes writes again.
Retried retryWrite(int warning, const std::function<int()>& write,
                   const std::function<bool(int)>& asks);

}  // namespace book

// The kept error: a rule whose statement failed keeps the error before its rollback
// clears the runtime's error; the next standard warning shows it once instead of the
// current error. One per process, guarded.
#pragma once

#include "runtime/db/Error.h"

#include <optional>

namespace wnd {

void keepError(const rt::Error& error);     // replaces any error kept before
std::optional<rt::Error> takeKeptError();   // the kept error, forgotten at once
bool hasKeptError();
void clearKeptError();

}  // namespace wnd

// The kept error: a rule whose statement failed keeps the error before its rollback
// clears the runtime's error; the next standard warning shows it once instead of the
// current error. One store per process, guarded; an error is shown only by a warning of
// the thread that kept it, so a failure on one thread never shows in another's warning.
#pragma once

#include "runtime/db/Error.h"

#include <cstddef>
#include <optional>

namespace wnd {

inline constexpr std::size_t kKeptTextSize = 255;  // characters of each kept text

// Keeps the error (its texts cut to kKeptTextSize), replacing what this thread kept before.
void keepError(const rt::Error& error);
std::optional<rt::Error> takeKeptError();   // this thread's kept error, forgotten at once
bool hasKeptError();                        // on this thread
void clearKeptError();                      // this thread's

}  // namespace wnd

// Small database helpers for the tests of this folder, over the calling thread's session,
// declared with standard types only so that a test may include them beside any runtime header.
#pragma once

#include "runtime/db/Value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// (Statements and single values: testsupport::TestDb::exec and scalar.)
// Detaches the calling thread from the database.
void releaseSession();
// The nth statement from now on this thread fails with Firebird's gds code (0 disarms).
void failNthStatement(int nth, std::intptr_t gdsCode);
// Whether the thread's session holds a failure.
bool sessionHasError();

inline constexpr std::intptr_t kIoError = 335544344;  // isc_io_error

}  // namespace testsupport

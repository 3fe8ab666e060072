// The database helpers of DbHelpers.h.
#include "common/DbHelpers.h"

#include "runtime/db/Session.h"

namespace testsupport {

void releaseSession() { rt::Session::release(); }

void failNthStatement(int nth, std::intptr_t gdsCode) { rt::Session::failStatement(nth, gdsCode); }

bool sessionHasError() { return !rt::Session::current().error().ok(); }

}  // namespace testsupport

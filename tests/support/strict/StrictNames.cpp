// Linked into every test program: strict names from the start, so that a control or field
// name the code uses and the window or record does not have stops the test that uses it.
#include "runtime/core/UnknownName.h"

namespace {

const bool kStrict = (rt::setStrictNames(true), true);

}  // namespace

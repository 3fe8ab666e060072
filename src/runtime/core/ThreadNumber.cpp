// The calling thread's number (ThreadNumber.h).
#include "runtime/core/ThreadNumber.h"

namespace rt {

namespace {
thread_local int t_number = 0;
}  // namespace

int knownThreadNumber() { return t_number; }
void noteThreadNumber(int number) { t_number = number; }

}  // namespace rt

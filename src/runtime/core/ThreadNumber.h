// The calling thread's number as the procedure threads hand them out, kept where every
// layer of the runtime can read it: the threads (runtime/ui) note it when a thread gets its
// number; the session's fault hook for tests (runtime/db) reads it to find a plan armed for
// that thread by another one.
#pragma once

namespace rt {

// 0 while the calling thread has no number.
int knownThreadNumber();
void noteThreadNumber(int number);

}  // namespace rt

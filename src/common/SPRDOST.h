// SPRDOST, the access-rights editor: which user groups may read or change one protected SPRAV
// row. It runs on a thread of its own beside the window that owns the objects, one editor in
// the whole program; the callers reach it only through the routines of namespace dost, which
// keep PRIZ, the caller's rights area and THREAD_DOST together under one lock.
//
// @code
//   dost::open(19, positionId);       // the access button: start unless one is open
//   dost::follow(19, newPositionId);  // a new selection: re-target the open editor
//   dost::close();                    // a caller that closes the editor with itself
// @endcode
#pragma once

#include <cstdint>

// The editor's procedure. Not exported: started only by dost::open().
void SPRDOST();

namespace dost {

// The access button of a caller: while no editor runs, asks DOSTUP(area, 2, 1) and starts
// the editor on `object` (PRIZ holds the id until the editor takes it). True when this call
// started one; false when one was open or starting already, or the right was refused.
bool open(int area, std::int32_t object);

// A new selection in a caller's list: while an editor runs (and is not closing), PRIZ and
// the area take the new object and the re-target notice goes to the editor. The editor
// moves only when the user may write `area`. True when the notice was posted.
bool follow(int area, std::int32_t object);

// A caller that closes the editor when it closes: the close notice, once. True when posted.
bool close();

// Whether an editor runs (THREAD_DOST is not 0).
bool running();

// ---- the editor's side ----
// What the last open() or follow() handed over: the object and its caller's area.
struct Target {
    std::int32_t object = 0;
    int area = 0;
};
// The target last written; PRIZ goes back to 0 only while it still holds that object.
Target take();
// The editor's window is closing: later notices are dropped.
void closing();
// The editor has ended on thread `thread`: THREAD_DOST back to 0 (when it still names it).
void ended(int thread);

}  // namespace dost

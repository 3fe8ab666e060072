// The transaction frame of one integrity rule: a transaction guard begun over the rule's
// tables with the 2-second wait, ended by commit() or by fail(), which keeps the failed
// statement's error for the next standard warning before the rollback clears it. A frame
// left without either rolls back.
#pragma once

#include "runtime/db/Table.h"
#include "runtime/db/Transaction.h"

#include <vector>

namespace ri {

inline constexpr int kLockWaitSeconds = 2;

class Frame {
public:
    // Begins over `tables`; began() tells whether it did. On a failure the error is kept
    // (and the thread's error cleared).
    explicit Frame(const std::vector<const rt::Table*>& tables);
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    bool began() const { return tx_.began(); }
    // Answers whether it committed; after a failure the frame is still open for fail().
    bool commit();
    // While the frame is open: keeps the thread's current error and rolls back.
    void fail();

private:
    rt::Transaction tx_;
    bool open_ = false;
};

}  // namespace ri

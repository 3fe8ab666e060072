// A transaction frame as a scope: begun over the tables a write covers, rolled back when the
// scope is left without a commit, so that no way out (an early return, a failed statement, an
// exception) leaves the thread's frame open or its locks held.
//
// @code
//   rt::Transaction tx(2, {&reltp, &kompl});
//   if (!tx.began()) { ...report rt::Table::error() (code 100)... }
//   if (!kompl.add()) return fail(kompl.status());   // rolled back on the way out
//   if (!tx.commit()) { ...report rt::Table::error()... }
// @endcode
#pragma once

#include "runtime/db/Table.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace rt {

class Transaction {
public:
    // Table::begin over `tables`: the tables are reserved for protected writing (the begin
    // waits while another transaction writes them) and any lock is waited for at most
    // `timeoutSeconds`. A thread has one frame: while one is open (begun by a Transaction or
    // by Table::begin) a second begin fails with error 100 and leaves the open one as it was.
    // After a failed begin began() is false, the error is the thread's, and the guard does
    // nothing more.
    Transaction(int timeoutSeconds, std::initializer_list<const Table*> tables);
    Transaction(int timeoutSeconds, const std::vector<const Table*>& tables);
    // Rolls the frame back unless it was committed or ended already.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool began() const { return id_ != 0; }
    // Began, and neither committed nor rolled back since (by this guard or by Table::commit /
    // Table::rollback on the thread).
    bool active() const;
    // True once committed. A refused commit answers false with error 100, and the frame is
    // rolled back already; a guard that is not active answers false and changes nothing.
    bool commit();
    // Rolls the frame back (when active) and clears the thread's error, as Table::rollback.
    void rollback();

private:
    void begin(int timeoutSeconds, const std::vector<const Table*>& tables);
    std::uint64_t id_ = 0;  // the session's frame this guard began; 0: none
};

}  // namespace rt

// The calling thread's connection to the database: one attachment and one transaction per
// thread, opened on first use, with a per-thread cache of prepared statements.
// Every value reaches SQL as a bound parameter; the SQL text itself comes from the code.
//
// Transactions: read committed, waiting at most 2 seconds for a lock. Outside begin() each
// statement runs in its own short transaction that commits (or, for reads, a long-lived
// read-only one); between begin() and commit()/rollback() every statement of the thread,
// through any table or view, runs in the one explicit transaction.
#pragma once

#include "runtime/db/Error.h"
#include "runtime/db/Value.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct Row {
    std::vector<Value> cols;  // in SELECT order; DATE columns as day numbers
};

class Session {
public:
    // Process-wide: what every thread attaches to. A plain path opens the file with the
    // embedded engine; "host:/path" reaches a server. User and password come from the
    // environment (ISC_USER / ISC_PASSWORD), SYSDBA without a password by default.
    static void configure(std::string connection);
    static const std::string& connection();

    // This thread's session (attaches on first use).
    static Session& current();
    // Detach this thread (closes statements, rolls back an open transaction).
    static void release();

    // Runs one statement with bound parameters. `onRow` gets each row of a SELECT and may
    // return false to stop the fetch early. Answers false with error() set on failure.
    bool exec(std::string_view sql, const std::vector<Value>& params = {},
              const std::function<bool(const Row&)>& onRow = {});

    bool begin(int lockTimeoutSeconds = 2);
    bool commit();
    bool rollback();
    bool inTransaction() const;

    // The error of the last failed call on this thread (code 0 after a success).
    const Error& error() const;
};

}  // namespace rt

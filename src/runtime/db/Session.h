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

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

namespace detail { struct SessionState; }

struct Row {
    std::vector<Value> cols;  // in SELECT order; DATE columns as day numbers
};

class Session {
public:
    // Process-wide: what every thread attaches to. A plain path opens the file with the
    // embedded engine; "host:/path" reaches a server. User and password come from the
    // environment (ISC_USER / ISC_PASSWORD), SYSDBA without a password by default.
    // For a plain path, and unless FIREBIRD is already set, the embedded engine is switched
    // to Classic mode (a FIREBIRD folder of our own, made here) so that several processes on
    // this machine can open the same file; that must happen before the engine is first
    // loaded, so call configure() before the first session. A thread attached to an earlier
    // connection re-attaches on its next call.
    static void configure(std::string connection);
    static const std::string& connection();

    // This thread's session (attaches on first use).
    static Session& current();
    // Detach this thread (closes statements, rolls back an open transaction), its named
    // attachments too.
    static void release();

    // A second attachment of this thread to another database, named by its connection
    // string (a plain path or "host:/path"), with the same login as the main one. It only
    // reads: every statement runs in a read-only transaction and begin() is refused. It
    // attaches on first use and stays until release(); the thread's error state is shared.
    static Session& named(const std::string& connection);

    // Runs one statement with bound parameters. `onRow` gets each row of a SELECT (or the
    // one row of an INSERT ... RETURNING) and may return false to stop the fetch early; it may
    // run statements of its own, and may take the row's columns (each row is decoded afresh).
    // An exception thrown by `onRow` leaves exec with the cursor closed and a short
    // transaction of its own rolled back (a frame stays to its owner); the error state is
    // left as it was, and the statement can run again at once.
    // A parameter takes its Value's kind and Firebird converts it
    // to the column; a Value for a DATE parameter is a day number. Columns come back as
    // integers (no scale), doubles (scaled numbers, floats), day numbers (DATE), text
    // (strings, text blobs, TIME and TIMESTAMP as Firebird writes them) or null.
    // Answers false with error() set on failure (a failed write in its own short
    // transaction is rolled back).
    bool exec(std::string_view sql, const std::vector<Value>& params = {},
              const std::function<bool(Row&)>& onRow = {});

    // begin: the thread's transaction frame. `reserve` names tables reserved for protected
    // writing: the start waits (at most the timeout) while another transaction writes them.
    // Failure: error 100 and no frame.
    bool begin(int lockTimeoutSeconds = 2, const std::vector<std::string>& reserve = {});
    bool commit();
    bool rollback();
    bool inTransaction() const;
    // Which frame is open: a number of its own for each begin() in the process, 0 when none.
    std::uint64_t frameId() const;

    // The error of the last failed call on this thread (code 0 after a success).
    const Error& error() const;
    void setError(Error e);
    void clearError();
    // Rows inserted, updated or deleted by the last successful exec.
    std::int64_t affected() const;
    // True when the last failure's Firebird status carries that gds code (isc_...).
    bool errorHas(std::intptr_t gdsCode) const;

    // Fault hook for tests: the `nth` statement from now on this thread (1 = the next one)
    // fails with Firebird's gds code `gdsCode`, mapped like a real failure. 0 disarms.
    static void failStatement(int nth, std::intptr_t gdsCode);
    // The same for the thread numbered `thread` (rt::start's number, rt::currentThread()),
    // armed from any thread: the `nth` statement that thread runs from now on fails, and
    // statements of other threads do not count. A plan stays until it fires or is disarmed
    // (nth 0), also past the end of its thread: disarm what did not fire.
    static void failStatement(int thread, int nth, std::intptr_t gdsCode);

    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    Session();
    explicit Session(std::string connection);  // a named, read-only attachment
    bool attach();
    void detach();
    std::unique_ptr<detail::SessionState> impl_;
};

}  // namespace rt

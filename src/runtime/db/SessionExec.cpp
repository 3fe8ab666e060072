// Running one statement: the per-thread statement cache, the choice of transaction (the frame,
// the long-lived reader, or a short one that commits), the run with its rows handed to the
// caller, and the release of cursor and transaction on every way out. The messages (bound
// Values in, rows out) are in SessionMessage.cpp.
#include "runtime/db/Session_p.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace rt {

using namespace Firebird;
using detail::master;
using detail::CachedStatement;
using detail::buildInput;
using detail::decode;
using detail::layout;
using detail::outputMessage;

namespace {

constexpr std::size_t kCacheSize = 64;

using Field = detail::MessageField;

ITransaction* startShort(ThrowStatusWrapper& st, IAttachment* att, bool readOnly)
{
    IXpbBuilder* tpb =
        master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
    tpb->insertTag(&st, isc_tpb_read_committed);
    tpb->insertTag(&st, isc_tpb_rec_version);
    tpb->insertTag(&st, readOnly ? isc_tpb_read : isc_tpb_write);
    tpb->insertTag(&st, isc_tpb_wait);
    tpb->insertInt(&st, isc_tpb_lock_timeout, 2);
    ITransaction* t = att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
    tpb->dispose();
    return t;
}

// A status for one attempt of a statement, disposed on every way out.
struct Status {
    ThrowStatusWrapper st{master()->getStatus()};
    Status() = default;
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    ~Status() { st.dispose(); }
};

// A prepared statement with its parameters and columns described.
CachedStatement prepare(ThrowStatusWrapper& st, detail::SessionState& s, const std::string& sql)
{
    if (!s.reader) s.reader = startShort(st, s.att, true);
    CachedStatement c;
    c.stmt = s.att->prepare(&st, s.frame ? s.frame : s.reader, 0, sql.c_str(), 3,
                            IStatement::PREPARE_PREFETCH_METADATA);
    try {
        c.type = c.stmt->getType(&st);
        c.cursor = (c.stmt->getFlags(&st) & IStatement::FLAG_HAS_CURSOR) != 0;
        c.described = c.stmt->getInputMetadata(&st);
        IMessageMetadata* described = c.stmt->getOutputMetadata(&st);
        IMessageMetadata* out = nullptr;
        try {
            out = outputMessage(st, described);
        } catch (const FbException&) {
            described->release();
            throw;
        }
        described->release();
        c.out.meta = out;  // let go with the statement even if the layout fails
        c.out = layout(st, out);
    } catch (const FbException&) {
        c.release();
        throw;
    }
    return c;
}

// The statement for `sql`: the cached one (now the most recent), or a new one prepared into
// the cache (which lets its least recent idle statement go when full). The same text again
// from inside its own row callback gets a statement of its own in `temporary`.
CachedStatement& statementFor(ThrowStatusWrapper& st, detail::SessionState& s, std::string_view text,
                              CachedStatement& temporary)
{
    auto it = s.cache.find(text);
    if (it != s.cache.end() && it->second.busy) {
        temporary = prepare(st, s, std::string(text));
        return temporary;
    }
    if (it != s.cache.end()) {
        s.lru.splice(s.lru.begin(), s.lru, it->second.lru);
        return it->second;
    }
    const std::string sql(text);
    CachedStatement fresh = prepare(st, s, sql);
    if (s.cache.size() >= kCacheSize) {
        for (auto victim = s.lru.rbegin(); victim != s.lru.rend(); ++victim) {
            auto v = s.cache.find(*victim);
            if (v->second.busy) continue;
            v->second.release();
            s.lru.erase(v->second.lru);
            s.cache.erase(v);
            break;
        }
    }
    // Only a statement fully described enters the cache and its recency list.
    s.lru.push_front(sql);
    fresh.lru = s.lru.begin();
    return s.cache.emplace(sql, fresh).first->second;
}

// The statement counts as running while the guard lives; a temporary one is freed after.
struct Busy {
    CachedStatement& c;
    bool temporary;
    Busy(CachedStatement& cs, bool t) : c(cs), temporary(t) { ++c.busy; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    ~Busy()
    {
        --c.busy;
        if (temporary) c.release();
    }
};

// A short transaction of the statement's own: the run commits it; any other way out, a
// failure or an exception from the row callback, rolls it back.
struct OwnTransaction {
    ITransaction* tra = nullptr;
    OwnTransaction() = default;
    OwnTransaction(const OwnTransaction&) = delete;
    OwnTransaction& operator=(const OwnTransaction&) = delete;
    ~OwnTransaction() { detail::rollbackQuietly(tra); }
};

// A cursor closed on every way out.
struct Cursor {
    IResultSet* rs = nullptr;
    Cursor() = default;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    ~Cursor() { detail::closeQuietly(rs); }
};

// Where a statement runs: the frame; outside one, the long-lived reader for a read, or a
// short transaction of its own for anything else.
ITransaction* transactionFor(ThrowStatusWrapper& st, detail::SessionState& s, bool readOnly,
                             OwnTransaction& own)
{
    if (s.frame) return s.frame;
    if (readOnly) {
        if (!s.reader) s.reader = startShort(st, s.att, true);
        return s.reader;
    }
    own.tra = startShort(st, s.att, false);
    return own.tra;
}

// Runs the bound statement and hands each row to `onRow` until it answers false;
// `delivered` tells whether a row reached it. Answers the rows a write affected.
std::int64_t run(ThrowStatusWrapper& st, IAttachment* att, CachedStatement& c, ITransaction* tra,
                 std::vector<unsigned char>& in, const std::function<bool(Row&)>& onRow,
                 bool& delivered)
{
    const std::vector<Field>& fields = c.out.fields;
    std::vector<unsigned char>& out = c.outBuffer;
    out.resize(c.out.length);
    Row row;
    auto deliver = [&]() {
        row.cols.clear();  // the callback may have taken the last row's columns
        row.cols.reserve(fields.size());
        for (const Field& f : fields) row.cols.push_back(decode(st, f, out.data(), att, tra));
        delivered = true;
        return onRow ? onRow(row) : true;
    };
    if (c.cursor) {
        Cursor cursor;
        cursor.rs = c.stmt->openCursor(&st, tra, c.in.meta, in.data(), c.out.meta, 0);
        while (cursor.rs->fetchNext(&st, out.data()) == IStatus::RESULT_OK)
            if (!deliver()) break;
        cursor.rs->close(&st);
        cursor.rs = nullptr;
        return 0;
    }
    c.stmt->execute(&st, tra, c.in.meta, in.data(), fields.empty() ? nullptr : c.out.meta,
                    fields.empty() ? nullptr : out.data());
    const auto affected = static_cast<std::int64_t>(c.stmt->getAffectedRecords(&st));
    if (!fields.empty()) deliver();
    return affected;
}

// Crash tests only, nothing unless MIRTA_TEST_HOLD is set: a write whose text (quotes left
// out) begins with it has run and is not committed. The thread says "held" on the descriptor
// MIRTA_TEST_HOLD_FD and stays inside its transaction until the process is killed.
void holdForCrashTest(std::string_view sql)
{
    static const char* const wanted = std::getenv("MIRTA_TEST_HOLD");
    if (!wanted) return;
    std::string bare;
    for (char c : sql) {
        if (bare.size() == std::strlen(wanted)) break;
        if (c != '"') bare += c;
    }
    if (bare != wanted) return;
    const char* fd = std::getenv("MIRTA_TEST_HOLD_FD");
    if (fd && ::write(std::atoi(fd), "held\n", 5) < 0) return;
    for (;;) ::pause();
}

// One attempt of a statement: found or prepared, its transaction chosen, its parameters
// bound, run, and a transaction of its own committed. A SELECT is read-only unless
// `writable`.
void attempt(ThrowStatusWrapper& st, detail::SessionState& s, std::string_view sql,
             const std::vector<Value>& params, const std::function<bool(Row&)>& onRow,
             bool writable, bool& delivered)
{
    CachedStatement temporary;
    CachedStatement& c = statementFor(st, s, sql, temporary);
    Busy busy(c, &c == &temporary);
    OwnTransaction own;
    // A named attachment only reads: whatever the statement, in its read-only transaction.
    const bool readOnly = !s.own.empty() || (c.type == isc_info_sql_stmt_select && !writable);
    ITransaction* tra = transactionFor(st, s, readOnly, own);
    buildInput(st, c, params, s.att, tra, c.inBuffer);
    s.affected = run(st, s.att, c, tra, c.inBuffer, onRow, delivered);
    if (!readOnly) holdForCrashTest(sql);
    if (own.tra) {
        own.tra->commit(&st);
        own.tra = nullptr;
    }
}

// The failure a test's fault hook asked for, as a real one would be told.
Error injectedFailure(std::intptr_t gdsCode, std::string_view sql, std::vector<std::intptr_t>& codes)
{
    Status status;
    ISC_STATUS injected[] = {isc_arg_gds, gdsCode, isc_arg_string, (ISC_STATUS) "INJECTED",
                             isc_arg_string, (ISC_STATUS) "INJECTED", isc_arg_end};
    status.st.setErrors(injected);
    codes = detail::statusCodes(&status.st);
    return detail::errorFromStatus(&status.st, sql);
}

}  // namespace

bool Session::exec(std::string_view sql, const std::vector<Value>& params,
                   const std::function<bool(Row&)>& onRow)
{
    auto& s = *impl_;
    s.affected = 0;
    if (const std::intptr_t fault = detail::takeFault(s)) {
        setError(injectedFailure(fault, sql, s.lastCodes));
        return false;
    }
    if (!attach()) return false;

    // A SELECT from a procedure that writes is refused by the read-only reader: it runs
    // again in a transaction that may write, unless a row has reached the caller already.
    for (bool writable : {false, true}) {
        Status status;
        bool delivered = false;
        try {
            attempt(status.st, s, sql, params, onRow, writable, delivered);
            clearError();
            return true;
        } catch (const FbException& ex) {
            IStatus* fs = ex.getStatus();
            auto codes = detail::statusCodes(fs);
            const bool readOnlyRefused =
                std::find(codes.begin(), codes.end(), isc_read_only_trans) != codes.end();
            if (readOnlyRefused && !delivered && !s.frame && !writable && s.own.empty()) continue;
            Error e = detail::errorFromStatus(fs, sql);
            s.lastCodes = std::move(codes);
            setError(std::move(e));
            return false;
        }
    }
    return false;
}

}  // namespace rt

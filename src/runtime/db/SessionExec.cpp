// Running one statement: the per-thread statement cache, input messages built from the bound
// Values, the choice of transaction (the frame, the long-lived reader, or a short one that
// commits), and rows decoded into Values (DATE as day numbers, scaled numbers as doubles).
#include "runtime/db/Session_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace rt {

using namespace Firebird;
using detail::master;
using detail::CachedStatement;

namespace {

constexpr std::size_t kCacheSize = 64;

using Field = detail::MessageField;

// Takes the format and lays out its fields.
detail::Message layout(ThrowStatusWrapper& st, IMessageMetadata* meta)
{
    detail::Message m;
    m.meta = meta;
    m.fields.resize(meta->getCount(&st));
    for (unsigned i = 0; i < m.fields.size(); ++i) {
        m.fields[i] = {meta->getType(&st, i) & ~1u, meta->getScale(&st, i), meta->getOffset(&st, i),
                       meta->getNullOffset(&st, i), meta->getLength(&st, i), meta->getSubType(&st, i)};
    }
    m.length = meta->getMessageLength(&st);
    return m;
}

// Output columns as we read them: integers and scaled numbers as 64-bit or double, times and
// stamps as text; DATE, strings, booleans and blobs as they come.
IMessageMetadata* outputMessage(ThrowStatusWrapper& st, IMessageMetadata* described)
{
    IMetadataBuilder* b = described->getBuilder(&st);
    unsigned n = described->getCount(&st);
    for (unsigned i = 0; i < n; ++i) {
        unsigned t = described->getType(&st, i) & ~1u;
        int scale = described->getScale(&st, i);
        switch (t) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            b->setType(&st, i, (scale == 0 ? SQL_INT64 : SQL_DOUBLE) | 1);
            b->setLength(&st, i, 8);
            b->setScale(&st, i, 0);
            break;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            b->setType(&st, i, SQL_DOUBLE | 1);
            b->setLength(&st, i, 8);
            break;
        case SQL_TIMESTAMP:
        case SQL_TYPE_TIME:
            // The length is in bytes, and Firebird allows a UTF8 text a quarter of them in
            // characters: 32 characters hold any stamp.
            b->setType(&st, i, SQL_VARYING | 1);
            b->setLength(&st, i, 32 * 4);
            b->setCharSet(&st, i, 4);
            break;
        default:
            b->setType(&st, i, t | 1);
            break;
        }
    }
    IMessageMetadata* m = b->getMetadata(&st);
    b->release();
    return m;
}

std::string readBlob(ThrowStatusWrapper& st, IAttachment* att, ITransaction* tra, ISC_QUAD id)
{
    std::string out;
    IBlob* blob = att->openBlob(&st, tra, &id, 0, nullptr);
    try {
        char buf[16384];
        for (;;) {
            unsigned got = 0;
            int rc = blob->getSegment(&st, sizeof buf, buf, &got);
            if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT) out.append(buf, got);
            else break;
        }
        blob->close(&st);
    } catch (const FbException&) {
        // Left open, the blob would stay in the transaction (the reader lives with the thread).
        detail::cancelQuietly(blob);
        throw;
    }
    return out;
}

Value decode(ThrowStatusWrapper& st, const Field& f, const unsigned char* msg, IAttachment* att,
             ITransaction* tra)
{
    if (*reinterpret_cast<const short*>(msg + f.nullOffset)) return {};
    const unsigned char* p = msg + f.offset;
    switch (f.type) {
    case SQL_INT64: {
        std::int64_t v;
        std::memcpy(&v, p, sizeof v);
        return Value(v);
    }
    case SQL_DOUBLE: {
        double v;
        std::memcpy(&v, p, sizeof v);
        return Value(v);
    }
    case SQL_TYPE_DATE: {
        ISC_DATE d;
        std::memcpy(&d, p, sizeof d);
        return Value(std::int64_t{d} + detail::kIscDateOffset);
    }
    case SQL_VARYING: {
        unsigned short len;
        std::memcpy(&len, p, sizeof len);
        return Value(std::string(reinterpret_cast<const char*>(p + 2), len));
    }
    case SQL_TEXT: {
        std::string s(reinterpret_cast<const char*>(p), f.length);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return Value(std::move(s));
    }
    case SQL_BOOLEAN:
        return Value(int(*p != 0));
    case SQL_BLOB: {
        ISC_QUAD id;
        std::memcpy(&id, p, sizeof id);
        return Value(readBlob(st, att, tra, id));
    }
    default:
        return {};
    }
}

// A VARCHAR's length is a 16-bit word: a longer text would arrive cut to the length modulo
// 65536, so it travels as a text blob (Firebird converts it to the column, or refuses).
constexpr std::size_t kLongestVarchar = 65535;

ISC_QUAD writeBlob(ThrowStatusWrapper& st, IAttachment* att, ITransaction* tra, const std::string& text)
{
    ISC_QUAD id{};
    IBlob* blob = att->createBlob(&st, tra, &id, 0, nullptr);
    try {
        for (std::size_t at = 0; at < text.size(); at += kLongestVarchar) {
            std::size_t n = std::min(kLongestVarchar, text.size() - at);
            blob->putSegment(&st, static_cast<unsigned>(n), text.data() + at);
        }
        blob->close(&st);
    } catch (const FbException&) {
        detail::cancelQuietly(blob);
        throw;
    }
    return id;
}

// Each parameter travels as its own kind (BIGINT, DOUBLE, VARCHAR, a text blob when too long
// for a VARCHAR) and Firebird converts to the column; a Value meant for a DATE parameter is a
// day number; a null keeps the described type. A text travels in a VARCHAR at least as long
// as the described one, so that the format stays the same from call to call.
std::uint64_t kindOf(ThrowStatusWrapper& st, IMessageMetadata* described, unsigned i, const Value& v)
{
    auto kind = [](unsigned type, std::size_t length) { return std::uint64_t{type} << 32 | length; };
    unsigned t = described->getType(&st, i) & ~1u;
    if (v.isNull()) return kind(t, 0);
    if (t == SQL_TYPE_DATE && !v.isString()) return kind(SQL_TYPE_DATE, 0);
    if (v.isInt()) return kind(SQL_INT64, 8);
    if (v.isReal()) return kind(SQL_DOUBLE, 8);
    std::size_t n = v.str().size();
    if (n > kLongestVarchar) return kind(SQL_BLOB, sizeof(ISC_QUAD));
    return kind(SQL_VARYING, std::max<std::size_t>({n, described->getLength(&st, i), 1}));
}

void buildInput(ThrowStatusWrapper& st, detail::CachedStatement& c, const std::vector<Value>& params,
                IAttachment* att, ITransaction* tra, std::vector<unsigned char>& buffer)
{
    unsigned n = c.described->getCount(&st);
    if (n != params.size()) {
        ISC_STATUS bad[] = {isc_arg_gds, isc_dsql_sqlda_err, isc_arg_end};
        throw FbException(&st, bad);
    }
    std::vector<std::uint64_t> kinds(n);
    for (unsigned i = 0; i < n; ++i) kinds[i] = kindOf(st, c.described, i, params[i]);
    if (!c.in.meta || kinds != c.inKinds) {
        IMetadataBuilder* b = c.described->getBuilder(&st);
        try {
            for (unsigned i = 0; i < n; ++i) {
                unsigned t = static_cast<unsigned>(kinds[i] >> 32);
                unsigned length = static_cast<unsigned>(kinds[i] & 0xffffffffu);
                b->setType(&st, i, t | 1);
                if (params[i].isNull() || t == SQL_TYPE_DATE) continue;
                b->setLength(&st, i, length);
                b->setScale(&st, i, 0);
                if (t == SQL_BLOB) b->setSubType(&st, i, 1);
                if (t == SQL_BLOB || t == SQL_VARYING) b->setCharSet(&st, i, 4);
            }
            IMessageMetadata* m = b->getMetadata(&st);
            b->release();
            b = nullptr;
            if (c.in.meta) c.in.meta->release();
            c.inKinds.clear();
            c.in = {};
            c.in.meta = m;  // let go with the statement even if the layout fails
            c.in = layout(st, m);
            c.inKinds = std::move(kinds);
        } catch (const FbException&) {
            if (b) b->release();
            throw;
        }
    }
    buffer.assign(c.in.length, 0);
    for (unsigned i = 0; i < n; ++i) {
        const Field& f = c.in.fields[i];
        const Value& v = params[i];
        short* null = reinterpret_cast<short*>(&buffer[f.nullOffset]);
        unsigned char* p = &buffer[f.offset];
        *null = v.isNull() ? -1 : 0;
        if (v.isNull()) continue;
        switch (f.type) {
        case SQL_TYPE_DATE: {
            ISC_DATE d = static_cast<ISC_DATE>(v.toInt() - detail::kIscDateOffset);
            std::memcpy(p, &d, sizeof d);
            break;
        }
        case SQL_INT64: {
            std::int64_t x = v.toInt();
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case SQL_DOUBLE: {
            double x = v.toReal();
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case SQL_VARYING: {
            const std::string& s = v.str();
            unsigned short len = static_cast<unsigned short>(s.size());
            std::memcpy(p, &len, sizeof len);
            std::memcpy(p + 2, s.data(), s.size());
            break;
        }
        case SQL_BLOB: {
            ISC_QUAD id = writeBlob(st, att, tra, v.str());
            std::memcpy(p, &id, sizeof id);
            break;
        }
        default:
            break;
        }
    }
}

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
CachedStatement& statementFor(ThrowStatusWrapper& st, detail::SessionState& s, const std::string& sql,
                              CachedStatement& temporary)
{
    auto it = s.cache.find(sql);
    if (it != s.cache.end() && it->second.busy) {
        temporary = prepare(st, s, sql);
        return temporary;
    }
    if (it != s.cache.end()) {
        s.lru.splice(s.lru.begin(), s.lru, it->second.lru);
        return it->second;
    }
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
    std::vector<unsigned char> out(c.out.length);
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

// One attempt of a statement: found or prepared, its transaction chosen, its parameters
// bound, run, and a transaction of its own committed. A SELECT is read-only unless
// `writable`.
void attempt(ThrowStatusWrapper& st, detail::SessionState& s, std::string_view sql,
             const std::vector<Value>& params, const std::function<bool(Row&)>& onRow,
             bool writable, bool& delivered)
{
    const std::string key(sql);
    CachedStatement temporary;
    CachedStatement& c = statementFor(st, s, key, temporary);
    Busy busy(c, &c == &temporary);
    OwnTransaction own;
    ITransaction* tra =
        transactionFor(st, s, c.type == isc_info_sql_stmt_select && !writable, own);
    std::vector<unsigned char> in;
    buildInput(st, c, params, s.att, tra, in);
    s.affected = run(st, s.att, c, tra, in, onRow, delivered);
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
            if (readOnlyRefused && !delivered && !s.frame && !writable) continue;
            Error e = detail::errorFromStatus(fs, sql);
            s.lastCodes = std::move(codes);
            setError(std::move(e));
            return false;
        }
    }
    return false;
}

}  // namespace rt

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

struct Field {
    unsigned type;
    int scale;
    unsigned offset;
    unsigned nullOffset;
    unsigned length;
    int subType;
};

std::vector<Field> layout(ThrowStatusWrapper& st, IMessageMetadata* meta)
{
    std::vector<Field> f(meta->getCount(&st));
    for (unsigned i = 0; i < f.size(); ++i) {
        f[i] = {meta->getType(&st, i) & ~1u, meta->getScale(&st, i), meta->getOffset(&st, i),
                meta->getNullOffset(&st, i), meta->getLength(&st, i), meta->getSubType(&st, i)};
    }
    return f;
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

struct Input {
    IMessageMetadata* meta = nullptr;
    std::vector<unsigned char> buffer;
    ~Input()
    {
        if (meta) meta->release();
    }
};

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
// day number; a null keeps the described type.
void buildInput(ThrowStatusWrapper& st, IStatement* stmt, const std::vector<Value>& params,
                IAttachment* att, ITransaction* tra, Input& in)
{
    IMessageMetadata* described = stmt->getInputMetadata(&st);
    unsigned n = described->getCount(&st);
    if (n != params.size()) {
        described->release();
        ISC_STATUS bad[] = {isc_arg_gds, isc_dsql_sqlda_err, isc_arg_end};
        throw FbException(&st, bad);
    }
    IMetadataBuilder* b = described->getBuilder(&st);
    for (unsigned i = 0; i < n; ++i) {
        unsigned t = described->getType(&st, i) & ~1u;
        const Value& v = params[i];
        if (v.isNull()) {
            b->setType(&st, i, t | 1);
        } else if (t == SQL_TYPE_DATE && !v.isString()) {
            b->setType(&st, i, SQL_TYPE_DATE | 1);
        } else if (v.isInt()) {
            b->setType(&st, i, SQL_INT64 | 1);
            b->setLength(&st, i, 8);
            b->setScale(&st, i, 0);
        } else if (v.isReal()) {
            b->setType(&st, i, SQL_DOUBLE | 1);
            b->setLength(&st, i, 8);
            b->setScale(&st, i, 0);
        } else if (std::string s = v.toString(); s.size() > kLongestVarchar) {
            b->setType(&st, i, SQL_BLOB | 1);
            b->setSubType(&st, i, 1);
            b->setLength(&st, i, sizeof(ISC_QUAD));
            b->setCharSet(&st, i, 4);
            b->setScale(&st, i, 0);
        } else {
            b->setType(&st, i, SQL_VARYING | 1);
            b->setLength(&st, i, static_cast<unsigned>(s.size() ? s.size() : 1));
            b->setCharSet(&st, i, 4);
            b->setScale(&st, i, 0);
        }
    }
    described->release();
    in.meta = b->getMetadata(&st);
    b->release();
    in.buffer.assign(in.meta->getMessageLength(&st), 0);
    auto fields = layout(st, in.meta);
    for (unsigned i = 0; i < n; ++i) {
        const Field& f = fields[i];
        const Value& v = params[i];
        short* null = reinterpret_cast<short*>(&in.buffer[f.nullOffset]);
        unsigned char* p = &in.buffer[f.offset];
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
            std::string s = v.toString();
            unsigned short len = static_cast<unsigned short>(s.size());
            std::memcpy(p, &len, sizeof len);
            std::memcpy(p + 2, s.data(), s.size());
            break;
        }
        case SQL_BLOB: {
            ISC_QUAD id = writeBlob(st, att, tra, v.toString());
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

}  // namespace

bool Session::exec(std::string_view sql, const std::vector<Value>& params,
                   const std::function<bool(const Row&)>& onRow)
{
    auto& s = *impl_;
    s.affected = 0;
    if (s.faultCountdown > 0 && --s.faultCountdown == 0) {
        ThrowStatusWrapper st(master()->getStatus());
        ISC_STATUS injected[] = {isc_arg_gds, s.faultCode, isc_arg_string, (ISC_STATUS) "INJECTED",
                                 isc_arg_string, (ISC_STATUS) "INJECTED", isc_arg_end};
        st.setErrors(injected);
        s.lastCodes = detail::statusCodes(&st);
        setError(detail::errorFromStatus(&st, sql));
        st.dispose();
        return false;
    }
    if (!attach()) return false;

    ThrowStatusWrapper st(master()->getStatus());
    ITransaction* own = nullptr;
    IResultSet* rs = nullptr;
    IMessageMetadata* outMeta = nullptr;
    bool delivered = false;
    bool retryWritable = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            std::string key(sql);
            auto prepare = [&]() {
                if (!s.reader) s.reader = startShort(st, s.att, true);
                CachedStatement c;
                c.stmt = s.att->prepare(&st, s.frame ? s.frame : s.reader, 0, key.c_str(), 3,
                                        IStatement::PREPARE_PREFETCH_METADATA);
                try {
                    c.type = c.stmt->getType(&st);
                    c.cursor = (c.stmt->getFlags(&st) & IStatement::FLAG_HAS_CURSOR) != 0;
                } catch (const FbException&) {
                    detail::freeQuietly(c.stmt);
                    throw;
                }
                return c;
            };
            CachedStatement* cp = nullptr;
            CachedStatement temporary;
            auto it = s.cache.find(key);
            if (it != s.cache.end() && it->second.busy) {
                // The same text again from inside its own row callback: a statement of its own.
                temporary = prepare();
                cp = &temporary;
            } else if (it == s.cache.end()) {
                CachedStatement fresh = prepare();
                if (s.cache.size() >= kCacheSize) {
                    for (auto victim = s.lru.rbegin(); victim != s.lru.rend(); ++victim) {
                        auto v = s.cache.find(*victim);
                        if (v->second.busy) continue;
                        detail::freeQuietly(v->second.stmt);
                        s.lru.erase(v->second.lru);
                        s.cache.erase(v);
                        break;
                    }
                }
                // Only a statement fully described enters the cache and its recency list.
                s.lru.push_front(key);
                fresh.lru = s.lru.begin();
                cp = &s.cache.emplace(key, fresh).first->second;
            } else {
                s.lru.splice(s.lru.begin(), s.lru, it->second.lru);
                cp = &it->second;
            }
            CachedStatement& c = *cp;
            struct Busy {
                CachedStatement& c;
                bool temporary;
                Busy(CachedStatement& cs, bool t) : c(cs), temporary(t) { ++c.busy; }
                ~Busy()
                {
                    --c.busy;
                    if (temporary) detail::freeQuietly(c.stmt);
                }
            } busy(c, cp == &temporary);

            bool readOnly = c.type == isc_info_sql_stmt_select && !retryWritable;
            ITransaction* tra = s.frame;
            if (!tra) {
                if (readOnly) {
                    if (!s.reader) s.reader = startShort(st, s.att, true);
                    tra = s.reader;
                } else {
                    tra = own = startShort(st, s.att, false);
                }
            }

            Input in;
            buildInput(st, c.stmt, params, s.att, tra, in);

            IMessageMetadata* described = c.stmt->getOutputMetadata(&st);
            outMeta = outputMessage(st, described);
            described->release();
            auto fields = layout(st, outMeta);
            std::vector<unsigned char> out(outMeta->getMessageLength(&st));
            Row row;
            auto deliver = [&]() {
                row.cols.clear();
                for (const Field& f : fields) row.cols.push_back(decode(st, f, out.data(), s.att, tra));
                delivered = true;
                return onRow ? onRow(row) : true;
            };
            if (c.cursor) {
                rs = c.stmt->openCursor(&st, tra, in.meta, in.buffer.data(), outMeta, 0);
                while (rs->fetchNext(&st, out.data()) == IStatus::RESULT_OK)
                    if (!deliver()) break;
                rs->close(&st);
                rs = nullptr;
            } else {
                c.stmt->execute(&st, tra, in.meta, in.buffer.data(), fields.empty() ? nullptr : outMeta,
                                fields.empty() ? nullptr : out.data());
                s.affected = static_cast<std::int64_t>(c.stmt->getAffectedRecords(&st));
                if (!fields.empty()) deliver();
            }
            outMeta->release();
            outMeta = nullptr;
            if (own) {
                own->commit(&st);
                own = nullptr;
            }
            st.dispose();
            clearError();
            return true;
        } catch (const FbException& ex) {
            IStatus* fs = ex.getStatus();
            auto codes = detail::statusCodes(fs);
            Error e = detail::errorFromStatus(fs, sql);
            detail::closeQuietly(rs);
            if (outMeta) {
                outMeta->release();
                outMeta = nullptr;
            }
            detail::rollbackQuietly(own);
            bool readOnlyRefused = false;
            for (auto c : codes) readOnlyRefused |= c == isc_read_only_trans;
            // A SELECT from a procedure that writes: run it again in a transaction that may.
            if (readOnlyRefused && !delivered && !s.frame && !retryWritable) {
                retryWritable = true;
                continue;
            }
            s.lastCodes = codes;
            setError(e);
            st.dispose();
            return false;
        }
    }
    st.dispose();
    return false;
}

}  // namespace rt

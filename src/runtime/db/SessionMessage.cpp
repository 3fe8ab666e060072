// Messages of a statement: the layout of a message format, the columns as the session reads
// them (integers, doubles, day numbers, text), rows decoded into Values, and the input message
// built from the bound Values (texts too long for a VARCHAR travel as blobs).
#include "runtime/db/Session_p.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace rt::detail {

using namespace Firebird;

namespace {

using Field = MessageField;

// Takes the format and lays out its fields.

// Output columns as we read them: integers and scaled numbers as 64-bit or double, times and

// stamps as text; DATE, strings, booleans and blobs as they come.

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
        cancelQuietly(blob);
        throw;
    }
    return out;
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
        cancelQuietly(blob);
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

}  // namespace

Message layout(ThrowStatusWrapper& st, IMessageMetadata* meta)
{
    Message m;
    m.meta = meta;
    m.fields.resize(meta->getCount(&st));
    for (unsigned i = 0; i < m.fields.size(); ++i) {
        m.fields[i] = {meta->getType(&st, i) & ~1u, meta->getScale(&st, i), meta->getOffset(&st, i),
                       meta->getNullOffset(&st, i), meta->getLength(&st, i), meta->getSubType(&st, i)};
    }
    m.length = meta->getMessageLength(&st);
    return m;
}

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
            // Whole numbers come as the column holds them (widened when decoded): a column
            // converted by the engine costs it a conversion per row.
            if (scale == 0) {
                b->setType(&st, i, t | 1);
                break;
            }
            b->setType(&st, i, SQL_DOUBLE | 1);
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

Value decode(ThrowStatusWrapper& st, const Field& f, const unsigned char* msg, IAttachment* att,
             ITransaction* tra)
{
    if (*reinterpret_cast<const short*>(msg + f.nullOffset)) return {};
    const unsigned char* p = msg + f.offset;
    switch (f.type) {
    case SQL_SHORT: {
        std::int16_t v;
        std::memcpy(&v, p, sizeof v);
        return Value(std::int64_t{v});
    }
    case SQL_LONG: {
        std::int32_t v;
        std::memcpy(&v, p, sizeof v);
        return Value(std::int64_t{v});
    }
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
        return Value(std::int64_t{d} + kIscDateOffset);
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

void buildInput(ThrowStatusWrapper& st, CachedStatement& c, const std::vector<Value>& params,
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
            ISC_DATE d = static_cast<ISC_DATE>(v.toInt() - kIscDateOffset);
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

}  // namespace rt::detail

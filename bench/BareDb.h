// The benchmarks' yardstick: an attachment of its own straight through the Firebird API, with
// hand-written statements bound and read in their own message layouts. What the procedures
// do through the runtime is set against the same work done here, in the same run.
//
// @code
//   bench::BareDb bare(db.path());
//   auto q = bare.prepare("SELECT ID_SPR, S_NAME FROM SPRAV WHERE PRIZ_SPR = ?");
//   q.bind(0, 5);
//   q.run([](const bench::BareQuery& r) { use(r.integer(0), r.text(1)); });
// @endcode
#pragma once

#include "runtime/core/Dates.h"

#include <firebird/Interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

class BareQuery {
public:
    BareQuery(Firebird::IAttachment* att, Firebird::ITransaction* tra, Firebird::ThrowStatusWrapper& st,
              std::string_view sql)
        : st_(st), tra_(tra)
    {
        stmt_ = att->prepare(&st_, tra, 0, std::string(sql).c_str(), 3,
                             Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        in_ = stmt_->getInputMetadata(&st_);
        out_ = stmt_->getOutputMetadata(&st_);
        inBuf_.assign(in_->getMessageLength(&st_), 0);
        outBuf_.assign(out_->getMessageLength(&st_), 0);
        for (unsigned i = 0; i < in_->getCount(&st_); ++i)
            inFields_.push_back({in_->getOffset(&st_, i), in_->getNullOffset(&st_, i),
                                  in_->getType(&st_, i) & ~1u, in_->getLength(&st_, i)});
        for (unsigned i = 0; i < out_->getCount(&st_); ++i)
            outFields_.push_back({out_->getOffset(&st_, i), out_->getNullOffset(&st_, i),
                                   out_->getType(&st_, i) & ~1u, out_->getLength(&st_, i)});
        for (unsigned i = 0; i < out_->getCount(&st_); ++i) outScales_.push_back(out_->getScale(&st_, i));
    }
    ~BareQuery()
    {
        in_->release();
        out_->release();
        stmt_->free(&st_);
    }
    BareQuery(const BareQuery&) = delete;
    BareQuery& operator=(const BareQuery&) = delete;

    std::string plan()
    {
        std::string p = stmt_->getPlan(&st_, false);
        while (!p.empty() && (p.front() == '\n' || p.front() == ' ')) p.erase(0, 1);
        return p;
    }

    // Integers (dates as day numbers counted from 28.12.1800) and texts; a statement here
    // takes nothing else.
    void bind(unsigned i, std::int64_t v)
    {
        const Field& f = inFields_.at(i);
        unsigned char* p = inBuf_.data() + f.offset;
        switch (f.type) {
        case SQL_SHORT: { auto x = static_cast<std::int16_t>(v); std::memcpy(p, &x, sizeof x); break; }
        case SQL_LONG: { auto x = static_cast<std::int32_t>(v); std::memcpy(p, &x, sizeof x); break; }
        case SQL_INT64: std::memcpy(p, &v, sizeof v); break;
        case SQL_TYPE_DATE: { auto d = static_cast<ISC_DATE>(v - kIscDateOffset); std::memcpy(p, &d, sizeof d); break; }
        default: unexpected(i);
        }
        notNull(f);
    }
    void bind(unsigned i, std::string_view s)
    {
        const Field& f = inFields_.at(i);
        if (f.type != SQL_VARYING) unexpected(i);
        const auto n = static_cast<std::uint16_t>(std::min<std::size_t>(s.size(), f.length));
        std::memcpy(inBuf_.data() + f.offset, &n, sizeof n);
        std::memcpy(inBuf_.data() + f.offset + 2, s.data(), n);
        notNull(f);
    }
    void bind(unsigned i, const char* s) { bind(i, std::string_view(s)); }
    void bind(unsigned i, const std::string& s) { bind(i, std::string_view(s)); }
    void bind(unsigned i, int v) { bind(i, std::int64_t{v}); }
    // Whether parameter i takes a text: values of a loose type are bound by what it takes.
    bool textParam(unsigned i) const { return inFields_.at(i).type == SQL_VARYING; }

    // Runs the statement; onRow sees each row. Answers the rows read.
    template <typename F>
    int run(F onRow)
    {
        Firebird::IResultSet* rs = stmt_->openCursor(&st_, tra_, in_, inBuf_.data(), out_, 0);
        int n = 0;
        while (rs->fetchNext(&st_, outBuf_.data()) == Firebird::IStatus::RESULT_OK) {
            ++n;
            onRow(*this);
        }
        rs->close(&st_);
        return n;
    }
    int run() { return run([](const BareQuery&) {}); }
    // A look-up by a key: reads the first row only, as a single-row read does. Answers whether
    // there was one.
    template <typename F>
    bool first(F onRow)
    {
        Firebird::IResultSet* rs = stmt_->openCursor(&st_, tra_, in_, inBuf_.data(), out_, 0);
        const bool found = rs->fetchNext(&st_, outBuf_.data()) == Firebird::IStatus::RESULT_OK;
        if (found) onRow(*this);
        rs->close(&st_);
        return found;
    }

    bool null(unsigned c) const
    {
        std::int16_t n;
        std::memcpy(&n, outBuf_.data() + outFields_.at(c).nullOffset, sizeof n);
        return n != 0;
    }
    std::int64_t integer(unsigned c) const
    {
        if (null(c)) return 0;
        const Field& f = outFields_.at(c);
        const unsigned char* p = outBuf_.data() + f.offset;
        switch (f.type) {
        case SQL_SHORT: { std::int16_t v; std::memcpy(&v, p, sizeof v); return v; }
        case SQL_LONG: { std::int32_t v; std::memcpy(&v, p, sizeof v); return v; }
        case SQL_INT64: { std::int64_t v; std::memcpy(&v, p, sizeof v); return v; }
        case SQL_TYPE_DATE: { ISC_DATE d; std::memcpy(&d, p, sizeof d); return d + kIscDateOffset; }
        default: return 0;
        }
    }
    // Any number as its value: a NUMERIC by its scale, a DOUBLE PRECISION as it is.
    double number(unsigned c) const
    {
        if (null(c)) return 0;
        const Field& f = outFields_.at(c);
        if (f.type == SQL_DOUBLE) {
            double v;
            std::memcpy(&v, outBuf_.data() + f.offset, sizeof v);
            return v;
        }
        double v = static_cast<double>(integer(c));
        for (int s = outScales_.at(c); s < 0; ++s) v /= 10;
        return v;
    }
    // A NUMERIC(9, 2) read as its value.
    double scaled(unsigned c) const { return static_cast<double>(integer(c)) / 100.0; }
    std::string text(unsigned c) const
    {
        if (null(c)) return {};
        const unsigned char* p = outBuf_.data() + outFields_.at(c).offset;
        std::uint16_t len;
        std::memcpy(&len, p, sizeof len);
        std::string s(reinterpret_cast<const char*>(p + 2), len);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

    // Firebird counts days from 17.11.1858, the runtime from 28.12.1800.
    static inline const std::int64_t kIscDateOffset = rt::dateOf(1858, 11, 17);

private:
    struct Field {
        unsigned offset, nullOffset, type, length;
    };
    void notNull(const Field& f)
    {
        const std::int16_t zero = 0;
        std::memcpy(inBuf_.data() + f.nullOffset, &zero, sizeof zero);
    }
    [[noreturn]] void unexpected(unsigned i)
    {
        std::fprintf(stderr, "unexpected type of parameter %u\n", i);
        std::exit(1);
    }

    Firebird::ThrowStatusWrapper& st_;
    Firebird::ITransaction* tra_;
    Firebird::IStatement* stmt_ = nullptr;
    Firebird::IMessageMetadata* in_ = nullptr;
    Firebird::IMessageMetadata* out_ = nullptr;
    std::vector<unsigned char> inBuf_, outBuf_;
    std::vector<Field> inFields_, outFields_;
    std::vector<int> outScales_;
};

// SYSDBA in UTF8, one read-only read committed transaction for every statement.
class BareDb {
public:
    explicit BareDb(const std::string& path)
        : master_(Firebird::fb_get_master_interface()), st_(master_->getStatus())
    {
        Firebird::IUtil* util = master_->getUtilInterface();
        Firebird::IXpbBuilder* dpb = util->getXpbBuilder(&st_, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st_, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st_, isc_dpb_lc_ctype, "UTF8");
        att_ = master_->getDispatcher()->attachDatabase(&st_, path.c_str(), dpb->getBufferLength(&st_),
                                                        dpb->getBuffer(&st_));
        dpb->dispose();
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                     isc_tpb_rec_version};
        tra_ = att_->startTransaction(&st_, sizeof tpb, tpb);
    }
    ~BareDb()
    {
        tra_->commit(&st_);
        att_->detach(&st_);
        st_.dispose();
    }
    BareDb(const BareDb&) = delete;
    BareDb& operator=(const BareDb&) = delete;

    // The query lives on this attachment: it must go before the BareDb does.
    std::unique_ptr<BareQuery> prepare(std::string_view sql)
    {
        return std::make_unique<BareQuery>(att_, tra_, st_, sql);
    }

    // The attachment's page fetches so far (isc_info_fetches).
    long long fetches()
    {
        const unsigned char items[] = {isc_info_fetches, isc_info_end};
        unsigned char buf[64] = {};
        att_->getInfo(&st_, sizeof items, items, sizeof buf, buf);
        if (buf[0] != isc_info_fetches) return -1;
        const int len = static_cast<int>(isc_portable_integer(buf + 1, 2));
        return isc_portable_integer(buf + 3, static_cast<short>(len));
    }

private:
    Firebird::IMaster* master_;
    Firebird::ThrowStatusWrapper st_;
    Firebird::IAttachment* att_ = nullptr;
    Firebird::ITransaction* tra_ = nullptr;
};

}  // namespace bench

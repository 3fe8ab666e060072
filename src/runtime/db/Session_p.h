// Private to runtime/db: the Firebird side of a thread's session (attachment, transactions,
// statement cache) and the helpers that turn Firebird's status into the runtime's Error.
// Only files of this folder include it; nothing above the db layer sees Firebird types.
#pragma once

#include "runtime/db/Session.h"

#include <firebird/Interface.h>

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt::detail {

Firebird::IMaster* master();

// Day numbers: the runtime counts from 28 December 1800, Firebird from 17 November 1858.
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
constexpr std::int64_t kIscDateOffset = daysFromCivil(1858, 11, 17) - daysFromCivil(1800, 12, 28);
static_assert(daysFromCivil(1801, 1, 1) - daysFromCivil(1800, 12, 28) == 4);

// The thread's error state, shared by the session and every table of the thread.
Error& threadError();

// Fills an Error from a Firebird status: runtime code 40 for unique violations, 100 for lock
// conflicts and timeouts, 90 for anything else; the driver's code is the first gds code.
Error errorFromStatus(Firebird::IStatus* status, std::string_view sql);
std::vector<std::intptr_t> statusCodes(Firebird::IStatus* status);

// Ends what will not commit: a transaction rolled back, a statement freed, a cursor closed;
// when even that fails, the handle is let go. The pointer is null afterwards.
void rollbackQuietly(Firebird::ITransaction*& tra);
void freeQuietly(Firebird::IStatement*& stmt);
void closeQuietly(Firebird::IResultSet*& rs);
void cancelQuietly(Firebird::IBlob*& blob);

// One field of a message as the session reads or writes it.
struct MessageField {
    unsigned type;
    int scale;
    unsigned offset;
    unsigned nullOffset;
    unsigned length;
    int subType;
};

// A message format with its fields laid out, made once and kept with its statement.
struct Message {
    Firebird::IMessageMetadata* meta = nullptr;
    std::vector<MessageField> fields;
    unsigned length = 0;
};

struct CachedStatement {
    Firebird::IStatement* stmt = nullptr;
    unsigned type = 0;
    bool cursor = false;
    int busy = 0;  // executions under way (a row callback may run other statements)
    std::list<std::string>::iterator lru;
    Firebird::IMessageMetadata* described = nullptr;  // the parameters as Firebird sees them
    Message out;                                      // the columns as we read them
    // The parameters as the last call sent them: a page list binds the same kinds each time.
    Message in;
    std::vector<std::uint64_t> inKinds;
    // The messages' buffers, kept from run to run (a busy statement is never run twice).
    std::vector<unsigned char> inBuffer, outBuffer;

    void release();  // the statement freed, its messages let go
};

struct SessionState {
    Firebird::IAttachment* att = nullptr;
    Firebird::ITransaction* frame = nullptr;  // begin() .. commit()/rollback()
    std::uint64_t frameId = 0;                // the frame's number, while there is one
    Firebird::ITransaction* reader = nullptr; // long-lived read-only, for reads outside a frame
    int generation = -1;                      // configure() generation attached to
    std::string own;                          // a named attachment's connection, else ""
    // Found by the text as the caller has it: a page's statement is looked up without a copy.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
    };
    std::unordered_map<std::string, CachedStatement, TextHash, std::equal_to<>> cache;
    std::list<std::string> lru;               // most recent first
    std::int64_t affected = 0;
    std::vector<std::intptr_t> lastCodes;
    int faultCountdown = 0;  // failStatement(nth, code) of this thread
    std::intptr_t faultCode = 0;

    void dropStatements();
};

// Messages (SessionMessage.cpp). layout: the format's fields laid out (the format is taken).
// outputMessage: the described columns as the session reads them (integers as BIGINT or
// DOUBLE, times and stamps as text). decode: one column of a fetched row. buildInput: the
// input message of `params`, its format kept with the statement while the kinds stay.
Message layout(Firebird::ThrowStatusWrapper& st, Firebird::IMessageMetadata* meta);
Firebird::IMessageMetadata* outputMessage(Firebird::ThrowStatusWrapper& st,
                                          Firebird::IMessageMetadata* described);
Value decode(Firebird::ThrowStatusWrapper& st, const MessageField& f, const unsigned char* msg,
             Firebird::IAttachment* att, Firebird::ITransaction* tra);
void buildInput(Firebird::ThrowStatusWrapper& st, CachedStatement& c, const std::vector<Value>& params,
                Firebird::IAttachment* att, Firebird::ITransaction* tra,
                std::vector<unsigned char>& buffer);

// A fault armed for the statement about to run (failStatement): the gds code to fail it with,
// 0 for none. Counts the statement either way.
std::intptr_t takeFault(SessionState& s);

}  // namespace rt::detail

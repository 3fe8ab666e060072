// The thread's session: configuration, attachment, the transaction frame and the error
// state. Running statements (messages, the cache, fetching) is in SessionExec.cpp.
#include "runtime/db/Session_p.h"

#include "runtime/core/ThreadNumber.h"
#include "runtime/db/Connection.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <unistd.h>

namespace rt {

using namespace Firebird;

namespace {

// Guards g_connection. configure() also bumps the generation under it, so attach() reads a string
// and a generation that belong together.
std::mutex g_configMutex;
std::string g_connection = "mirta.fdb";
// Counts configure() calls. A main session remembers the value it attached under: one attached at
// 1 attaches anew once this reads 2.
std::atomic<int> g_generation{0};

// Classic mode for the embedded engine: our own FIREBIRD folder that borrows the installed
// engine's files, so that several processes can open one database file.
void useClassicEngine()
{
    // A non-empty FIREBIRD wins. After a successful pass this function has set it itself, so later
    // calls stop here.
    if (const char* fb = std::getenv("FIREBIRD"); fb && *fb) return;
    namespace fs = std::filesystem;
    const fs::path installed = MIRTA_FIREBIRD_ROOT;  // found by the build on this machine
    std::error_code ec;
    if (!fs::exists(installed / "plugins", ec)) return;
    fs::path dir = fs::temp_directory_path(ec) / ("mirta-firebird-" + std::to_string(getuid()));
    fs::create_directories(dir, ec);
    for (const char* name : {"plugins", "intl", "lib", "firebird.msg", "plugins.conf"}) {
        fs::path link = dir / name;
        // symlink_status looks at the link and not its target, so a dangling link counts as
        // present and is left alone.
        if (!fs::exists(fs::symlink_status(link, ec))) fs::create_symlink(installed / name, link, ec);
    }
    fs::path conf = dir / "firebird.conf";
    // The process number keeps two starting processes from writing the same temporary file, and
    // the shared folder keeps the rename within one file system.
    fs::path tmp = dir / ("firebird.conf." + std::to_string(getpid()));
    {
        // The inner block closes the stream, so the text is written out before the rename
        // publishes the file.
        std::ofstream out(tmp);
        out << "ServerMode = Classic\n";
    }
    fs::rename(tmp, conf, ec);  // atomic: another process may be reading it
    // The last argument overwrites a FIREBIRD that is set but empty, which the check at the top
    // lets through.
    setenv("FIREBIRD", dir.c_str(), 1);
}

thread_local std::unique_ptr<Session> t_session;
// The thread's named attachments, by connection string.
thread_local std::map<std::string, std::unique_ptr<Session>> t_named;

// Frame numbers: process-wide, so that a frame is never taken for an earlier one.
std::atomic<std::uint64_t> g_frames{0};

// Faults armed for a thread by its number (failStatement(thread, nth, code)).
struct FaultPlan {
    // Statements left until the fault fires; 1 means the next one.
    int countdown = 0;
    std::intptr_t code = 0;
};
struct FaultPlans {
    std::mutex m;
    std::map<int, FaultPlan> byThread;
    // Mirrors whether byThread has entries. It is written under m but read without it.
    std::atomic<bool> any{false};  // statements look no further while nothing is armed
};
FaultPlans& faultPlans()
{
    static FaultPlans* p = new FaultPlans;  // outlives the threads that may still look
    return *p;
}

}  // namespace

namespace detail {

IMaster* master()
{
    static IMaster* m = fb_get_master_interface();
    return m;
}

// One error per thread, shared by the main session and the named ones. The gds codes behind
// errorHas() are kept per session instead.
Error& threadError()
{
    thread_local Error e;
    return e;
}

namespace {

// Runs `end` on the handle with a status of its own; a failure lets the handle go instead.
template <class Handle, class End>
void endQuietly(Handle*& h, End end)
{
    // A null handle is a no-op, and the handle is null afterwards, so cleanup can run twice on the
    // same variable.
    if (!h) return;
    ThrowStatusWrapper st(master()->getStatus());
    try {
        end(h, &st);
    } catch (const FbException&) {
        // A successful rollback, free, close or cancel consumes the interface, so it is released
        // here only when the call failed.
        h->release();
    }
    st.dispose();
    h = nullptr;
}

}  // namespace

void rollbackQuietly(ITransaction*& tra)
{
    endQuietly(tra, [](ITransaction* t, ThrowStatusWrapper* st) { t->rollback(st); });
}

void freeQuietly(IStatement*& stmt)
{
    endQuietly(stmt, [](IStatement* s, ThrowStatusWrapper* st) { s->free(st); });
}

void closeQuietly(IResultSet*& rs)
{
    endQuietly(rs, [](IResultSet* r, ThrowStatusWrapper* st) { r->close(st); });
}

void cancelQuietly(IBlob*& blob)
{
    endQuietly(blob, [](IBlob* b, ThrowStatusWrapper* st) { b->cancel(st); });
}

void CachedStatement::release()
{
    freeQuietly(stmt);
    for (IMessageMetadata** m : {&described, &out.meta, &in.meta})
        if (*m) {
            (*m)->release();
            *m = nullptr;
        }
}

// Counts one statement against both hooks, the session's own countdown and the plan for the
// thread's number. With nth 3 the countdown goes 2, 1, 0 and the third call returns the code. If
// both reach zero on the same statement, the session's code is returned and the plan is used up as
// well.
std::intptr_t takeFault(SessionState& s)
{
    std::intptr_t code = 0;
    if (s.faultCountdown > 0 && --s.faultCountdown == 0) code = s.faultCode;
    FaultPlans& plans = faultPlans();
    if (!plans.any.load(std::memory_order_acquire)) return code;
    const int me = knownThreadNumber();
    if (me == 0) return code;
    std::lock_guard lock(plans.m);
    auto it = plans.byThread.find(me);
    if (it == plans.byThread.end()) return code;
    if (--it->second.countdown == 0) {
        if (code == 0) code = it->second.code;
        plans.byThread.erase(it);
        plans.any = !plans.byThread.empty();
    }
    return code;
}

// Needs the attachment still open, so detach() calls it first. The cache entries hold iterators
// into lru, so the two are emptied together.
void SessionState::dropStatements()
{
    for (auto& [sql, c] : cache) c.release();
    cache.clear();
    lru.clear();
}

std::vector<std::intptr_t> statusCodes(IStatus* status)
{
    std::vector<std::intptr_t> codes;
    const intptr_t* v = status->getErrors();
    while (v && *v != isc_arg_end) {
        intptr_t kind = v[0];
        if (kind == isc_arg_gds) codes.push_back(v[1]);
        // The vector is a run of tagged clumps: a tag and one value, except isc_arg_cstring, which
        // has a length and a pointer after its tag. Stepping by 2 there would read the pointer as
        // a tag.
        v += (kind == isc_arg_cstring) ? 3 : 2;
    }
    return codes;
}

Error errorFromStatus(IStatus* status, std::string_view sql)
{
    Error e;
    auto codes = statusCodes(status);
    e.driverCode = codes.empty() ? 0 : static_cast<int>(codes.front());
    char buf[2048];
    master()->getUtilInterface()->formatStatus(buf, sizeof buf, status);
    e.driverText = buf;
    while (!e.driverText.empty() && (e.driverText.back() == '\n' || e.driverText.back() == ' '))
        e.driverText.pop_back();
    e.code = 90;
    // The first code with a mapping decides: 40 for a duplicate key, 100 for a lock or update
    // conflict. With none, the 90 set above stays.
    for (auto c : codes) {
        if (c == isc_unique_key_violation || c == isc_no_dup) {
            e.code = 40;
            break;
        }
        if (c == isc_lock_conflict || c == isc_deadlock || c == isc_update_conflict ||
            c == isc_lock_timeout) {
            e.code = 100;
            break;
        }
    }
    e.text = errorText(e.code);
    e.sql = std::string(sql);
    return e;
}

}  // namespace detail

using detail::master;

void Session::configure(std::string connection)
{
    std::lock_guard lock(g_configMutex);
    // Runs before the new string is stored, so a thread that reads the string finds FIREBIRD
    // already set up.
    if (!isServerConnection(connection)) useClassicEngine();
    g_connection = std::move(connection);
    ++g_generation;
}

// The reference stays valid for the thread's life, but the thread's next call overwrites the text
// behind it.
const std::string& Session::connection()
{
    // A copy of the thread's own: the shared string may be replaced by configure() on
    // another thread while the caller still reads it.
    thread_local std::string seen;
    std::lock_guard lock(g_configMutex);
    seen = g_connection;
    return seen;
}

Session& Session::current()
{
    if (!t_session) t_session.reset(new Session());
    return *t_session;
}

// Destroys the sessions, so references obtained from current() or named() on this thread dangle
// afterwards.
void Session::release()
{
    t_named.clear();
    t_session.reset();
}

// Only creates the object; attaching waits for the first exec(). The map holds pointers, so a
// returned reference survives later additions.
Session& Session::named(const std::string& connection)
{
    auto it = t_named.find(connection);
    if (it == t_named.end())
        it = t_named.emplace(connection, std::unique_ptr<Session>(new Session(connection))).first;
    return *it->second;
}

Session::Session() : impl_(std::make_unique<detail::SessionState>()) {}

Session::Session(std::string connection) : impl_(std::make_unique<detail::SessionState>())
{
    // A non-empty own marks a named session: attach() ignores the generation for it, begin()
    // refuses it and exec() keeps it read-only.
    impl_->own = std::move(connection);
}

Session::~Session()
{
    detach();
}

bool Session::attach()
{
    auto& s = *impl_;
    if (s.att && (!s.own.empty() || s.generation == g_generation.load())) return true;
    // Statements and transactions belong to the old attachment, so they go with it before a new
    // one is opened.
    detach();
    std::string conn = s.own;
    int gen = -1;
    if (conn.empty()) {
        std::lock_guard lock(g_configMutex);
        conn = g_connection;
        // Read under the same lock as the string. A configure() that comes later raises the
        // counter, and the next attach() notices the difference.
        gen = g_generation.load();
    }
    ThrowStatusWrapper st(master()->getStatus());
    IXpbBuilder* dpb = nullptr;
    IProvider* prov = nullptr;
    try {
        dpb = master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        const char* user = std::getenv("ISC_USER");
        dpb->insertString(&st, isc_dpb_user_name, user && *user ? user : "SYSDBA");
        if (const char* pw = std::getenv("ISC_PASSWORD"); pw && *pw)
            dpb->insertString(&st, isc_dpb_password, pw);
        dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
        prov = master()->getDispatcher();
        s.att = prov->attachDatabase(&st, conn.c_str(), dpb->getBufferLength(&st),
                                     dpb->getBuffer(&st));
        prov->release();
        dpb->dispose();
        s.generation = gen;
        st.dispose();
        return true;
    } catch (const FbException& ex) {
        if (prov) prov->release();
        if (dpb) dpb->dispose();
        Error e = detail::errorFromStatus(ex.getStatus(), {});
        // Overrides the mapping: a failed attach reports 90 even where a lock code would have
        // given 100. The driver's code and text are kept.
        e.code = 90;
        e.text = errorText(90);
        setError(e);
        s.lastCodes = detail::statusCodes(ex.getStatus());
        st.dispose();
        return false;
    }
}

void Session::detach()
{
    auto& s = *impl_;
    if (!s.att) return;
    ThrowStatusWrapper st(master()->getStatus());
    // Statements go first, then the transactions, then the attachment they all depend on.
    s.dropStatements();
    detail::rollbackQuietly(s.frame);
    detail::rollbackQuietly(s.reader);
    try {
        s.att->detach(&st);
    } catch (const FbException&) {
        s.att->release();
    }
    s.att = nullptr;
    st.dispose();
}

bool Session::begin(int lockTimeoutSeconds, const std::vector<std::string>& reserve)
{
    auto& s = *impl_;
    if (!s.own.empty()) {
        Error e;
        e.code = 100;
        e.text = errorText(100);
        e.driverText = "the attachment to " + s.own + " only reads";
        setError(e);
        return false;
    }
    // Comes before the frame check because a re-attach rolls back the old frame, which must not
    // then count as active.
    if (!attach()) return false;
    if (s.frame) {
        Error e;
        e.code = 100;
        e.text = errorText(100);
        e.driverText = "a transaction is already active on this thread";
        setError(e);
        return false;
    }
    ThrowStatusWrapper st(master()->getStatus());
    IXpbBuilder* tpb = nullptr;
    try {
        tpb = master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&st, isc_tpb_read_committed);
        tpb->insertTag(&st, isc_tpb_rec_version);
        tpb->insertTag(&st, isc_tpb_write);
        tpb->insertTag(&st, isc_tpb_wait);
        // Zero or a negative timeout becomes one second, so begin(0) still waits briefly.
        tpb->insertInt(&st, isc_tpb_lock_timeout, lockTimeoutSeconds > 0 ? lockTimeoutSeconds : 1);
        for (const auto& t : reserve) {
            tpb->insertString(&st, isc_tpb_lock_write, t.c_str());
            // The sharing mode applies to the table named just before it, so the two inserts must
            // stay paired and in this order.
            tpb->insertTag(&st, isc_tpb_protected);
        }
        s.frame = s.att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        // Taken only once the transaction has started. The first number is 1, which leaves 0 free
        // to mean no frame.
        s.frameId = ++g_frames;
        tpb->dispose();
        st.dispose();
        clearError();
        return true;
    } catch (const FbException& ex) {
        if (tpb) tpb->dispose();
        Error e = detail::errorFromStatus(ex.getStatus(), {});
        e.code = 100;
        e.text = errorText(100);
        s.lastCodes = detail::statusCodes(ex.getStatus());
        setError(e);
        st.dispose();
        return false;
    }
}

bool Session::commit()
{
    auto& s = *impl_;
    if (!s.frame) {
        clearError();
        return true;
    }
    ThrowStatusWrapper st(master()->getStatus());
    try {
        s.frame->commit(&st);
        // A successful commit consumes the handle, so the pointer is just dropped.
        s.frame = nullptr;
        st.dispose();
        clearError();
        return true;
    } catch (const FbException& ex) {
        Error e = detail::errorFromStatus(ex.getStatus(), "COMMIT");
        e.code = 100;
        e.text = errorText(100);
        s.lastCodes = detail::statusCodes(ex.getStatus());
        // A failed commit leaves the transaction alive, so it is rolled back here and the frame is
        // gone. The caller has to begin again and repeat its statements; another commit() would
        // find no frame and answer true.
        detail::rollbackQuietly(s.frame);
        setError(e);
        st.dispose();
        return false;
    }
}

// Answers true even if the engine reports a failure, and clears the error, so read error() before
// calling it.
bool Session::rollback()
{
    detail::rollbackQuietly(impl_->frame);
    clearError();
    return true;
}

bool Session::inTransaction() const
{
    return impl_->frame != nullptr;
}

std::uint64_t Session::frameId() const
{
    // The stored number outlives its frame, hence the check on the handle.
    return impl_->frame ? impl_->frameId : 0;
}

const Error& Session::error() const
{
    return detail::threadError();
}

// Leaves lastCodes untouched; a caller with a Firebird status sets those itself for errorHas().
void Session::setError(Error e)
{
    detail::threadError() = std::move(e);
}

void Session::clearError()
{
    detail::threadError().clear();
    impl_->lastCodes.clear();
}

std::int64_t Session::affected() const
{
    return impl_->affected;
}

bool Session::errorHas(std::intptr_t gdsCode) const
{
    for (auto c : impl_->lastCodes)
        if (c == gdsCode) return true;
    return false;
}

// Arms the thread's main session only; statements of its named sessions do not count down here.
void Session::failStatement(int nth, std::intptr_t gdsCode)
{
    auto& s = *current().impl_;
    s.faultCountdown = nth > 0 ? nth : 0;
    s.faultCode = gdsCode;
}

// Keeps one plan per thread number, a later call replacing the earlier. Statements of the thread's
// named sessions count too, since takeFault() looks the plan up by thread.
void Session::failStatement(int thread, int nth, std::intptr_t gdsCode)
{
    FaultPlans& plans = faultPlans();
    std::lock_guard lock(plans.m);
    if (nth > 0) plans.byThread[thread] = {nth, gdsCode};
    else plans.byThread.erase(thread);
    plans.any = !plans.byThread.empty();
}

}  // namespace rt

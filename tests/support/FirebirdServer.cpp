// The private server of FirebirdServer.h: folder, configuration, security database and login
// made through the embedded engine, then the server started as a child bound to this thread.
#include "support/FirebirdServer.h"

#include "support/Program.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

constexpr const char* kServer = "/usr/sbin/firebird";

// The installed engine's folder: /usr/lib/<multiarch>/firebird/3.0, the multiarch as the
// compiler names it, else whichever one holds the engine.
fs::path installedEngine()
{
    std::error_code ec;
#ifdef MIRTA_MULTIARCH
    if (fs::path p = fs::path("/usr/lib") / MIRTA_MULTIARCH / "firebird/3.0"; fs::exists(p / "plugins", ec))
        return p;
#endif
    for (const auto& d : fs::directory_iterator("/usr/lib", ec))
        if (fs::path p = d.path() / "firebird/3.0"; fs::exists(p / "plugins", ec)) return p;
    return {};
}

std::string randomPassword()
{
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    std::random_device rd;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
    std::string pw;
    for (int i = 0; i < 20; ++i) pw += alphabet[pick(rd)];
    return pw;
}

sockaddr_in loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    return a;
}

// A port nobody listens on now: the system's pick for a socket bound to port 0.
int freePort()
{
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return 0;
    sockaddr_in a = loopback(0);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

bool listening(int port)
{
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_in a = loopback(port);
    bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// Waits until `pid` has ended or `timeout` passed; true when it ended (and is reaped, its
// status in `exitStatus`).
bool waitExit(pid_t pid, std::chrono::milliseconds timeout, int* exitStatus = nullptr)
{
    int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid && exitStatus) *exitStatus = status;
        if (r == pid || (r < 0 && errno == ECHILD)) {
            if (fd >= 0) ::close(fd);
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        if (fd >= 0) {
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(left.count()));
        } else {
            ::poll(nullptr, 0, 20);  // no pidfd on this kernel: look again shortly
        }
    }
    if (fd >= 0) ::close(fd);
    return false;
}

void restoreEnv(const char* name, bool had, const std::string& old)
{
    if (had) ::setenv(name, old.c_str(), 1);
    else ::unsetenv(name);
}

}  // namespace

std::unique_ptr<FirebirdServer> FirebirdServer::start(int port)
{
    std::unique_ptr<FirebirdServer> s(new FirebirdServer);
    s->ok_ = s->launch(port);
    return s;
}

bool FirebirdServer::portFree(int port)
{
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_in a = loopback(port);
    // Connections of an earlier run that linger do not count: only a listener does.
    const int yes = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const bool free = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return free && !listening(port);
}

bool FirebirdServer::launch(int fixedPort)
{
    const fs::path engine = installedEngine();
    std::error_code ec;
    if (engine.empty() || !fs::exists(kServer, ec)) {
        log_ = "no Firebird server installed (package firebird3.0-server)";
        return false;
    }
    std::string tmpl = (fs::temp_directory_path(ec) / "mirta-fbserver-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        log_ = std::string("cannot make a folder: ") + std::strerror(errno);
        return false;
    }
    root_ = tmpl;
    for (const char* name : {"plugins", "intl", "lib", "firebird.msg", "plugins.conf"}) {
        fs::create_symlink(engine / name, fs::path(root_) / name, ec);
        if (ec) {
            log_ = "cannot link " + (engine / name).string() + ": " + ec.message();
            return false;
        }
    }
    const std::string security = root_ + "/security3.fdb";
    const std::string logFile = root_ + "/setup.log";
    writeConf(0);  // the embedded engine's set-up below needs only the security database

    // The security database, empty: the SRP plugin makes its user table at the first user.
    // The password goes through a file only this user reads, removed at once.
    const std::string password = randomPassword();
    const std::string script = root_ + "/setup.sql";
    {
        int fd = ::open(script.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::string sql = "CREATE DATABASE '" + security + "';\nCOMMIT;\n"
                          "CREATE OR ALTER USER SYSDBA PASSWORD '" + password +
                          "' USING PLUGIN Srp;\nCOMMIT;\n";
        bool written = fd >= 0 && ::write(fd, sql.data(), sql.size()) == static_cast<ssize_t>(sql.size());
        if (fd >= 0) ::close(fd);
        if (!written) {
            log_ = "cannot write " + script;
            return false;
        }
    }
    int rc = runLogged({"isql-fb", "-q", "-b", "-user", "SYSDBA", "-i", script}, logFile,
                       environmentWith({"FIREBIRD=" + root_}));
    fs::remove(script, ec);
    if (rc != 0) {
        log_ = "could not make the security database:\n" + readFile(logFile);
        return false;
    }

    // A port taken meanwhile by someone else leaves the server running without listening,
    // and the other listener answers: so the server counts as up only once it takes this
    // login; otherwise another port (none for a port asked for).
    for (int attempt = 1;; ++attempt) {
        port_ = fixedPort ? fixedPort : freePort();
        writeConf(port_);
        if (!spawnServer()) return false;
        if (loginWorks(password, logFile)) break;
        ::kill(pid_, SIGKILL);
        stop();
        if (fixedPort || attempt == 3) {
            log_ += "the server took no login on port " + std::to_string(port_) +
                    (fixedPort ? "" : " (the third tried)") + ":\n" + readFile(logFile);
            return false;
        }
    }

    if (const char* u = std::getenv("ISC_USER")) hadUser_ = true, oldUser_ = u;
    if (const char* p = std::getenv("ISC_PASSWORD")) hadPassword_ = true, oldPassword_ = p;
    ::setenv("ISC_USER", "SYSDBA", 1);
    ::setenv("ISC_PASSWORD", password.c_str(), 1);
    return true;
}

void FirebirdServer::writeConf(int port)
{
    std::ofstream conf(root_ + "/firebird.conf");
    if (port) conf << "RemoteServicePort = " << port << "\n";
    conf << "RemoteBindAddress = 127.0.0.1\n"
         << "SecurityDatabase = " << root_ << "/security3.fdb\n"
         << "ServerMode = Super\n";
}

// The server, bound to this thread: the kernel kills it when the thread (the test) ends.
bool FirebirdServer::spawnServer()
{
    auto envStrings = environmentWith({"FIREBIRD=" + root_});
    auto envp = pointers(envStrings);
    std::string program = kServer;
    std::vector<std::string> args{program};
    auto argv = pointers(args);
    const std::string out = root_ + "/server.log";
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ < 0) {
        log_ = std::string("cannot start the server: ") + std::strerror(errno);
        return false;
    }
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        int null = ::open("/dev/null", O_RDONLY);
        if (null >= 0) ::dup2(null, 0);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!listening(port_)) {
        if (waitExit(pid_, std::chrono::milliseconds(20))) {
            pid_ = -1;
            log_ = "the server ended at start:\n" + readFile(out) + readFile(root_ + "/firebird.log");
            return false;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            log_ = "the server took no connection within 30 s:\n" + readFile(out);
            return false;
        }
    }
    return true;
}

// A query on the security database through the server, the login passed to the tool in
// its environment only.
bool FirebirdServer::loginWorks(const std::string& password, const std::string& logFile)
{
    const std::string script = root_ + "/check.sql";
    std::ofstream(script) << "SELECT 1 FROM RDB$DATABASE;\n";
    std::vector<std::string> args{"isql-fb", "-q", "-b", "-i", script,
                                  connection(root_ + "/security3.fdb")};
    auto argv = pointers(args);
    auto envStrings = environmentWith({"ISC_USER=SYSDBA", "ISC_PASSWORD=" + password});
    auto envp = pointers(envStrings);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return false;
    // A listener that is not ours may take the connection and never answer.
    int status = 0;
    if (!waitExit(pid, std::chrono::seconds(15), &status)) {
        ::kill(pid, SIGKILL);
        waitExit(pid, std::chrono::seconds(10));
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string FirebirdServer::connection(const std::string& path) const
{
    return "127.0.0.1/" + std::to_string(port_) + ":" + path;
}

bool FirebirdServer::stop()
{
    if (pid_ <= 0) return true;
    // A short grace: a database on it needs none (its writes are ordered to survive a kill),
    // and its shutdown may wait out cached attachments of its own.
    ::kill(pid_, SIGTERM);
    bool ended = waitExit(pid_, std::chrono::seconds(3));
    if (!ended) {
        ::kill(pid_, SIGKILL);
        ended = waitExit(pid_, std::chrono::seconds(10));
    }
    pid_ = -1;
    return ended;
}

FirebirdServer::~FirebirdServer()
{
    stop();
    if (ok_) {
        restoreEnv("ISC_USER", hadUser_, oldUser_);
        restoreEnv("ISC_PASSWORD", hadPassword_, oldPassword_);
    }
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
}

}  // namespace testsupport

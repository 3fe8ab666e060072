// Program start through posix_spawnp, which reports a failed exec as its own result, and a
// reaper thread per child, so that a program we never wait for leaves no zombie and other
// code's children are never taken from it.
#include "runtime/os/Program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <thread>

#include "runtime/core/Settings.h"

extern char** environ;

namespace rt::os {
namespace {

std::string errnoText(int code) {
    char buf[256];
    return strerror_r(code, buf, sizeof buf);  // the GNU form returns the text
}

// Exit statuses of reaped children until someone asks for them. Never destroyed: reaper
// threads may outlive the statics of a process that is ending.
struct Reaped {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<int, int> statuses;   // pid -> wait status
    std::deque<int> order;         // oldest first, to keep the map small
    std::map<int, bool> running;   // pids started here and not yet reaped
};
Reaped& reaped() {
    static Reaped* r = new Reaped;
    return *r;
}

void reap(int pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    Reaped& r = reaped();
    {
        std::lock_guard lock(r.mutex);
        r.running.erase(pid);
        r.statuses[pid] = status;
        r.order.push_back(pid);
        while (r.order.size() > 256) {  // statuses nobody asked for
            r.statuses.erase(r.order.front());
            r.order.pop_front();
        }
    }
    r.changed.notify_all();
}

class SystemLauncher : public Launcher {
public:
    Started start(const Args& args) override {
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t none, defaults;
        sigemptyset(&none);
        sigemptyset(&defaults);
        for (int s : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&defaults, s);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setsigdefault(&attr, &defaults);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                            POSIX_SPAWN_SETSID);
        pid_t pid = 0;
        // The reaper must know the pid before the child can end; hold the table meanwhile.
        std::unique_lock lock(reaped().mutex);
        const int rc = ::posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) return {0, args[0] + ": " + errnoText(rc)};
        reaped().running[pid] = true;
        lock.unlock();
        std::thread(reap, pid).detach();
        return {pid, {}};
    }
};

std::mutex& launcherMutex() {
    static std::mutex m;
    return m;
}
Launcher* current = nullptr;

}  // namespace

Launcher& systemLauncher() {
    static SystemLauncher* launcher = new SystemLauncher;
    return *launcher;
}

Launcher* setLauncher(Launcher* launcher) {
    std::lock_guard lock(launcherMutex());
    Launcher* previous = current;
    current = launcher;
    return previous;
}

Started start(const Args& args) {
    if (args.empty() || args[0].empty()) return {0, "no program to start"};
    Launcher* l;
    {
        std::lock_guard lock(launcherMutex());
        l = current;
    }
    return (l ? *l : systemLauncher()).start(args);
}

Started openFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file = fs::absolute(localPath(path), ec).lexically_normal();
    if (ec) return {0, path + ": " + ec.message()};
    if (!fs::exists(file, ec)) return {0, file.string() + ": " + errnoText(ENOENT)};
    // Absolute, so that a name beginning with '-' is never read as an option.
    return start({"xdg-open", file.string()});
}

bool waitExit(int pid, std::chrono::milliseconds timeout, int* status) {
    Reaped& r = reaped();
    std::unique_lock lock(r.mutex);
    const bool ended = r.changed.wait_for(lock, timeout, [&] {
        return r.statuses.count(pid) || !r.running.count(pid);
    });
    auto it = r.statuses.find(pid);
    if (!ended || it == r.statuses.end()) return false;
    if (status) *status = it->second;
    r.statuses.erase(it);
    std::erase(r.order, pid);
    return true;
}

Started Recorder::start(const Args& args) {
    std::lock_guard lock(mutex_);
    calls_.push_back(args);
    return {0, error_};
}

std::vector<Args> Recorder::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void Recorder::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void Recorder::answerWith(std::string error) {
    std::lock_guard lock(mutex_);
    error_ = std::move(error);
}

}  // namespace rt::os

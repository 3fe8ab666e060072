// Starting other programs: an argument vector handed to the program as it stands (no shell,
// so blanks, quotes and "$(...)" in an argument are just characters), without waiting for
// it. Children are reaped in the background, so none is left a zombie. Every start goes
// through one process-wide launcher, which tests replace by a recorder.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace rt::os {

using Args = std::vector<std::string>;

// What a start gives: the child's process id, or the reason it could not start.
struct Started {
    int pid = 0;         // 0 when nothing was started (and from a recorder)
    std::string error;   // "" when the program runs; else "PROGRAM: the system's error text"
    bool ok() const { return error.empty(); }
};

// Where starts go. The system launcher spawns the program (found on PATH when its name has
// no '/'), with stdin from /dev/null, no descriptors but 0-2, a clean signal mask and a
// session of its own, so that it outlives this process and its terminal.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual Started start(const Args& args) = 0;
};

// Starts args[0] with args as its argument vector, through the current launcher. An empty
// vector or an empty program name starts nothing and says so.
Started start(const Args& args);

// Hands a file to the desktop's program for its type ("xdg-open" with the absolute path).
// A missing file gives "PATH: No such file or directory" without starting anything.
Started openFile(const std::string& path);

// Sets the launcher (nullptr: the system's again) and returns the previous one. The caller
// keeps ownership and keeps it alive while set.
Launcher* setLauncher(Launcher* launcher);
Launcher& systemLauncher();

// Waits up to `timeout` for a child started here to end; its wait status goes to *status.
// False when it is still running then, or the pid is not one of ours. For tests and tools:
// a start itself never waits.
bool waitExit(int pid, std::chrono::milliseconds timeout, int* status = nullptr);

// A launcher that starts nothing: it keeps every argument vector it is given and answers
// with `answer` (an empty error by default: "started"). Thread-safe.
class Recorder : public Launcher {
public:
    Started start(const Args& args) override;
    std::vector<Args> calls() const;
    void clear();
    void answerWith(std::string error);  // the next starts fail with this text ("" succeed)

private:
    mutable std::mutex mutex_;
    std::vector<Args> calls_;
    std::string error_;
};

// Sets a recorder for the life of a scope, then puts back what was there.
class ScopedRecorder : public Recorder {
public:
    ScopedRecorder() : previous_(setLauncher(this)) {}
    ~ScopedRecorder() override { setLauncher(previous_); }
    ScopedRecorder(const ScopedRecorder&) = delete;
    ScopedRecorder& operator=(const ScopedRecorder&) = delete;

private:
    Launcher* previous_;
};

}  // namespace rt::os

// Procedure threads. start() runs a procedure on a new OS thread and returns its thread
// number: a small positive int, reused only after that thread has ended. Each thread has
// one event queue; its windows stack up on it and the top one takes posted events. A
// thread ends when its procedure returns. Per-thread state of the procedures (tables,
// views, request globals) lives in thread_local storage.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace rt {

// Runs `procedure(argument)` on a new thread; returns its number. An exception escaping
// the procedure is caught at the thread's edge (and reported through the front end's
// stop message), so it never ends the process; but an unknown name (rt::UnknownName, thrown
// with strict names only) stops the program with its message, so that a typo fails the test.
int start(std::function<void(const std::string&)> procedure, std::string argument = {});
int start(std::function<void()> procedure);

// Runs `procedure` on the calling thread behind the barrier start() puts at a thread's edge:
// an exception escaping it is logged and shown as the stop message ("Unhandled error: ...");
// answers false when one did. An unknown name under strict names (UnknownName.h) ends the
// program with the name instead.
bool runGuarded(const std::function<void()>& procedure);

// The calling thread's number; a thread not made by start() gets one at its first call
// (and gives it back when it ends).
int currentThread();

// Queues numbered event `number` for the top window of thread `thread` (delivered when a
// window of that thread next accepts, if none is open yet). False when no such thread.
bool post(int number, int thread);
// Queues the close-window event for that thread's top window.
bool postClose(int thread);

// Whether a thread with this number is running.
bool threadRunning(int thread);
// Waits until that thread has ended; false when it still runs after `timeout`.
bool waitThreadEnd(int thread, std::chrono::milliseconds timeout);
// Numbers of the running threads made by start().
std::vector<int> startedThreads();

}  // namespace rt

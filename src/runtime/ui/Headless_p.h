// Inside the headless driver: the questions the procedures are waiting on, and what the
// driver has recorded (boxes shown, beeps, cursor, help, clipboard).
#pragma once

#include "runtime/ui/Headless.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace rt::headless {

struct Question {
    enum Kind { Box, Menu, File, Colour } kind = Box;
    int thread = 0;  // the asking thread, settled again after the answer
    MessageSpec box;
    PopupMenu menu;
    std::string menuText;
    FileDialogSpec file;
    bool answered = false;
    Button button = NoButton;
    int item = 0;
    std::optional<std::string> path;
    ColourDialogSpec colour;
    std::optional<std::int32_t> chosen;
};

struct Driver::Impl {
    mutable std::mutex m;
    std::condition_variable answered;
    std::deque<std::shared_ptr<Question>> pending;
    std::vector<MessageSpec> shown;
    int beeps = 0;
    Cursor cursor = Cursor::Arrow;
    std::vector<std::string> help;
    std::string clipboard;
    bool ended = false;
    bool closing = false;  // the destructor runs: every question is dismissed at once
    std::thread::id tester;  // the thread that made the driver: the test's own
    std::vector<rpt::Pages> printed;  // what print() was given
    bool printerReady = true;

    // Waits for the oldest pending question of `kind`.
    std::shared_ptr<Question> oldest(Question::Kind kind) const;
    void settle(const std::shared_ptr<Question>& q, std::unique_lock<std::mutex>& lock);
};

}  // namespace rt::headless

// The report progress window and its step-per-tick loop.
#include "shared/window/ReportProgress.h"

#include "shared/window/WindowPosition.h"

#include <algorithm>

namespace wnd {

// Opens a window whose timer drives the work: run() reads the events, handle() turns each Timer
// event into one step, and show() repaints only when the whole percentage has changed. done_ and
// cancelled_ are the state they share, and either can end the run. The position is restored before
// the window opens and saved before it closes.
ReportProgress::ReportProgress(int total, std::string_view procedure)
    : win_(std::string(kProgressTitle), {0, 0, 142, 59}), procedure_(procedure), total_(std::max(total, 0))
{
    win_.addProgress("?Progress", {15, 15, 111, 12});
    win_.addPrompt("?UserString", {0, 3, 141, 10}, "");
    win_.addPrompt("?PctText", {0, 30, 141, 10}, "0% Completed");
    win_.addButton("?Cancel", {45, 42, 50, 15}, "Cancel");
    win_.setResizable(false);
    if (!procedure_.empty()) restorePosition(win_, procedure_);
    win_.setTimer(1);
    win_.open();
    show();
}

ReportProgress::~ReportProgress()
{
    if (!procedure_.empty()) savePosition(win_, procedure_);
    win_.close();
}

int ReportProgress::percent() const
{
    if (total_ == 0) return 100;
    // Widened to long long before multiplying, since done_ * 100 would overflow an int beyond
    // about 21 million steps. The division cuts off: 2 of 3 steps gives 66.
    return std::min(100, static_cast<int>(static_cast<long long>(done_) * 100 / total_));
}

std::string ReportProgress::percentText() const { return std::to_string(percent()) + "% Completed"; }

void ReportProgress::setUserText(std::string text) { win_.setCaption("?UserString", std::move(text)); }

void ReportProgress::show()
{
    if (done_ == 0) return;  // the window opens at "0% Completed"
    int p = percent();
    // With 1000 steps, ticks 11 to 19 still give 1 and leave here without touching the window.
    if (p == shown_) return;
    shown_ = p;
    win_.setValue("?Progress", std::to_string(p));
    win_.setCaption("?PctText", percentText());
}

bool ReportProgress::handle(const rt::Event& e, const std::function<void(int)>& step)
{
    if (cancelled_ || done_ >= total_) return false;
    if (e.is(rt::EventKind::Accepted, "?Cancel") || e.is(rt::EventKind::CloseWindow)) {
        cancelled_ = true;
        win_.setTimer(0);
        return false;
    }
    if (e.is(rt::EventKind::Timer)) {
        ++done_;
        // done_ is raised first, so the callback gets numbers from 1 and sees its own step counted
        // in done().
        step(done_);
        show();
        if (done_ >= total_) {
            win_.setTimer(0);
            win_.display();
            return false;
        }
    }
    return true;
}

bool ReportProgress::run(const std::function<void(int)>& step)
{
    if (total_ == 0) return true;
    while (auto e = win_.accept()) {
        if (e.is(rt::EventKind::CloseWindow)) win_.keepOpen();  // the destructor closes it
        if (!handle(e, step)) break;
    }
    return !cancelled_ && done_ >= total_;
}

}  // namespace wnd

// The report progress window: "Generating Report", a thermometer, an (empty) text line,
// the percentage ("0% Completed" .. "100% Completed") and "Cancel". The report does one
// step (one row) per tick of the window's timer; Cancel, or closing the window, stops it
// at once. Its position is kept per procedure in .\MIRTA.INI when a procedure is named.
//
// @code
//   wnd::ReportProgress progress(rows.size(), "PEC_DEF");
//   if (!progress.run([&](int i) { printRow(rows[i - 1]); })) return;  // cancelled
//   wnd::previewAndPrint(report.finish());
// @endcode
#pragma once

#include "runtime/ui/Window.h"

#include <functional>
#include <string>
#include <string_view>

namespace wnd {

inline constexpr std::string_view kProgressTitle = "Generating Report";

class ReportProgress {
public:
    // Opens the window for `total` steps, restoring its position saved under `procedure`.
    explicit ReportProgress(int total, std::string_view procedure = {});
    ~ReportProgress();  // saves the position, closes the window
    ReportProgress(const ReportProgress&) = delete;
    ReportProgress& operator=(const ReportProgress&) = delete;

    // Runs the window: step(1), step(2), ... step(total), one per timer tick. True when
    // every step was done; false when the user cancelled (no further step runs).
    bool run(const std::function<void(int)>& step);
    // The same loop for a caller that reads the events itself: handles one event of the
    // window (a Timer does the next step). False once the run has ended either way.
    bool handle(const rt::Event& e, const std::function<void(int)>& step);

    int done() const { return done_; }
    bool cancelled() const { return cancelled_; }
    int percent() const;
    std::string percentText() const;  // "40% Completed"
    void setUserText(std::string text);
    rt::Window& window() { return win_; }

private:
    void show();

    rt::Window win_;
    std::string procedure_;
    int total_;
    int done_ = 0;
    int shown_ = -1;
    bool cancelled_ = false;
};

}  // namespace wnd

// A window procedure on a thread of its own, started as a caller starts it: `prepare` runs
// there first (to fill a buffer), then the request (and the mode in PRIZ, when given) is set
// and the procedure runs (for one that takes arguments: a call of it with them). What it
// leaves (GLOBALRESPONSE, VCRREQUEST, the buffer of one table) is kept when it returns. The destructor ends what the run left open, its questions
// dismissed and its windows closed within the driver's timeout, so that a test failing in
// the middle reports at once and the next test finds no window of this one.
//
// @code
//   testsupport::ProcRun run(RESURSES, 0, db::SPRAV);
//   ui.window("Справочник ресурсов").close();
//   ASSERT_TRUE(run.wait());
//   EXPECT_EQ(run.end().response, 2);
// @endcode
#pragma once

#include "runtime/db/TableDef.h"
#include "runtime/db/Value.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace testsupport {

// What a run left when its procedure returned.
struct RunEnd {
    bool ended = false;
    int response = -1;
    int vcr = -1;
    std::vector<rt::Value> buffer;  // the kept table's record buffer on the run's thread
};

class ProcRun {
public:
    ProcRun(std::function<void()> procedure, int request, const rt::TableDef& kept,
            std::optional<int> mode = std::nullopt, std::function<void()> prepare = {});
    ~ProcRun();
    ProcRun(const ProcRun&) = delete;
    ProcRun& operator=(const ProcRun&) = delete;

    // Waits until the run's thread has ended; false after the timeout (by default the
    // headless driver's, 10 s without one).
    bool wait(std::optional<std::chrono::milliseconds> timeout = std::nullopt);
    RunEnd end() const;
    int thread() const { return thread_; }

    struct State;  // inside the run only

private:
    std::shared_ptr<State> state_;
    int thread_ = 0;
};

}  // namespace testsupport

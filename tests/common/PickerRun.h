// A picker played on a thread of its own: testsupport::ProcRun keeping SPRAV, whose body
// calls the picker with its arguments and keeps its result; the thread's TCE buffer is kept
// as well. Its destructor, ProcRun's, ends what the picker left open.
#pragma once

#include "refbooks/BookFixture.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pickertest {

struct Outcome {
    int response = -1;
    std::string text;             // a text result
    std::int64_t number = 0;      // a number result
    std::vector<rt::Value> sprav;
    std::vector<rt::Value> tce;
};

class PickerRun {
public:
    PickerRun(int request, std::function<void(Outcome&)> body);
    // By default the headless driver's timeout.
    bool wait(std::optional<std::chrono::milliseconds> timeout = std::nullopt)
    {
        return run_.wait(timeout);
    }
    Outcome outcome();
    int thread() const { return run_.thread(); }

private:
    struct State;
    std::shared_ptr<State> state_;  // made before the run, which writes it
    testsupport::ProcRun run_;
};

}  // namespace pickertest

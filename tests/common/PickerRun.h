// A picker played on a thread of its own: the body calls the procedure with its arguments
// (under the request given) and keeps its result; the response and the thread's SPRAV and
// TCE buffers are kept when the thread ends.
#pragma once

#include "refbooks/BookFixture.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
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
    ~PickerRun();
    PickerRun(const PickerRun&) = delete;
    PickerRun& operator=(const PickerRun&) = delete;
    bool wait(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    Outcome outcome();
    int thread() const { return thread_; }

private:
    struct State;
    std::shared_ptr<State> state_;
    int thread_ = 0;
};

}  // namespace pickertest

// A procedure played on a thread of its own, as the host starts it: the request set first,
// the response kept when the procedure returns, the thread's session released at its end.
#pragma once

#include "runtime/db/Session.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace testsupport {

class ProcThread {
public:
    ProcThread(std::function<void()> procedure, int request = 0)
        : response_(std::make_shared<std::atomic<int>>(-1))
    {
        auto response = response_;
        thread_ = rt::start([response, procedure, request] {
            glo::GLOBALREQUEST = request;
            glo::GLOBALRESPONSE = -1;
            procedure();
            response->store(glo::GLOBALRESPONSE);
            rt::Session::release();
        });
    }
    ~ProcThread() { rt::waitThreadEnd(thread_, std::chrono::seconds(10)); }
    ProcThread(const ProcThread&) = delete;
    ProcThread& operator=(const ProcThread&) = delete;

    bool wait() { return rt::waitThreadEnd(thread_, std::chrono::seconds(10)); }
    bool running() const { return rt::threadRunning(thread_); }
    int thread() const { return thread_; }
    int response() const { return response_->load(); }  // -1 while it runs

private:
    std::shared_ptr<std::atomic<int>> response_;
    int thread_ = 0;
};

}  // namespace testsupport

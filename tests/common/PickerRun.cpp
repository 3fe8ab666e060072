// The picker runner of the pickers' tests.
#include "common/PickerRun.h"

#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "shared/records/SPRAV.h"
#include "shared/records/TCE.h"

#include <mutex>

namespace pickertest {

struct PickerRun::State {
    std::mutex m;
    Outcome out;
};

PickerRun::PickerRun(int request, std::function<void(Outcome&)> body)
    : state_(std::make_shared<State>())
{
    auto state = state_;
    thread_ = rt::start([state, request, body] {
        Outcome o;
        glo::GLOBALREQUEST = request;
        body(o);
        o.response = glo::GLOBALRESPONSE;
        o.sprav = rt::Table::of(db::SPRAV).rec().values();
        o.tce = rt::Table::of(db::TCE).rec().values();
        rt::Session::release();
        std::lock_guard lock(state->m);
        state->out = std::move(o);
    });
}

PickerRun::~PickerRun() { rt::waitThreadEnd(thread_, std::chrono::seconds(10)); }

bool PickerRun::wait(std::chrono::milliseconds timeout)
{
    return rt::waitThreadEnd(thread_, timeout);
}

Outcome PickerRun::outcome()
{
    std::lock_guard lock(state_->m);
    return state_->out;
}

}  // namespace pickertest

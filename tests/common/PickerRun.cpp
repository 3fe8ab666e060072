// The picker runner of the pickers' tests.
#include "common/PickerRun.h"

#include "runtime/db/Table.h"
#include "shared/records/SPRAV.h"
#include "shared/records/TCE.h"

#include <mutex>

namespace pickertest {

// Plays a picker body on ProcRun's thread and joins two sources into one Outcome. The body's own
// result and the TCE values go into State under its mutex; outcome() copies them and adds the
// response and SPRAV values that ProcRun reports.
struct PickerRun::State {
    std::mutex m;
    Outcome out;  // the picker's own result and the TCE buffer
};

PickerRun::PickerRun(int request, std::function<void(Outcome&)> body)
    : state_(std::make_shared<State>()),
      run_(
          [state = state_, body] {
              Outcome o;
              body(o);
              // Read inside the run, because the buffer belongs to the picker's thread.
              o.tce = rt::Table::of(db::TCE).rec().values();
              std::lock_guard lock(state->m);
              state->out = std::move(o);
          },
          request, db::SPRAV)
{
}

Outcome PickerRun::outcome()
{
    const testsupport::RunEnd end = run_.end();
    std::lock_guard lock(state_->m);
    Outcome o = state_->out;
    o.response = end.response;
    o.sprav = end.buffer;
    return o;
}

}  // namespace pickertest

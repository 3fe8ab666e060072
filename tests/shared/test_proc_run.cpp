// The tests' procedure run: what it keeps at its end, and a run left open by a failing test
// ended at once (its question dismissed, its windows closed) instead of after a long wait.
#include "support/ProcRun.h"

#include "runtime/db/Table.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "shared/records/SPRAV.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Two windows stacked on one thread; the upper one tells a notice as it closes. The run
// answers its mode plus its request and leaves a name in the SPRAV buffer.
void stacked()
{
    rt::Window lower("Нижнее", {0, 0, 200, 100});
    lower.open();
    {
        rt::Window upper("Верхнее", {10, 10, 100, 50});
        upper.open();
        while (auto e = upper.accept()) {
            if (e.kind == rt::EventKind::CloseWindow) rt::message("Окно закрывается.");
        }
    }
    while (lower.accept()) {
    }
    glo::GLOBALRESPONSE = static_cast<int>(glo::PRIZ) + glo::GLOBALREQUEST;
    rt::Table::of(db::SPRAV).rec().set("SPR:S_NAME", "Итог");
}

TEST(ProcRun, KeepsWhatTheProcedureLeftAtItsEnd)
{
    rt::headless::Driver ui(5s);
    testsupport::ProcRun run(stacked, 2, db::SPRAV, 40,
                             [] { rt::Table::of(db::SPRAV).rec().set("SPR:ID_SPR", 7); });
    ui.window("Верхнее").close();
    ui.answer(rt::Ok);
    ui.window("Нижнее").close();
    ASSERT_TRUE(run.wait());
    auto end = run.end();
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.response, 42);
    ASSERT_FALSE(end.buffer.empty());
    EXPECT_EQ(end.buffer[0].toInt(), 7);
    EXPECT_EQ(rt::Table::of(db::SPRAV).rec().values()[0].toInt(), 0)
        << "the buffer is the run's thread's own";
}

// A test that fails with the run's windows open and a question pending: the run ends them
// within the driver's (short) timeout, not after the old ten seconds.
TEST(ProcRun, ARunLeftOpenByAFailingTestEndsWithinTheDriversTimeout)
{
    for (bool asking : {false, true}) {
        rt::headless::Driver ui(300ms);
        Clock::time_point failed;
        {
            testsupport::ProcRun run(stacked, 0, db::SPRAV);
            auto upper = ui.window("Верхнее");
            if (asking) {
                upper.close();
                ui.message();
            }
            EXPECT_THROW(ui.window("Окно, которого нет"), rt::headless::Failure);
            failed = Clock::now();
        }
        EXPECT_LT(Clock::now() - failed, 3s) << (asking ? "asking" : "idle");
        EXPECT_TRUE(ui.titles().empty()) << (asking ? "asking" : "idle");
    }
}

}  // namespace

// Check-and-open of a table: a failure that passes is retried once in silence; a table that
// cannot be opened twice gives the stop message, after which the user goes on or ends.
#include "support/TestDb.h"
#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "shared/window/CheckOpen.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

constexpr std::intptr_t kIoError = 335544344;  // isc_io_error: a disk error

const rt::TableDef T1{"T1", "T1", {}, {{"ID", rt::FieldType::Long}, {"NAME", rt::FieldType::String, 10}},
                      {{"PrimaryKey", {"ID"}, true, true, "", ""}}};
const rt::TableDef GONE{"GONE", "GON", {}, {{"ID", rt::FieldType::Long}}, {}};

struct CheckOpen : ::testing::Test {
    testsupport::TestDb db = testsupport::TestDb::fromDdl(
        "CREATE TABLE T1 (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(10));");
    rt::headless::Driver ui{10s};

    // Runs `f` on a procedure thread with its own attachment, released at the end.
    template <class F>
    int run(F f)
    {
        return rt::start([f] {
            f();
            rt::Session::release();
        });
    }
};

TEST_F(CheckOpen, OpensATableAndAnOpenOneAgain)
{
    ASSERT_TRUE(db.ok()) << db.log();
    std::atomic<int> result{0};
    int t = run([&] {
        auto& table = rt::Table::of(T1);
        result = wnd::checkAndOpen(table) && table.isOpen() && wnd::checkAndOpen(table) ? 1 : 2;
    });
    ASSERT_TRUE(rt::waitThreadEnd(t, 10s));
    EXPECT_EQ(result.load(), 1);
    EXPECT_TRUE(ui.messagesShown().empty());
}

TEST_F(CheckOpen, ADiskErrorThatPassesIsRetriedInSilence)
{
    ASSERT_TRUE(db.ok()) << db.log();
    std::atomic<int> result{0};
    int t = run([&] {
        rt::Session::failStatement(1, kIoError);
        result = wnd::checkAndOpen(rt::Table::of(T1)) ? 1 : 2;
    });
    ASSERT_TRUE(rt::waitThreadEnd(t, 10s));
    EXPECT_EQ(result.load(), 1);
    EXPECT_TRUE(ui.messagesShown().empty());
}

TEST_F(CheckOpen, ASecondFailureGivesTheStopMessage)
{
    ASSERT_TRUE(db.ok()) << db.log();
    for (rt::Button choice : {rt::Ignore, rt::Abort}) {
        std::atomic<int> result{0};
        int t = run([&] {
            rt::Session::failStatement(1, kIoError);
            bool first = wnd::checkAndOpen(rt::Table::of(GONE));  // no such table: fails twice
            result = first ? 1 : 2;
        });
        auto box = ui.message();
        EXPECT_EQ(box.text, "Error: (File Not Found (2)) attempting to open the GONE file.");
        EXPECT_EQ(box.icon, rt::Icon::Hand);
        EXPECT_EQ(box.buttons, unsigned{rt::Abort | rt::Ignore});
        ui.answer(choice);
        ASSERT_TRUE(rt::waitThreadEnd(t, 10s));
        EXPECT_EQ(result.load(), 2);
        EXPECT_EQ(ui.endRequested(), choice == rt::Abort);
    }
}

}  // namespace

// REOPEN on the demo database: a thread without open tables is left so, an open table keeps
// its counter, buffer and walk, a table whose open was lost is opened again, and another
// thread's tables are not touched.
#include "support/TestDb.h"

#include "common/REOPEN.h"
#include "common/TableByName.h"
#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Threads.h"
#include "shared/records/KTS.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

namespace {

using namespace std::chrono_literals;

class Reopen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = new testsupport::TestDb(testsupport::TestDb::fromProject(true));
        ASSERT_TRUE(db_->ok()) << db_->log();
    }
    static void TearDownTestSuite()
    {
        rt::Session::release();
        delete db_;
        db_ = nullptr;
    }
    // Runs `body` on a procedure thread of its own and waits for it.
    static void onThread(const std::function<void()>& body)
    {
        const int t = rt::start([body] {
            body();
            rt::Session::release();
        });
        ASSERT_TRUE(rt::waitThreadEnd(t, 20s));
    }
    static testsupport::TestDb* db_;
};

testsupport::TestDb* Reopen::db_ = nullptr;

TEST(ReopenList, NamesThirtyNineTablesOfWhichTheDictionaryKnowsSome)
{
    EXPECT_EQ(reopen::tableNames().size(), 39u);
    EXPECT_EQ(reopen::tableNames().front(), "ARELTP");
    EXPECT_EQ(reopen::tableNames().back(), "ZZZ3");
    EXPECT_EQ(common::tableByName("zzz2"), &db::ZZZ2);
    EXPECT_EQ(common::tableByName("SPRAV"), &db::SPRAV);
    EXPECT_EQ(common::tableByName("NO_SUCH_TABLE"), nullptr);
}

TEST_F(Reopen, AThreadWithNothingOpenStaysSo)
{
    onThread([] {
        REOPEN();
        for (std::string_view name : reopen::tableNames())
            if (const rt::TableDef* def = common::tableByName(name)) {
                const rt::Table& t = rt::Table::of(*def);
                EXPECT_EQ(t.uses(), 0) << name;
                EXPECT_FALSE(t.isOpen()) << name;
            }
    });
}

TEST_F(Reopen, OpenTablesKeepCounterBufferAndWalk)
{
    onThread([] {
        rt::Table& sprav = rt::Table::of(db::SPRAV);
        ASSERT_TRUE(sprav.open());
        sprav.retain();
        sprav.retain();
        const rt::KeyDef& key = *db::SPRAV.key("I_PR_SNAME");
        sprav.rec().clear();
        ASSERT_TRUE(sprav.setStart(key));
        ASSERT_TRUE(sprav.next());
        ASSERT_TRUE(sprav.next());
        const auto buffer = sprav.rec().values();
        rt::Table& fint = rt::Table::of(db::FINT);
        fint.retain();  // counted in use, but its open was lost
        ASSERT_FALSE(fint.isOpen());
        rt::Table& kts = rt::Table::of(db::KTS);  // open, not counted: left alone
        ASSERT_TRUE(kts.open());

        REOPEN();

        EXPECT_EQ(sprav.uses(), 2);
        EXPECT_TRUE(sprav.isOpen());
        EXPECT_EQ(sprav.rec().values(), buffer);
        const std::string third = sprav.next() ? sprav.position() : "";
        EXPECT_EQ(fint.uses(), 1);
        EXPECT_TRUE(fint.isOpen());
        EXPECT_EQ(kts.uses(), 0);
        EXPECT_TRUE(kts.isOpen());

        // The walk went on from where it stood: the third row of the order.
        sprav.rec().clear();
        ASSERT_TRUE(sprav.setStart(key));
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(sprav.next());
        EXPECT_EQ(sprav.position(), third);
        EXPECT_FALSE(third.empty());
    });
}

TEST_F(Reopen, AnotherThreadsTablesAreNotTouched)
{
    std::promise<void> reopened;
    std::shared_future<void> done = reopened.get_future().share();
    std::atomic<bool> checked{false};
    const int owner = rt::start([&checked, done] {
        rt::Table& kts = rt::Table::of(db::KTS);
        ASSERT_TRUE(kts.open());
        kts.retain();
        rt::Table& sprav = rt::Table::of(db::SPRAV);
        sprav.retain();  // in use here, closed: only this thread's REOPEN would open it
        ASSERT_EQ(done.wait_for(20s), std::future_status::ready);
        EXPECT_EQ(kts.uses(), 1);
        EXPECT_TRUE(kts.isOpen());
        EXPECT_FALSE(sprav.isOpen());
        checked = true;
        rt::Session::release();
    });
    onThread([] {
        REOPEN();
        EXPECT_FALSE(rt::Table::of(db::KTS).isOpen());
        EXPECT_EQ(rt::Table::of(db::KTS).uses(), 0);
    });
    reopened.set_value();
    ASSERT_TRUE(rt::waitThreadEnd(owner, 20s));
    EXPECT_TRUE(checked);
}

}  // namespace

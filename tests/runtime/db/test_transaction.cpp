// The transaction guard: every way out of a scope but a commit rolls its rows back, a second
// begin on the thread leaves the open frame alone, and a guard never ends a frame it did not
// begin.
#include "DbFixture.h"

#include "runtime/db/Transaction.h"

#include <optional>
#include <stdexcept>
#include <thread>

using namespace dbtest;
using rt::Session;
using rt::Transaction;
using rt::Value;

namespace {

std::int64_t count()
{
    std::int64_t n = -1;
    EXPECT_TRUE(Session::current().exec("SELECT COUNT(*) FROM ITEMS", {}, [&](const rt::Row& r) {
        n = r.cols[0].toInt();
        return true;
    })) << Session::current().error().driverText;
    return n;
}

}  // namespace

class TransactionTest : public DbTest {
protected:
    // Adds a row through the table's buffer.
    bool add(int id)
    {
        rt::Table& t = table();
        t.rec().clear();
        t.rec().set("ID", id);
        t.rec().set("CODE", id);
        t.rec().set("FLAGS", id);
        return t.add();
    }
};

// Two rows written in a guard, then the scope is left in each way a procedure leaves it.
TEST_F(TransactionTest, OnlyACommitKeepsTheRows)
{
    enum class Exit { Commit, Return, Rollback, Throw };
    struct Case {
        const char* name;
        Exit exit;
        std::int64_t rowsAfter;
    } cases[] = {
        {"commit", Exit::Commit, 2},
        {"early return", Exit::Return, 0},
        {"rollback", Exit::Rollback, 0},
        {"exception", Exit::Throw, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Session::current().exec("DELETE FROM ITEMS"));
        auto write = [&] {
            Transaction tx(2, {&table()});
            ASSERT_TRUE(tx.began()) << rt::Table::error().driverText;
            EXPECT_TRUE(tx.active());
            ASSERT_TRUE(add(1));
            ASSERT_TRUE(add(2));
            EXPECT_EQ(count(), 2);  // the frame sees its own rows
            switch (c.exit) {
            case Exit::Commit: EXPECT_TRUE(tx.commit()); break;
            case Exit::Return: return;
            case Exit::Rollback: tx.rollback(); break;
            case Exit::Throw: throw std::runtime_error("from inside the write");
            }
            EXPECT_FALSE(tx.active());
        };
        if (c.exit == Exit::Throw) EXPECT_THROW(write(), std::runtime_error);
        else write();
        EXPECT_FALSE(rt::Table::inTransaction());
        EXPECT_EQ(count(), c.rowsAfter);
    }
}

// A thread has one frame: the second guard does not begin, tells error 100, and leaving its
// scope leaves the first one's frame open and its rows to the first one's commit.
TEST_F(TransactionTest, ASecondBeginLeavesTheOpenFrameAlone)
{
    Transaction outer(2, {&table()});
    ASSERT_TRUE(outer.began());
    ASSERT_TRUE(add(1));
    {
        Transaction inner(2, {&table()});
        EXPECT_FALSE(inner.began());
        EXPECT_FALSE(inner.active());
        EXPECT_EQ(rt::Table::error().code, rt::kTransactionError);
        EXPECT_FALSE(inner.commit());
    }
    EXPECT_TRUE(outer.active());
    ASSERT_TRUE(add(2));
    EXPECT_TRUE(outer.commit());
    EXPECT_EQ(count(), 2);
}

// The frame a guard began was ended by hand and another one begun: the guard leaves that one.
TEST_F(TransactionTest, AGuardNeverEndsAFrameItDidNotBegin)
{
    std::optional<Transaction> tx(std::in_place, 2, std::vector<const rt::Table*>{&table()});
    ASSERT_TRUE(tx->began());
    ASSERT_TRUE(rt::Table::rollback());
    EXPECT_FALSE(tx->active());
    ASSERT_TRUE(rt::Table::begin(2, {&table()}));
    ASSERT_TRUE(add(1));
    tx.reset();
    EXPECT_TRUE(rt::Table::inTransaction());
    EXPECT_TRUE(rt::Table::commit());
    EXPECT_EQ(count(), 1);
}

// A commit the database refuses ends the guard: rolled back, error 100, nothing more to do.
TEST_F(TransactionTest, ARefusedCommitLeavesNothing)
{
    ASSERT_TRUE(db_->run("CREATE EXCEPTION E_REFUSED 'refused';\n"
                         "SET TERM ^ ;\n"
                         "CREATE TRIGGER T_REFUSE ON TRANSACTION COMMIT AS BEGIN\n"
                         "  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'REFUSE') = '1') THEN\n"
                         "    EXCEPTION E_REFUSED;\n"
                         "END^\n"
                         "SET TERM ; ^\n"))
        << db_->log();
    {
        Transaction tx(2, {&table()});
        ASSERT_TRUE(tx.began());
        ASSERT_TRUE(add(1));
        ASSERT_TRUE(Session::current().exec(
            "SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'REFUSE', '1') FROM RDB$DATABASE"));
        EXPECT_FALSE(tx.commit());
        EXPECT_EQ(rt::Table::error().code, rt::kTransactionError);
        EXPECT_FALSE(tx.active());
        EXPECT_FALSE(rt::Table::inTransaction());
    }
    EXPECT_EQ(count(), 0);
}

// A guard left by a throw holds no reservation: another thread begins over the table at once
// (it would wait out its 1-second timeout and fail were the first frame still open).
TEST_F(TransactionTest, AThrowLeavesTheTablesFreeForAnotherThread)
{
    try {
        Transaction tx(2, {&table()});
        ASSERT_TRUE(tx.began());
        ASSERT_TRUE(add(1));
        throw std::runtime_error("gone");
    } catch (const std::runtime_error&) {
    }
    bool began = false, wrote = false;
    rt::Error e;
    std::thread other([&] {
        {
            Transaction tx(1, {&rt::Table::of(items())});
            began = tx.began();
            e = rt::Table::error();
            wrote = Session::current().exec("INSERT INTO ITEMS (ID, FLAGS) VALUES (1, 1)") && tx.commit();
        }
        Session::release();
    });
    other.join();
    EXPECT_TRUE(began) << e.driverText;
    EXPECT_TRUE(wrote);
    EXPECT_EQ(count(), 1);
}

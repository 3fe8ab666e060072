// Optimistic writes between stations: a watched row changed by another attachment answers 89,
// a re-read with a watch lets the next put succeed; a row or table held longer than the
// 2-second wait fails the write or the frame instead of hanging.
#include "DbFixture.h"

#include <thread>

using namespace dbtest;
using rt::Table;
using rt::Value;

class WatchTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        insert(1, 1, "a", 10);
    }
    // Another station: its own thread, so its own attachment.
    static void otherStation(const std::function<void()>& work)
    {
        std::thread t([&] {
            work();
            Session::release();
        });
        t.join();
    }
    using Session = rt::Session;

    Table& readWatched()
    {
        Table& t = table();
        t.rec().clear();
        t.rec().set("ID", 1);
        t.watch();
        EXPECT_TRUE(t.get(*items().primaryKey()));
        return t;
    }
};

TEST_F(WatchTest, ChangedByAnotherStationGives89ThenARereadPutSucceeds)
{
    Table& t = readWatched();
    otherStation([] {
        Table& o = Table::of(items());
        ASSERT_TRUE(o.open());
        o.rec().set("ID", 1);
        ASSERT_TRUE(o.get(*items().primaryKey()));
        o.rec().set("CODE", 11);
        ASSERT_TRUE(o.put());
    });
    t.rec().set("NAME", "mine");
    EXPECT_FALSE(t.put());
    EXPECT_EQ(Table::error().code, 89);
    EXPECT_EQ(Table::error().text, "Record Changed By Another Station");

    std::string pos = t.position();
    t.watch();
    ASSERT_TRUE(t.reget(pos));
    EXPECT_EQ(t.rec().toInt("CODE"), 11);  // the row as the other station stored it
    t.rec().set("NAME", "mine");
    ASSERT_TRUE(t.put()) << Table::error().text;
    t.rec().clear();
    t.rec().set("ID", 1);
    ASSERT_TRUE(t.get(*items().primaryKey()));
    EXPECT_EQ(t.rec().clip("NAME"), "mine");
    EXPECT_EQ(t.rec().toInt("CODE"), 11);
}

TEST_F(WatchTest, AnUnchangedRowPassesTheWatchIncludingNullsAndDates)
{
    ASSERT_TRUE(rt::Session::current().exec("UPDATE ITEMS SET GRP = NULL, DAT = DATE '2024-06-30', "
                                            "AMOUNT = 1.1, RV = 0.1, NAME = 'Жж  '"));
    Table& t = readWatched();
    t.rec().set("CODE", 12);
    EXPECT_TRUE(t.put()) << Table::error().driverText;
    // The watch is spent: a later put without one writes by the key alone.
    otherStation([] { ASSERT_TRUE(rt::Session::current().exec("UPDATE ITEMS SET CODE = 99")); });
    t.rec().set("CODE", 13);
    EXPECT_TRUE(t.put());
}

TEST_F(WatchTest, AWatchedRowDeletedMeanwhileGives89)
{
    Table& t = readWatched();
    otherStation([] { ASSERT_TRUE(rt::Session::current().exec("DELETE FROM ITEMS")); });
    EXPECT_FALSE(t.put());
    EXPECT_EQ(Table::error().code, 89);
}

// A view fills only its own columns; the others may still hold another row's values.
TEST_F(WatchTest, AnAdoptedRowIsReadWholeForAWatchedWrite)
{
    ASSERT_TRUE(rt::Session::current().exec("UPDATE ITEMS SET DAT = DATE '1801-01-01', AMOUNT = 3.5"));
    Table& t = table();
    t.rec().clear();
    t.rec().set("CODE", 999);  // left from another row
    t.rec().set("DAT", 100);
    t.watch();
    t.rec().set("ID", 1);  // the columns the view reads
    t.rec().set("NAME", "a");
    t.adopt();
    EXPECT_EQ(t.rec().toInt("CODE"), 10);
    EXPECT_EQ(t.rec().value("DAT"), Value(4));
    t.rec().set("NAME", "b");
    ASSERT_TRUE(t.put()) << Table::error().text;
    t.rec().clear();
    t.rec().set("ID", 1);
    ASSERT_TRUE(t.get(*items().primaryKey()));
    EXPECT_EQ(t.rec().clip("NAME"), "b");
    EXPECT_EQ(t.rec().toInt("CODE"), 10);
    EXPECT_EQ(t.rec().value("AMOUNT"), Value(3.5));

    t.watch();
    t.rec().set("NAME", "b");
    t.adopt();
    otherStation([] { ASSERT_TRUE(rt::Session::current().exec("UPDATE ITEMS SET CODE = 11")); });
    t.rec().set("NAME", "c");
    EXPECT_FALSE(t.put());
    EXPECT_EQ(Table::error().code, 89);
}

TEST_F(WatchTest, PutOnARowHeldByAnotherStationFailsAfterTheWait)
{
    Table& t = readWatched();
    Signal held, done;
    std::thread other([&] {
        rt::Session& s = rt::Session::current();
        EXPECT_TRUE(s.begin());
        EXPECT_TRUE(s.exec("UPDATE ITEMS SET CODE = CODE WHERE ID = 1"));
        held.raise();
        done.wait();
        s.rollback();
        rt::Session::release();
    });
    ASSERT_TRUE(held.wait());
    t.rec().set("NAME", "x");
    bool ok = t.put();
    rt::Error e = Table::error();
    done.raise();
    other.join();
    EXPECT_FALSE(ok);
    EXPECT_EQ(e.code, 100) << e.driverText;
    EXPECT_FALSE(e.driverText.empty());
}

TEST_F(WatchTest, FrameOverATableHeldByAnotherStationFailsAfterTheWait)
{
    Table& t = table();
    Signal held, done;
    std::thread other([&] {
        Table& o = Table::of(items());
        EXPECT_TRUE(o.open());
        EXPECT_TRUE(Table::begin(2, {&o}));
        held.raise();
        done.wait();
        Table::rollback();
        rt::Session::release();
    });
    ASSERT_TRUE(held.wait());
    bool ok = Table::begin(2, {&t});
    rt::Error e = Table::error();
    done.raise();
    other.join();
    EXPECT_FALSE(ok);
    EXPECT_EQ(e.code, 100) << e.driverText;
    EXPECT_FALSE(Table::inTransaction());
}

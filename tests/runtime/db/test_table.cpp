// The file layer over a real database: opening, the walk in key order (equal values, both
// directions, small batches), get, positions, add with duplicate keys, put and remove.
#include "DbFixture.h"

#include <ibase.h>

using namespace dbtest;
using rt::Table;
using rt::Value;

namespace {

// Collects the IDs of the rows it steps over. The size is tested before the step, so a walk
// stopped by limit leaves the table standing on the last ID in the list; the position and
// direction tests rely on that. A walk that ends early has had a failed step, and its reason is
// then in Table::error().
std::vector<int> walk(Table& t, bool forward, int limit = 100)
{
    std::vector<int> ids;
    while (static_cast<int>(ids.size()) < limit && (forward ? t.next() : t.previous()))
        ids.push_back(static_cast<int>(t.rec().toInt("ID")));
    return ids;
}

// The result is dereferenced unchecked, so name must be a key that items() defines.
const rt::KeyDef& key(const char* name)
{
    return *items().key(name);
}

}  // namespace

class TableTest : public DbTest {
protected:
    // Groups with equal names inside them, and nulls, so the non-unique key has ties.
    void fill()
    {
        // Arguments are ID, GRP, NAME and CODE. CODE is ten times the ID, so a CODE order can be
        // read off the IDs. In GRP, NAME order the rows stand as (null, z) 6, (1, a) 2 8, (1, b) 1
        // 3 5, (2, null) 7, (2, a) 4, which is where the expected lists below come from.
        insert(1, 1, "b", 10);
        insert(2, 1, "a", 20);
        insert(3, 1, "b", 30);
        insert(4, 2, "a", 40);
        insert(5, 1, "b", 50);
        insert(6, Value(), "z", 60);
        insert(7, 2, Value(), 70);
        insert(8, 1, "a", 80);
    }
};

TEST_F(TableTest, OpenChecksTheTableAndItsFields)
{
    EXPECT_TRUE(Table::of(items()).open());
    rt::TableDef missing{"NOSUCH", "NS", "", {{"ID", rt::FieldType::Long}}, {}};
    EXPECT_FALSE(Table::of(missing).open());
    EXPECT_EQ(Table::error().code, 2);
    EXPECT_EQ(Table::error().text, "File Not Found");
    // This definition points at the real ITEMS table and its ID field exists, so NOPE alone can
    // cause the refusal. Code 47 tells a field mismatch apart from the missing table's code 2.
    rt::TableDef badField{"BADF", "BF", "ITEMS", {{"ID", rt::FieldType::Long}, {"NOPE", rt::FieldType::Long}}, {}};
    EXPECT_FALSE(Table::of(badField).open());
    EXPECT_EQ(Table::error().code, 47);
    // A step on a table that was not opened fails with its own code, 37, and not with the
    // end-of-data code 33.
    Table& closed = Table::of(items2());
    EXPECT_FALSE(closed.next());
    EXPECT_EQ(Table::error().code, 37);
}

TEST_F(TableTest, UseCounterNeverGoesBelowZero)
{
    Table& t = Table::of(items());
    EXPECT_EQ(t.uses(), 0);
    EXPECT_EQ(t.retain(), 1);
    EXPECT_EQ(t.retain(), 2);
    EXPECT_EQ(t.release(), 1);
    EXPECT_EQ(t.release(), 0);
    // An extra release stays at 0, so a later retain still counts from 1.
    EXPECT_EQ(t.release(), 0);
    // The same definition gives the same object again, so callers share one buffer and one use
    // counter.
    EXPECT_EQ(&Table::of(items()), &t);
    EXPECT_NE(&Table::of(items2()), &t);  // a second buffer over the same table
}

// Equal (GRP, NAME) values are closed by the primary key, whatever the batch size: no row is
// skipped or repeated across a batch edge, forward or backward, nulls first.
TEST_F(TableTest, WalkCoversEqualValuesInKeyOrderInEveryBatchSize)
{
    fill();
    const std::vector<int> order{6, 2, 8, 1, 3, 5, 7, 4};
    // The sizes move the batch edges: 1 puts one after each row, 2 cuts inside the ties 2, 8 and
    // 1, 3, 3 cuts between whole groups, and 16 takes all eight rows at once. Continuing by GRP
    // and NAME alone would lose or repeat tied rows at size 2.
    for (int fetch : {1, 2, 3, 16}) {
        Table& t = table();
        t.setFetchSize(fetch);
        ASSERT_TRUE(t.setStart(key("KGRP")));
        EXPECT_EQ(walk(t, true), order) << fetch;
        // walk stops on any failed step, so the code is checked to show that it was the end of the
        // data and not a read error.
        EXPECT_EQ(Table::error().code, 33);
        ASSERT_TRUE(t.setStart(key("KGRP")));
        // setStart fixes no direction. When the first step is previous, the walk begins at the
        // last row, 4, and gives the exact reverse.
        EXPECT_EQ(walk(t, false), std::vector<int>(order.rbegin(), order.rend())) << fetch;
        EXPECT_EQ(Table::error().code, 33);
    }
}

TEST_F(TableTest, SetByKeyStartsAtTheBuffersValues)
{
    fill();
    Table& t = table();
    // The values need not exist in the table. "ab" sorts between "a" and "b", so the backward walk
    // starts at 8, the last (1, "a") row; (1, "c") lies past the last "b", so the forward walk
    // starts at 7 in the next group; group 3 is above all rows, so nothing follows.
    struct Case {
        Value grp, name;
        bool forward;
        std::vector<int> ids;
    } cases[] = {
        {1, "b", true, {1, 3, 5, 7, 4}},      // first row >= (1, "b")
        {1, "b", false, {5, 3, 1, 8, 2, 6}},  // last row <= (1, "b")
        {1, "c", true, {7, 4}},
        {1, "ab", false, {8, 2, 6}},
        {Value(), Value(), true, {6, 2, 8, 1, 3, 5, 7, 4}},  // cleared: from the start
        {Value(), Value(), false, {4, 7, 5, 3, 1, 8, 2, 6}},  // or from the end
        {3, Value(), true, {}},
        {2, Value(), true, {7, 4}},  // a null name stands lowest
    };
    for (const auto& c : cases) {
        // The walk of the case before left a row in the buffer; clearing it makes the start depend
        // on this case's two values.
        t.rec().clear();
        t.rec().set("GRP", c.grp);
        t.rec().set("NAME", c.name);
        t.setFetchSize(2);
        ASSERT_TRUE(t.set(key("KGRP")));
        EXPECT_EQ(walk(t, c.forward), c.ids) << c.grp.toString() << "/" << c.name.toString();
    }
}

TEST_F(TableTest, DirectionsAlternateAroundTheCurrentRow)
{
    fill();
    Table& t = table();
    t.setFetchSize(3);
    ASSERT_TRUE(t.setStart(key("KGRP")));
    EXPECT_EQ(walk(t, true, 4), (std::vector<int>{6, 2, 8, 1}));
    // With batches of three, row 1 is the first row of the second batch, so stepping back needs
    // rows from before that batch. Each step counts from the current row, not from how far rows
    // were read ahead: after 8 and 2, next gives 8 again.
    ASSERT_TRUE(t.previous());
    EXPECT_EQ(t.rec().toInt("ID"), 8);
    ASSERT_TRUE(t.previous());
    EXPECT_EQ(t.rec().toInt("ID"), 2);
    ASSERT_TRUE(t.next());
    EXPECT_EQ(t.rec().toInt("ID"), 8);
}

TEST_F(TableTest, DescendingComponentWalksTheOtherWay)
{
    fill();
    Table& t = table();
    ASSERT_TRUE(t.setStart(key("KDESC")));
    EXPECT_EQ(walk(t, true), (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1}));
    // Forward in a descending key means towards lower codes. 45 lies between 50 and 40, so the
    // walk starts at the first row not above 45, which is CODE 40, ID 4.
    t.rec().set("CODE", 45);
    ASSERT_TRUE(t.set(key("KDESC")));
    EXPECT_EQ(walk(t, true), (std::vector<int>{4, 3, 2, 1}));
}

TEST_F(TableTest, EndOfDataLeavesTheBufferAlone)
{
    insert(1, 1, "a", 10);
    Table& t = table();
    ASSERT_TRUE(t.setStart(key("PrimaryKey")));
    ASSERT_TRUE(t.next());
    EXPECT_FALSE(t.next());
    EXPECT_EQ(Table::error().code, 33);
    EXPECT_EQ(Table::error().text, "Record Not Available");
    // The failed step did not clear the record, so code after a loop can still use the last row
    // read.
    EXPECT_EQ(t.rec().toInt("ID"), 1);
}

TEST_F(TableTest, GetByKeyReadsTheWholeRowOrTellsNotFound)
{
    fill();
    Table& t = table();
    t.rec().clear();
    t.rec().set("CODE", 30);
    ASSERT_TRUE(t.get(key("KCODE")));
    EXPECT_EQ(t.rec().toInt("ID"), 3);
    EXPECT_EQ(t.rec().clip("NAME"), "b");
    // The buffer still holds the rest of row 3, including its ID and CODE. The lookup by KGRP goes
    // by GRP and NAME, so it finds row 1 and not row 3 again.
    t.rec().set("GRP", 1);
    t.rec().set("NAME", "b ");  // compared padded
    ASSERT_TRUE(t.get(key("KGRP")));
    EXPECT_EQ(t.rec().toInt("ID"), 1);  // the first in the key's order
    t.rec().set("CODE", 31);
    EXPECT_FALSE(t.get(key("KCODE")));
    EXPECT_EQ(Table::error().code, 35);
    EXPECT_EQ(Table::error().text, "Record Not Found");
    // A failed get keeps the values that were looked for. Its code is 35, apart from the 33 that
    // ends a walk.
    EXPECT_EQ(t.rec().toInt("CODE"), 31);
}

TEST_F(TableTest, PositionRegetAndResetFindTheRowAgain)
{
    fill();
    Table& t = table();
    ASSERT_TRUE(t.setStart(key("KGRP")));
    walk(t, true, 4);  // stands on id 1
    // A position is taken for a key, or for the primary key when none is given. Both strings stand
    // for the same row but differ, because each one belongs to its own key order.
    std::string byKey = t.position(&key("KGRP"));
    std::string byPk = t.position();
    EXPECT_LE(byKey.size(), 1024u);
    EXPECT_NE(byKey, byPk);

    t.rec().clear();
    ASSERT_TRUE(t.reget(byKey));
    EXPECT_EQ(t.rec().toInt("ID"), 1);
    EXPECT_EQ(t.position(&key("KGRP")), byKey);
    t.rec().clear();
    ASSERT_TRUE(t.reget(byPk));
    EXPECT_EQ(t.rec().toInt("CODE"), 10);

    // After reset the row itself comes first in either direction, so row 1 opens both lists. A
    // reset is needed before each walk, since the walk moves the table away from the position.
    ASSERT_TRUE(t.reset(byKey));
    EXPECT_EQ(walk(t, true), (std::vector<int>{1, 3, 5, 7, 4}));
    ASSERT_TRUE(t.reset(byKey));
    EXPECT_EQ(walk(t, false), (std::vector<int>{1, 8, 2, 6}));

    // The row is deleted behind the table's back. reget needs the row and fails with 35, while
    // reset needs just the place in the order, so the walk goes on with 3.
    ASSERT_TRUE(rt::Session::current().exec("DELETE FROM ITEMS WHERE ID = 1"));
    EXPECT_FALSE(t.reget(byKey));
    EXPECT_EQ(Table::error().code, 35);
    ASSERT_TRUE(t.reset(byKey));  // a position whose row is gone walks on from there
    EXPECT_EQ(walk(t, true), (std::vector<int>{3, 5, 7, 4}));
    EXPECT_FALSE(t.reget("garbage"));
    EXPECT_NE(Table::error().code, 0);
    // Damaged text lengths: past the end, and so large that adding it to its place wraps
    // round to the ';' after the key number.
    for (std::string damaged : {"K0;s9:ab;", "K0;s18446744073709551593:ab;"}) {
        // In the first string the text starts at offset 6 with three characters left, but nine are
        // claimed. In the second the text starts at offset 25 and the length is 2^64 - 23, so a
        // 64-bit sum comes to 2, the offset of the first ';'. A length must be compared with what
        // is left, not added first.
        EXPECT_FALSE(t.reget(damaged)) << damaged;
        EXPECT_EQ(Table::error().code, rt::kInvalidKey) << damaged;
        EXPECT_FALSE(t.reset(damaged)) << damaged;
    }
}

TEST_F(TableTest, PositionKeepsTextWithAnyCharacters)
{
    Table& t = table();
    t.rec().clear();
    t.rec().set("ID", 9);
    t.rec().set("GRP", 1);
    t.rec().set("NAME", "Ж;s3:x\"'");
    ASSERT_TRUE(t.add());
    // The name holds a ';' and "s3:", which look like the position's own marks, and a letter of
    // two bytes in UTF-8. It comes back whole only if the reader goes by the stored length and
    // does not search for a separator.
    std::string pos = t.position(&key("KGRP"));
    t.rec().clear();
    ASSERT_TRUE(t.reget(pos));
    EXPECT_EQ(t.rec().clip("NAME"), "Ж;s3:x\"'");
}

TEST_F(TableTest, AddStoresNullsApartFromEmptyAndReadsBackWhatWasStored)
{
    Table& t = table();
    t.rec().clear();
    t.rec().set("ID", 1);
    t.rec().set("NAME", "");
    // Dates are held as day numbers: 4 is 1801-01-01, which makes 1800-12-28 day 0.
    t.rec().set("DAT", 4);
    t.rec().set("AMOUNT", 2.5);
    ASSERT_TRUE(t.add());
    // Counts with plain SQL, so the checks see what the columns hold and not what the buffer would
    // show.
    auto count = [](const char* where) {
        Value n;
        rt::Session::current().exec(std::string("SELECT COUNT(*) FROM ITEMS WHERE ") + where, {},
                                    [&](const rt::Row& r) {
                                        n = r.cols[0];
                                        return false;
                                    });
        return n.toInt();
    };
    EXPECT_EQ(count("NAME = '' AND GRP IS NULL AND CODE IS NULL"), 1);
    EXPECT_EQ(count("DAT = DATE '1801-01-01'"), 1);
    // Without the clear, the checks below could pass on values left over from the add.
    t.rec().clear();
    t.rec().set("ID", 1);
    ASSERT_TRUE(t.get(key("PrimaryKey")));
    EXPECT_FALSE(t.rec().isNull("NAME"));
    EXPECT_TRUE(t.rec().isNull("GRP"));
    EXPECT_EQ(t.rec().value("DAT"), Value(4));
    EXPECT_EQ(t.rec().value("AMOUNT"), Value(2.5));
}

TEST_F(TableTest, AddRefusedForADuplicateNamesTheKey)
{
    fill();
    Table& t = table();
    // Each refused case breaks one key and has fresh values for the others, so there is one right
    // name to report. The order matters: row 101 is stored, and row 102 then collides with it in
    // GRP, NAME and FLAGS, its trailing blank not counting. A null key marks the case that must
    // succeed.
    struct Case {
        int id, grp;
        const char* name;
        int code, flags;
        const char* key;
    } cases[] = {
        {1, 5, "new", 999, 1, "PrimaryKey"},  // a primary key constraint
        {100, 5, "new", 10, 1, "KCODE"},      // a unique index
        {101, 1, "b", 555, 30, nullptr},       // equal in the non-unique key: no refusal
        {102, 1, "b ", 556, 30, "KNAME"},      // a named unique constraint over three fields
    };
    for (const auto& c : cases) {
        t.rec().clear();
        t.rec().set("ID", c.id);
        t.rec().set("GRP", c.grp);
        t.rec().set("NAME", c.name);
        t.rec().set("CODE", c.code);
        t.rec().set("FLAGS", c.flags);
        bool ok = t.add();
        if (!c.key) {
            EXPECT_TRUE(ok) << Table::error().driverText;
            continue;
        }
        EXPECT_FALSE(ok) << c.key;
        EXPECT_EQ(Table::error().code, 40);
        EXPECT_EQ(Table::error().text, "Creates Duplicate Key");
        // This has to stop the test on null, because the next line dereferences the pointer.
        ASSERT_NE(t.duplicateKey(), nullptr) << Table::error().driverText;
        EXPECT_EQ(t.duplicateKey()->name, c.key) << Table::error().driverText;
    }
}

TEST_F(TableTest, AddTakesBackWhatTheDatabaseAssigned)
{
    ASSERT_TRUE(rt::Session::current().exec("CREATE SEQUENCE S_ITEMS"));
    ASSERT_TRUE(rt::Session::current().exec(
        "CREATE TRIGGER ITEMS_BI FOR ITEMS BEFORE INSERT AS BEGIN "
        "IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR S_ITEMS; END"));
    rt::Session::release();  // a fresh attachment sees the new trigger
    Table& t = table();
    ASSERT_TRUE(t.open());
    t.rec().clear();
    t.rec().set("NAME", "x");
    t.rec().set("FLAGS", 1);
    ASSERT_TRUE(t.add()) << Table::error().driverText;
    EXPECT_EQ(t.rec().toInt("ID"), 1);
    // The first add put the assigned ID 1 into the buffer. It must be null again for the trigger
    // to assign the next one; otherwise the second add would repeat ID 1.
    t.rec().setNull("ID");
    t.rec().set("FLAGS", 2);
    ASSERT_TRUE(t.add()) << Table::error().driverText;
    EXPECT_EQ(t.rec().toInt("ID"), 2);
    t.rec().set("NAME", "y");
    ASSERT_TRUE(t.put());  // the current row is the one just added
    t.rec().clear();
    t.rec().set("ID", 2);
    ASSERT_TRUE(t.get(key("PrimaryKey")));
    EXPECT_EQ(t.rec().clip("NAME"), "y");
}

TEST_F(TableTest, PutWritesTheCurrentRowEvenWhenItsKeyChanges)
{
    fill();
    Table& t = table();
    t.rec().clear();
    t.rec().set("ID", 3);
    ASSERT_TRUE(t.get(key("PrimaryKey")));
    t.rec().set("ID", 33);
    t.rec().set("NAME", "renamed");
    // The row to write is remembered apart from the buffer: the buffer says 33, yet row 3 is
    // updated. After the write the remembered key must become 33, or the next put would look for
    // row 3 and find nothing.
    ASSERT_TRUE(t.put());
    t.rec().set("CODE", 31);
    ASSERT_TRUE(t.put());  // the row now answers to its new key
    t.rec().clear();
    t.rec().set("ID", 33);
    ASSERT_TRUE(t.get(key("PrimaryKey")));
    EXPECT_EQ(t.rec().clip("NAME"), "renamed");
    EXPECT_EQ(t.rec().toInt("CODE"), 31);
    t.rec().set("ID", 3);
    // ID 3 is gone, so the put changed the row's key and did not store a second row.
    EXPECT_FALSE(t.get(key("PrimaryKey")));
}

TEST_F(TableTest, PutOrRemoveOfAMissingRowIsNotAvailable)
{
    insert(1, 1, "a", 10);
    Table& t = table();
    t.rec().clear();
    t.rec().set("ID", 1);
    ASSERT_TRUE(t.get(key("PrimaryKey")));
    ASSERT_TRUE(rt::Session::current().exec("DELETE FROM ITEMS"));
    // No watch was set, so a vanished row answers 33; under a watch the same loss answers 89.
    EXPECT_FALSE(t.put());
    EXPECT_EQ(Table::error().code, 33);
    EXPECT_FALSE(t.remove());
    EXPECT_EQ(Table::error().code, 33);
}

TEST_F(TableTest, RemoveDeletesTheCurrentRow)
{
    fill();
    Table& t = table();
    t.rec().clear();
    t.rec().set("CODE", 50);
    ASSERT_TRUE(t.get(key("KCODE")));
    // The row was found through KCODE, but remove acts on the row that was read, ID 5.
    ASSERT_TRUE(t.remove());
    t.rec().clear();
    ASSERT_TRUE(t.setStart(key("PrimaryKey")));
    EXPECT_EQ(walk(t, true), (std::vector<int>{1, 2, 3, 4, 6, 7, 8}));
}

TEST_F(TableTest, AFailedWriteShowsAsTheDriversErrorAndChangesNothing)
{
    insert(1, 1, "a", 10);
    Table& t = table();
    t.rec().clear();
    t.rec().set("ID", 1);
    ASSERT_TRUE(t.get(key("PrimaryKey")));
    t.rec().set("NAME", "b");
    // Makes the statement of the coming put fail with a driver code. The table reports its general
    // code 90 and keeps the driver's own code beside it.
    rt::Session::failStatement(1, isc_io_error);
    EXPECT_FALSE(t.put());
    EXPECT_EQ(Table::error().code, 90);
    EXPECT_EQ(Table::error().driverCode, isc_io_error);
    EXPECT_EQ(t.status().code, 90);
    // The buffer still holds the refused "b", so it is cleared and read again to show the stored
    // "a".
    t.rec().clear();
    t.rec().set("ID", 1);
    ASSERT_TRUE(t.get(key("PrimaryKey")));
    EXPECT_EQ(t.rec().clip("NAME"), "a");
}

TEST_F(TableTest, RollbackUndoesTheFrameAndClearsTheError)
{
    insert(1, 1, "a", 10);
    Table& t = table();
    ASSERT_TRUE(Table::begin(2, {&t}));
    EXPECT_TRUE(Table::inTransaction());
    t.rec().clear();
    t.rec().set("ID", 1);
    ASSERT_TRUE(t.get(key("PrimaryKey")));
    ASSERT_TRUE(t.remove());
    t.rec().set("ID", 2);
    // CODE is unique and row 1 held 10, so this add succeeds because the frame already sees its
    // own remove.
    t.rec().set("CODE", 10);
    ASSERT_TRUE(t.add());
    t.rec().set("ID", 3);
    // The refused add does not end the frame; the rollback below still has the remove and the
    // first add to undo, and leaves row 1 alone in the table.
    EXPECT_FALSE(t.add());  // duplicate code
    EXPECT_EQ(Table::error().code, 40);
    ASSERT_TRUE(Table::rollback());
    EXPECT_EQ(Table::error().code, 0);
    EXPECT_FALSE(Table::inTransaction());
    ASSERT_TRUE(t.setStart(key("PrimaryKey")));
    EXPECT_EQ(walk(t, true), std::vector<int>{1});
}

// Pass-through tables: a statement set as the table's text, its rows read by NEXT into the
// fields by column position, the text read back, and a failure kept for the error report.
#include "DbFixture.h"

#include "shared/records/PassThrough.h"

using namespace dbtest;
using rt::Table;
using rt::Value;

class PassThroughTest : public DbTest {
protected:
    Table& open(const rt::TableDef& def)
    {
        Table& t = Table::of(def);
        EXPECT_TRUE(t.open());
        return t;
    }
    void TearDown() override
    {
        for (const rt::TableDef* d : {&db::FINT, &db::FSTR, &db::ZZZ, &db::AFSTR}) Table::of(*d).close();
        DbTest::TearDown();
    }
};

TEST_F(PassThroughTest, RowsArriveByColumnPosition)
{
    insert(1, 1, "Болт", 10);
    insert(2, 1, "Гайка", 20);
    Table& f = open(db::FSTR);
    std::string sql = "SELECT NAME, CODE, ID FROM ITEMS ORDER BY ID";
    ASSERT_TRUE(f.setSql(sql));
    EXPECT_EQ(f.sql(), sql);
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.rec().clip("FST:RSTR"), "Болт");
    EXPECT_EQ(f.rec().toInt("FST:RINT"), 10);  // the third column has no field: dropped
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.rec().clip("FST:RSTR"), "Гайка");
    EXPECT_FALSE(f.next());
    EXPECT_EQ(Table::error().code, 33);

    Table& n = open(db::FINT);
    ASSERT_TRUE(n.setSql("SELECT COUNT(*) FROM ITEMS"));
    ASSERT_TRUE(n.next());
    EXPECT_EQ(n.rec().value("FIN:RVAL"), Value(2.0));

    Table& z = open(db::ZZZ);
    ASSERT_TRUE(z.setSql("SELECT ID, NAME FROM ITEMS WHERE ID = 2"));
    ASSERT_TRUE(z.next());
    EXPECT_EQ(z.rec().clip("Z:A1"), "2");
    EXPECT_EQ(z.rec().clip("Z:A2"), "Гайка");
    EXPECT_TRUE(z.rec().isNull("Z:A3"));  // columns the statement lacks stay null
    EXPECT_EQ(z.rec().size(), 100);
}

TEST_F(PassThroughTest, AFailedStatementKeepsItsError)
{
    Table& f = open(db::FSTR);
    std::string bad = "SELECT NOPE FROM ITEMS";
    EXPECT_FALSE(f.setSql(bad));
    EXPECT_EQ(f.sql(), bad);  // read back for the error report
    EXPECT_EQ(f.status().code, 90);
    EXPECT_NE(f.status().driverText.find("NOPE"), std::string::npos);
    rt::Session::current().exec("SELECT 1 FROM RDB$DATABASE");  // another statement succeeds
    EXPECT_EQ(f.status().code, 90);
    EXPECT_FALSE(f.next());
    EXPECT_EQ(Table::error().code, 90);  // the next read reports the failed statement
    EXPECT_EQ(Table::error().sql, bad);
    ASSERT_TRUE(f.setSql("SELECT 'x', 1 FROM RDB$DATABASE"));
    EXPECT_TRUE(f.next());
}

TEST_F(PassThroughTest, StatementsWithoutRowsRunAndReadNothing)
{
    insert(1, 1, "a", 10);
    Table& f = open(db::FSTR);
    ASSERT_TRUE(f.setSql("UPDATE ITEMS SET NAME = 'b'"));
    EXPECT_FALSE(f.next());
    EXPECT_EQ(Table::error().code, 33);
    Table& t = table();
    t.rec().set("ID", 1);
    ASSERT_TRUE(t.get(*items().primaryKey()));
    EXPECT_EQ(t.rec().clip("NAME"), "b");
}

TEST_F(PassThroughTest, TwoInstancesKeepTheirOwnRows)
{
    insert(1, 1, "a", 10);
    Table& f = open(db::FSTR);
    Table& a = open(db::AFSTR);
    ASSERT_TRUE(f.setSql("SELECT NAME, ID FROM ITEMS"));
    ASSERT_TRUE(a.setSql("SELECT 'other', 7 FROM RDB$DATABASE"));
    ASSERT_TRUE(f.next());
    ASSERT_TRUE(a.next());
    EXPECT_EQ(f.rec().clip("FST:RSTR"), "a");
    EXPECT_EQ(a.rec().clip("AFS:RSTR"), "other");
    EXPECT_EQ(a.rec().toInt("AFS:RINT"), 7);
}

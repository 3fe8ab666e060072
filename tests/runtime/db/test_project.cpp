// The file layer over the project's own schema: SPRAV made by db/mkdb, ids from its trigger,
// the paged order of kind and name read both ways, and the key a duplicate broke.
#include "DbFixture.h"

#include "shared/records/SPRAV.h"

using rt::Table;
using rt::Value;

class ProjectSchemaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db_ = std::make_unique<testsupport::TestDb>(testsupport::TestDb::fromProject(false));
        ASSERT_TRUE(db_->ok()) << db_->log();
    }
    void TearDown() override
    {
        Table::of(db::SPRAV).close();
        Table::of(db::ASPRAV).close();
        db_.reset();
    }
    std::unique_ptr<testsupport::TestDb> db_;
};

TEST_F(ProjectSchemaTest, SpravRowsGetIdsAndWalkByKindAndName)
{
    Table& t = Table::of(db::SPRAV);
    ASSERT_TRUE(t.open()) << Table::error().driverText;
    const char* names[] = {"Сталь", "Алюминий", "Медь", "Алюминий"};
    for (const char* n : names) {
        t.rec().clear();
        t.rec().set("SPR:PRIZ_SPR", 5);
        t.rec().set("SPR:S_NAME", n);
        t.rec().set("SPR:DATZ", 82278);
        ASSERT_TRUE(t.add()) << Table::error().driverText;
        EXPECT_GT(t.rec().toInt("SPR:ID_SPR"), 0);
    }
    const rt::KeyDef& byName = *db::SPRAV.key("SPR:I_PR_SNAME");
    t.rec().clear();
    t.rec().set("SPR:PRIZ_SPR", 5);
    ASSERT_TRUE(t.set(byName));
    std::vector<std::string> seen;
    while (t.next()) seen.push_back(t.rec().clip("SPR:S_NAME"));
    EXPECT_EQ(seen, (std::vector<std::string>{"Алюминий", "Алюминий", "Медь", "Сталь"}));
    ASSERT_TRUE(t.setStart(byName));
    seen.clear();
    while (t.previous()) seen.push_back(t.rec().clip("SPR:S_NAME"));
    EXPECT_EQ(seen, (std::vector<std::string>{"Сталь", "Медь", "Алюминий", "Алюминий"}));

    // The second buffer reads the same table and keeps its own row.
    Table& a = Table::of(db::ASPRAV);
    ASSERT_TRUE(a.open());
    a.rec().set("ASP:ID_SPR", t.rec().toInt("SPR:ID_SPR"));
    ASSERT_TRUE(a.get(*db::ASPRAV.primaryKey()));
    EXPECT_EQ(a.rec().clip("ASP:S_NAME"), "Алюминий");  // the last row the walk read
    EXPECT_EQ(a.rec().value("ASP:DATZ"), Value(82278));

    a.rec().set("ASP:S_NAME", "Другое");
    EXPECT_FALSE(a.add());
    EXPECT_EQ(Table::error().code, 40);
    ASSERT_NE(a.duplicateKey(), nullptr);
    EXPECT_EQ(a.duplicateKey()->name, "PrimaryKey");
}

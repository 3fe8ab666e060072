// The store's stock figure by warehouses and aircraft serial, the operation and process of a
// process-tree node, their number texts, and the shortest decimal the lists show.
#include "support/TestDb.h"

#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "shared/records/OPER.h"
#include "shared/records/TEXPR.h"
#include "shared/services/Stock.h"
#include "shared/services/Technology.h"

#include <gtest/gtest.h>

namespace {

class StockTest : public testing::Test {
protected:
    void SetUp() override
    {
        db_ = std::make_unique<testsupport::TestDb>(testsupport::TestDb::fromProject(true));
        ASSERT_TRUE(db_->ok()) << db_->log();
    }
    void TearDown() override
    {
        rt::Session::release();
        db_.reset();
    }
    std::unique_ptr<testsupport::TestDb> db_;
};

// The demo's lots of part 1: 2 in warehouse 1 kept for aircraft 64051, 3 in warehouse 2.
TEST_F(StockTest, StockByWarehousesAndSerial)
{
    const struct {
        int part;
        const char* warehouses;
        int serial;
        double stock;
    } cases[] = {
        {1, "", 0, 5},      {1, "0", 0, 5},     {1, "2", 0, 3},   {1, "1, 3", 0, 2},
        {1, "3,0", 0, 5},   {1, "склад", 0, 0}, {1, "", 64051, 2}, {1, "2", 64051, 0},
        {9, " 3 ", 0, 10},  {4711, "", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NAL_DSE(c.part, c.warehouses, c.serial, 0), c.stock)
            << c.part << " '" << c.warehouses << "' " << c.serial;
}

TEST_F(StockTest, OperationOrProcessOfANode)
{
    GET_TEXOPER(972, 1, 1);
    EXPECT_EQ(rt::Table::of(db::OPER).rec().clip("OPE:NM_OP"), "Клепка панели");
    GET_TEXOPER(971, 1, 1);  // a process node: the process, no operation
    EXPECT_EQ(rt::Table::of(db::OPER).rec().toInt("OPE:ID_OP"), 0);
    EXPECT_EQ(rt::Table::of(db::TEXPR).rec().clip("TEX:NM_TP"), "Сборка панели пола");
    EXPECT_EQ(NOMERTP(0), "00123");
    rt::Table::of(db::TEXPR).rec().clear();
    EXPECT_EQ(NOMERTP(971), "00123");
    EXPECT_EQ(NOMERTP(4711), "");
    GET_TEXOPER(4711, 0, 0);
    EXPECT_EQ(rt::Table::of(db::OPER).rec().toInt("OPE:ID_OP"), 0);
    EXPECT_EQ(rt::Table::of(db::TEXPR).rec().toInt("TEX:ID_TP"), 0);
}

TEST(ShortestDecimal, AsTheListsShowQuantities)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{2, "2"}, {0.5, "0.5"}, {1.23456, "1.23456"}, {-0.0, "0"}, {2.0000001, "2"},
                 {-1.25, "-1.25"}, {100, "100"}};
    for (const auto& c : cases) EXPECT_EQ(svc::shortestDecimal(c.value), c.text) << c.value;
    EXPECT_EQ(NOPER(5), "5");
    EXPECT_EQ(NOPER(12.5), "12.5");
}

}  // namespace

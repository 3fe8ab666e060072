// NAL_DSE, the stock on hand of a part, over the demo store: the warehouses named, the board
// number, NULL quantities, part 0 and a failed call.
#include "ObespecFixture.h"

#include "shared/services/Lookups.h"
#include "shared/services/Stock.h"

#include <ibase.h>

namespace obespectest {
namespace {

class StockFigure : public ObespecTest {};

TEST_F(StockFigure, OverTheWarehousesNamedAndTheBoardNumber)
{
    struct Case {
        const char* warehouses;
        std::int32_t serial;
        double stock;
    };
    // The bolt (4): 43 in lot 1901, 25 in 1902 and 28 in 1904 (warehouse 1901), 16 in 1903
    // (1902), 10 in 1905 (1901); 1903 and 1905 came for board 64051.
    const Case cases[] = {
        {"", 0, 122},          {"0", 0, 122},         {"1901", 0, 106},
        {"1902", 0, 16},       {"1901,1902", 0, 122}, {" 1902 , 1901 ", 0, 122},
        {"1903", 0, 0},        {"19", 0, 0},          {"", 64051, 26},
        {"1901", 64051, 10},   {"0", 64052, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.warehouses) + " / " + std::to_string(c.serial));
        EXPECT_DOUBLE_EQ(NAL_DSE(4, c.warehouses, c.serial, 1), c.stock);
    }
    // Nothing received, rejects and issues unknown: counted as 0.
    ASSERT_TRUE(exec("INSERT INTO PARTIA (ID_PART, ID_KTS, KOL_PART, KOLBR, NSKL) VALUES (1998, 4, NULL, NULL, 1901)"));
    EXPECT_DOUBLE_EQ(NAL_DSE(4, "", 0, 0), 122);
    EXPECT_DOUBLE_EQ(NAL_DSE(16, "", 0, 0), 0);
    rt::Session::release();
}

TEST_F(StockFigure, PartZeroAsksNothingAndAFailureAnswersZero)
{
    // The next statement of this thread fails: part 0 does not reach it, part 4 does.
    rt::Session::failStatement(1, isc_lock_conflict);
    EXPECT_DOUBLE_EQ(NAL_DSE(0, "", 0, 0), 0);
    EXPECT_EQ(svc::lastServiceError().code, 0);
    EXPECT_DOUBLE_EQ(NAL_DSE(4, "", 0, 0), 0);
    EXPECT_NE(svc::lastServiceError().code, 0);
    EXPECT_DOUBLE_EQ(NAL_DSE(4, "", 0, 0), 122);
    EXPECT_EQ(svc::lastServiceError().code, 0);
    rt::Session::release();
}

}  // namespace
}  // namespace obespectest

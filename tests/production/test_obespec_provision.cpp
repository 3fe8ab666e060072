// The provision of a part: the open requirements of aircraft work items up to the end date in
// planned order, the stock shared out over them, the quantity still required and the deficit;
// the walk's edge cases on rows as read, and the tab through the window.
#include "ObespecFixture.h"

namespace obespectest {
namespace {

using namespace obespec;

ProvisionRow row(double byProcess, double issued, std::int32_t item)
{
    ProvisionRow r;
    r.byProcess = byProcess;
    r.issued = issued;
    r.workItem = item;
    return r;
}

struct WalkCase {
    const char* name;
    double stock;
    std::vector<ProvisionRow> rows;
    std::vector<double> toIssue;  // per row kept
    std::vector<std::int32_t> kept;
    double required, shortage;
};

class ProvisionWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ProvisionWalk, SharesTheStockOutInOrder)
{
    const WalkCase& c = GetParam();
    Provision p;
    p.stock = c.stock;
    p.rows = c.rows;
    shareOut(p);
    std::vector<double> toIssue;
    std::vector<std::int32_t> kept;
    for (const ProvisionRow& r : p.rows) {
        toIssue.push_back(r.toIssue);
        kept.push_back(r.workItem);
    }
    EXPECT_EQ(toIssue, c.toIssue);
    EXPECT_EQ(kept, c.kept);
    EXPECT_DOUBLE_EQ(p.required, c.required);
    EXPECT_DOUBLE_EQ(p.shortage, c.shortage);
    EXPECT_DOUBLE_EQ(p.stock, c.stock);
}

const WalkCase kWalks[] = {
    {"Stock10For4And5And3", 10, {row(4, 0, 1), row(5, 0, 2), row(3, 0, 3)}, {4, 5, 1}, {1, 2, 3}, 12, 2},
    {"StockZero", 0, {row(4, 0, 1), row(5, 0, 2), row(3, 0, 3)}, {0, 0, 0}, {1, 2, 3}, 12, 12},
    {"PartlyIssued", 10, {row(6, 2, 1), row(5, 0, 2)}, {4, 5}, {1, 2}, 9, 0},
    // Issued after the statement: more than required stays, negative, and adds nothing; as
    // much as required goes.
    {"IssuedMoreAfterTheStatement", 10, {row(4, 6, 1), row(5, 0, 2)}, {-2, 5}, {1, 2}, 5, 0},
    {"FullyIssuedAfterTheStatement", 10, {row(4, 4, 1), row(5, 0, 2)}, {5}, {2}, 5, 0},
    // A negative stock has nothing to share out; the deficit counts from the stock as it is.
    {"NegativeStock", -2, {row(4, 0, 1), row(3, 0, 2)}, {0, 0}, {1, 2}, 7, 9},
    {"NoRequirement", 5, {}, {}, {}, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, ProvisionWalk, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.name); });

class ObespecProvision : public ObespecTest {
protected:
    static std::vector<std::int32_t> items(const Provision& p)
    {
        std::vector<std::int32_t> out;
        for (const ProvisionRow& r : p.rows) out.push_back(r.workItem);
        return out;
    }
};

TEST_F(ObespecProvision, OpenRequirementsInPlannedOrder)
{
    const Provision p = computeProvision(4, 122, 1, rt::dateOf(2026, 12, 31));
    rt::Session::release();
    // Undated (its module's date counts) first, then by date and start time; the fully
    // issued one and the one after the end date are not there.
    ASSERT_EQ(items(p), (std::vector<std::int32_t>{1904, 1902, 1905}));
    EXPECT_EQ(p.rows[0].when, "  (8.00)");
    EXPECT_EQ(p.rows[1].when, "01.10.26  (9.30)");
    // A start time beyond a byte's range keeps its hours.
    EXPECT_EQ(p.rows[2].when, "20.12.26  (13.00)");
    EXPECT_EQ(p.rows[1].serial, "64051");
    EXPECT_EQ(p.rows[1].process, "00110");
    EXPECT_EQ(p.rows[1].operation, "  010");
    // Two requirement rows of one work item: their sum.
    EXPECT_DOUBLE_EQ(p.rows[2].byProcess, 7);
    EXPECT_DOUBLE_EQ(p.rows[1].byProcess, 10);
    EXPECT_DOUBLE_EQ(p.rows[1].issued, 5);
    EXPECT_DOUBLE_EQ(p.rows[1].still, 5);
    // Stock under the aircraft's number: lots received for board 64051.
    EXPECT_DOUBLE_EQ(p.rows[1].aboard, 26);
    EXPECT_DOUBLE_EQ(p.rows[0].aboard, 0);
    EXPECT_DOUBLE_EQ(p.required, 20);
    EXPECT_DOUBLE_EQ(p.shortage, 0);
}

TEST_F(ObespecProvision, TheEndDateAndTheRequirementsStateSelect)
{
    struct Case {
        const char* name;
        const char* change;
        std::int32_t until;
        std::vector<std::int32_t> items;
    };
    const Case cases[] = {
        {"before the undated module's date", "", rt::dateOf(2026, 10, 15), {1902}},
        {"a later end date takes the next year's", "", rt::dateOf(2027, 6, 1), {1904, 1902, 1905, 1906}},
        {"closed status", "UPDATE TREBOV SET STAT = 2 WHERE ID_UMS = 1902", rt::dateOf(2026, 12, 31), {1904, 1905}},
        {"inspected work item", "UPDATE UMASS SET ID_KONTR = 3 WHERE ID_UMS = 1905", rt::dateOf(2026, 12, 31), {1904, 1902}},
        {"not from the technology", "UPDATE UMASS SET ID_TEXNOL = 0 WHERE ID_UMS = 1904", rt::dateOf(2026, 12, 31), {1902, 1905}},
        {"not an aircraft", "UPDATE MODUL SET TIP_MDL = 2 WHERE ID_MDL = 700", rt::dateOf(2026, 12, 31), {1902}},
        // A requirement row not above what was issued to it is not read: it adds nothing.
        {"a row not above the issued", "INSERT INTO TREBOV (ID_UMS, ID_KTS, KOL_TREB) VALUES (1902, 4, 5)",
         rt::dateOf(2026, 12, 31), {1904, 1902, 1905}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.change) ASSERT_TRUE(exec(c.change));
        const Provision p = computeProvision(4, 122, 1, c.until);
        rt::Session::release();
        EXPECT_EQ(items(p), c.items);
        if (std::string(c.name) == "a row not above the issued") EXPECT_DOUBLE_EQ(p.rows[1].byProcess, 10);
        if (*c.change) ASSERT_TRUE(exec(std::string(c.change).starts_with("INSERT")
                                            ? "DELETE FROM TREBOV WHERE ID_UMS = 1902 AND KOL_TREB = 5"
                                            : "UPDATE TREBOV SET STAT = NULL"));
        ASSERT_TRUE(exec("UPDATE UMASS SET ID_KONTR = NULL, ID_TEXNOL = 1 WHERE ID_UMS > 1900"));
        ASSERT_TRUE(exec("UPDATE MODUL SET TIP_MDL = 10 WHERE ID_MDL = 700"));
    }
}

TEST_F(ObespecProvision, StockAboardIsAtMostTheStockOnHand)
{
    const Provision p = computeProvision(4, 20, 1, rt::dateOf(2026, 12, 31));
    rt::Session::release();
    ASSERT_EQ(p.rows.size(), 3u);
    EXPECT_DOUBLE_EQ(p.rows[1].aboard, 20);
    EXPECT_EQ(std::vector<double>({p.rows[0].toIssue, p.rows[1].toIssue, p.rows[2].toIssue}),
              (std::vector<double>{8, 5, 7}));
}

TEST_F(ObespecProvision, TheTabShowsTheListAndItsFigures)
{
    auto w = open();
    choose(w, "ОСТ 1 3", "ОСТ 1 31133-80");
    w.tab(kSheet, kTabProvision);
    ASSERT_EQ(w.rowCount(kProvList), 3);
    EXPECT_EQ(w.row(kProvList, 2), (std::vector<std::string>{"64051", "00110", "  010", "01.10.26  (9.30)", "26",
                                                             "10", "5", "5", "1902"}));
    EXPECT_EQ(w.value(kStockShown), "122");
    EXPECT_EQ(w.value(kRequiredBy), "31.12.2026");
    EXPECT_EQ(w.value(kRequired), "20");
    EXPECT_EQ(w.value(kShortage), "0");
    // Less stock: the warehouse selection counts warehouse 14 only (16 on hand).
    glo::SKLAD.set("1902");
    w.press(kSearch);
    choose(w, "ОСТ 1 3", "ОСТ 1 31133-80");
    EXPECT_EQ(w.value(kStockShown), "16");
    EXPECT_EQ(w.column(kProvList, 8), (std::vector<std::string>{"8", "5", "3"}));
    EXPECT_EQ(w.value(kShortage), "4");
    // A part without requirements: an empty list, the stock still shown.
    choose(w, "ОСТ 1 3", "ОСТ 1 34040-79");
    EXPECT_EQ(w.rowCount(kProvList), 0);
    EXPECT_EQ(w.value(kStockShown), "0");
    EXPECT_EQ(w.value(kRequired), "0");
}

}  // namespace
}  // namespace obespectest

// The stock window's totals of the current part: from the last inventory or over all time,
// the inventory lots inspected and not, in-period figures, and an empty part list.
#include "ObespecFixture.h"

#include "runtime/core/Settings.h"

namespace obespectest {
namespace {

using namespace obespec;

class ObespecTotals : public ObespecTest {};

TEST_F(ObespecTotals, CountFromTheLastInspectedInventoryLotOrOverAllTime)
{
    auto w = open();
    choose(w, "ОСТ 1 3", "ОСТ 1 31133-80");
    EXPECT_EQ(w.value(kPartId), "4");
    // From the inspected inventory lot 1902 on, without the newest uninspected one (1904);
    // the issues made since its inspection day.
    EXPECT_EQ(w.value(kReceipts), "50");
    EXPECT_EQ(w.value(kIssues), "9");
    EXPECT_EQ(w.control(kTotalsCaption).caption, "Итого от момента инвентаризации:");
    w.press(kFromInventory);
    // Inspected ordinary receipts less rejects; every issue made.
    EXPECT_EQ(w.value(kReceipts), "68");
    EXPECT_EQ(w.value(kIssues), "14");
    EXPECT_EQ(w.control(kTotalsCaption).caption, "Итого:");
}

struct InventoryCase {
    const char* name;
    const char* change;  // applied to the demo before the window opens
    const char* onReceipts;
    const char* onIssues;
    const char* offReceipts;
    const char* offIssues;
};

class ObespecInventory : public ObespecTest, public ::testing::WithParamInterface<InventoryCase> {};

TEST_P(ObespecInventory, Totals)
{
    const InventoryCase& c = GetParam();
    ASSERT_TRUE(exec(c.change));
    auto w = open();
    choose(w, "ОСТ 1 3", "ОСТ 1 31133-80");
    EXPECT_EQ(w.value(kReceipts), c.onReceipts);
    EXPECT_EQ(w.value(kIssues), c.onIssues);
    w.press(kFromInventory);
    EXPECT_EQ(w.value(kReceipts), c.offReceipts);
    EXPECT_EQ(w.value(kIssues), c.offIssues);
}

const InventoryCase kInventoryCases[] = {
    // Without an inspected inventory lot the totals equal those over all time.
    {"NoInspectedInventoryLot", "UPDATE PARTIA SET ID_KONTR = NULL, DAT_KONTR = NULL WHERE ID_PART = 1902",
     "68", "14", "68", "14"},
    {"NewestInventoryLotInspectedToo", "DELETE FROM PARTIA WHERE ID_PART = 1904", "50", "9", "68", "14"},
    // The inventory lot with the greater id and its inspection day.
    {"TwoInspectedInventoryLots",
     "UPDATE PARTIA SET ID_KONTR = 3, DAT_KONTR = DATE '2026-11-20' WHERE ID_PART = 1904", "28", "0", "68", "14"},
    // No inspection day: the issue total has no lower bound (and no failed statement).
    {"InspectedWithoutDate", "UPDATE PARTIA SET DAT_KONTR = NULL WHERE ID_PART = 1902", "50", "14", "68", "14"},
    {"NoLots", "DELETE FROM PARTIA WHERE ID_KTS = 4", "0", "14", "0", "14"},
};
INSTANTIATE_TEST_SUITE_P(Cases, ObespecInventory, ::testing::ValuesIn(kInventoryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObespecTotals, InPeriodFiguresFollowTheDocumentAndIssueDates)
{
    ASSERT_TRUE(rt::putIni(".\\KONVEER.INI", "OBESPEC", "SDAT", rt::dateOf(2026, 9, 1)));
    auto w = open();
    choose(w, "ОСТ 1 3", "ОСТ 1 31133-80");
    EXPECT_EQ(w.value(kPeriodStart), "01.09.26");
    EXPECT_EQ(w.value(kPeriodEnd), "31.12.26");
    EXPECT_EQ(w.value(kPeriodReceipts), "20");  // lot 1903, received on 15.09
    EXPECT_EQ(w.value(kPeriodIssues), "4");     // issued on 01.10
    w.press(kFromInventory);
    EXPECT_EQ(w.value(kPeriodReceipts), "20");
    EXPECT_EQ(w.value(kPeriodIssues), "4");
}

TEST_F(ObespecTotals, AnEmptyPartListHasZerosNoSubstitutesAndTellsNoLinkedWindow)
{
    // A linked host window on a thread of its own counts the notifications it receives.
    std::atomic<int> told{0};
    const int linked = rt::start([&told] {
        rt::Window l("Связанное окно");
        l.open();
        while (auto e = l.accept())
            if (e.kind == rt::EventKind::Posted && e.number == 1024) ++told;
    });
    ui().window("Связанное окно");
    glo::TREADTP = linked;
    auto w = open("ОСТ 1 31133-80");
    ASSERT_TRUE(ui().waitUntil([&] { return told.load() == 1; }));
    EXPECT_EQ(w.rowCount(kSubstList), 1);
    w.type(kSearchText, "нет такой детали");
    w.key(kSearchText, rt::keys::Enter);
    EXPECT_EQ(w.rowCount(kPartList), 0);
    EXPECT_EQ(w.value(kPartId), "");
    EXPECT_EQ(w.value(kReceipts), "0");
    EXPECT_EQ(w.value(kIssues), "0");
    EXPECT_EQ(w.value(kAuthor), "");
    EXPECT_EQ(w.rowCount(kSubstList), 0);
    EXPECT_EQ(told.load(), 1);
    w.press(kClose);
    ASSERT_TRUE(run().wait());
    // Closing closes the linked window and forgets it.
    EXPECT_TRUE(rt::waitThreadEnd(linked, 5s));
    EXPECT_EQ(glo::TREADTP.load(), 0);
    EXPECT_EQ(glo::TREAD_OBES.load(), 0);
}

}  // namespace
}  // namespace obespectest

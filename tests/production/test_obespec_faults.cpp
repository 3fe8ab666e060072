// The stock window when a read fails on a new current part: a failed total or id is told by
// SQLERR's box and stays 0; a failed read of a row's field is told the same way and leaves only
// that field empty or 0; the window goes on, and the next part shows right figures again.
#include "ObespecFixture.h"

#include "shared/services/Messages.h"

#include <ibase.h>

namespace obespectest {
namespace {

using namespace obespec;
using Lines = std::vector<std::string>;

constexpr const char* kBolt = "ОСТ 1 31133-80";  // part 4, with inventory lots
constexpr const char* kRivet = "ОСТ 1 34040-79";

// A row's field the `nth` statement was to fill, and what it shows after the failure.
struct RowCase {
    int nth;
    const char* statement;
    const char* list;
    int row, column;
    const char* shown;
};

class ObespecFaults : public ObespecTest {
protected:
    rt::headless::Win openOn(int tab)
    {
        auto w = open();
        choose(w, "ОСТ 1 3", kRivet);
        w.tab(kSheet, tab);
        return w;
    }
    // The bolt made current after the rivet, the `nth` statement of the window's thread from
    // there failing (0: none); the text of each box shown, every box answered.
    Lines toBolt(rt::headless::Win& w, int nth)
    {
        w.click(kPartList, rowOf(w, kRivet));
        w.settle();
        if (nth) rt::Session::failStatement(run().thread(), nth, isc_io_error);
        w.click(kPartList, rowOf(w, kBolt));
        Lines told;
        if (nth) {
            const rt::MessageSpec m = ui().message();
            EXPECT_EQ(m.caption, kSqlFailureCaption);
            told.push_back(m.text);
            ui().answer(rt::Ok);
            w.settle();
            rt::Session::failStatement(run().thread(), 0, 0);
        }
        EXPECT_FALSE(ui().messagePending());
        EXPECT_TRUE(w.isOpen());
        EXPECT_EQ(w.value(kPartId), "4");
        return told;
    }
    static std::vector<Lines> rows(const rt::headless::Win& w, const char* list)
    {
        std::vector<Lines> out;
        for (int r = 1; r <= w.rowCount(list); ++r) out.push_back(w.row(list, r));
        return out;
    }
    // Each case's other rows and fields are those of the same page read without a failure.
    void checkRows(rt::headless::Win& w, const std::vector<RowCase>& cases)
    {
        for (const RowCase& c : cases) {
            SCOPED_TRACE(c.statement);
            toBolt(w, 0);
            std::vector<Lines> want = rows(w, c.list);
            ASSERT_GE(static_cast<int>(want.size()), c.row);
            const Lines told = toBolt(w, c.nth);
            ASSERT_EQ(told.size(), 1u);
            EXPECT_NE(told[0].find(c.statement), std::string::npos) << told[0];
            EXPECT_NE(want[c.row - 1][c.column - 1], c.shown);  // the case tells something
            want[c.row - 1][c.column - 1] = c.shown;
            EXPECT_EQ(rows(w, c.list), want);
            EXPECT_EQ(w.value(kReceipts), "50");
            EXPECT_EQ(w.value(kIssues), "9");
        }
    }
    void closeAndEnd(rt::headless::Win& w)
    {
        w.press(kClose);
        ASSERT_TRUE(run().wait());
        EXPECT_EQ(run().end().response, 1);
    }
};

TEST_F(ObespecFaults, AFailedTotalOrInventoryIdIsToldAndStaysZero)
{
    struct Case {
        int nth;
        const char* statement;  // a piece of the statement the box shows
        const char* receipts;
        const char* issues;
        const char* periodReceipts;
        const char* periodIssues;
        int lots;
    };
    const Case cases[] = {
        // No newest uninspected inventory lot: it is no longer left out of the lot list.
        {1, "SELECT MAX(ID_PART) FROM PARTIA", "50", "9", "50", "9", 4},
        // No inspected inventory lot: no lower bound, neither for the lots nor the issues.
        {2, "SELECT FIRST 1 ID_PART, DAT_KONTR FROM PARTIA", "98", "14", "98", "14", 4},
        {3, "COALESCE(SUM(P.KOLBR), 0) FROM PARTIA P WHERE", "0", "9", "50", "9", 3},
        {4, "SELECT SUM(R.KOL_VYD) FROM RASXOD R WHERE", "50", "0", "50", "9", 3},
        {5, "INNER JOIN DOKSKL D", "50", "9", "0", "9", 3},
        {6, "R.DATVYD BETWEEN", "50", "9", "50", "0", 3},
    };
    auto w = openOn(kTabLots);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const Lines told = toBolt(w, c.nth);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(c.statement), std::string::npos) << told[0];
        EXPECT_EQ(w.value(kReceipts), c.receipts);
        EXPECT_EQ(w.value(kIssues), c.issues);
        EXPECT_EQ(w.value(kPeriodReceipts), c.periodReceipts);
        EXPECT_EQ(w.value(kPeriodIssues), c.periodIssues);
        EXPECT_EQ(w.rowCount(kLotList), c.lots);
        EXPECT_EQ(w.rowCount(kSubstList), 1);
        // Nothing stays behind: the next change of part reads every figure again.
        toBolt(w, 0);
        EXPECT_EQ(w.value(kReceipts), "50");
        EXPECT_EQ(w.value(kIssues), "9");
        EXPECT_EQ(w.value(kPeriodReceipts), "50");
        EXPECT_EQ(w.value(kPeriodIssues), "9");
        EXPECT_EQ(w.rowCount(kLotList), 3);
    }
    closeAndEnd(w);
}

TEST_F(ObespecFaults, AFailedReadOfALotOrSubstituteFieldLeavesOnlyThatFieldEmpty)
{
    const std::vector<RowCase> cases = {
        {19, "C.VAL_CR = 'N_PAS'", kLotList, 2, 4, ""},            // the passport
        {20, "S.PRIZ_SPR = 20", kLotList, 2, 9, ""},               // the requisites
        {33, "SELECT OBOZN, DATZ FROM KTS", kSubstList, 1, 3, ""},  // the basis
    };
    auto w = openOn(kTabLots);
    checkRows(w, cases);
    closeAndEnd(w);
}

TEST_F(ObespecFaults, AFailedReadOfAnIssueFieldLeavesOnlyThatFieldEmpty)
{
    const std::vector<RowCase> cases = {
        {9, "FROM TREBOV", kIssueList, 1, 5, "0"},                 // the quantity by process
        {10, "C.VAL_CR = 'N_PAS'", kIssueList, 1, 4, ""},          // the passport
        {17, "FROM UMASS U", kIssueList, 3, 2, ""},                // aircraft, process, operation
        {18, "FROM TREBOV", kIssueList, 3, 5, "0"},
    };
    auto w = openOn(kTabIssues);
    checkRows(w, cases);
    // A work item not read names the requirement by its own number.
    EXPECT_EQ(w.cell(kIssueList, 3, 1), "Треб.№ 1903");
    closeAndEnd(w);
}

// A failed read of the active tab's page is no field's failure: the warning names the table and
// the window closes; the run ends.
TEST_F(ObespecFaults, AFailedPageReadNamesItsTableAndClosesTheWindow)
{
    struct Case {
        int tab;
        const char* table;
    };
    for (const Case c : {Case{kTabLots, "PARTIA"}, Case{kTabIssues, "RASXOD"}}) {
        SCOPED_TRACE(c.table);
        auto w = openOn(c.tab);
        w.click(kPartList, rowOf(w, kBolt));
        w.click(kPartList, rowOf(w, kRivet));
        w.settle();
        // The six totals, then the page.
        rt::Session::failStatement(run().thread(), 7, isc_io_error);
        w.click(kPartList, rowOf(w, kBolt));
        const rt::MessageSpec m = ui().message();
        EXPECT_EQ(m.caption, "Record Retrieval Error");
        EXPECT_NE(m.text.find(std::string("from the ") + c.table + " file"), std::string::npos)
            << m.text;
        ui().answerDefault();
        rt::Session::failStatement(run().thread(), 0, 0);
        ASSERT_TRUE(run().wait());
        EXPECT_FALSE(ui().messagePending());
        EXPECT_EQ(glo::TREAD_OBES.load(), 0);
    }
}

}  // namespace
}  // namespace obespectest

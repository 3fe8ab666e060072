// Loading a schedule from the database: which modules come and how they are filled, the
// critical links, the stop-factor marks and the KALEN rows of the day table.
#include "ScheduleDb.h"
#include "ScheduleFixture.h"

#include "production/ScheduleLoad.h"

#include <gtest/gtest.h>

using namespace scheduledb;
using fixture::kMonday;
using namespace production;

namespace {

std::vector<std::string> failures;
const SqlReport report = [](const rt::Error& e, std::string_view sql) {
    failures.push_back(e.driverText + " | " + std::string(sql));
};

class ScheduleLoad : public Suite {
protected:
    static void SetUpTestSuite()
    {
        Suite::SetUpTestSuite();
        service(1, 1);
        service(2, 0);
        service(3, -1);
        const std::int32_t o = kMonday;
        module({100, 10, 5, "", "Самолёт", 1});
        module({101, 2, 5, "01", "Секция", 2, 100, 4, 2, o + 1, 8, o + 3, 16, 0, 0, 0, "1x"});
        module({102, 4, 5, "02", "Модуль Б", 1, 10.5, 0, 0, 0, 10, 0, 14});
        module({103, 4, 5, "03", "Модуль В", 3, 12, 3, 3, o, 8, o + 1, 16, 0, 0, 30, "0"});
        module({104, 5, 5, "01", "Узел", 1, 4, 1, 1, o - 3, 8, o - 2, 16, o - 1, 13, 100});
        module({105, 3, 5, "05", "Не того вида", 1});
        module({106, 4, 5, "06", "Без родителя", 1});
        module({107, 4, 5, "07", "Родитель без службы", 1});
        module({108, 4, 6, "08", "Другой объект", 1});
        module({109, 4, 5, "09", "Служба родителя", 999});
        structure(100, 101);
        structure(101, 102);
        structure(103, 102);  // a second parent: 102 comes twice
        structure(101, 103);
        structure(102, 104);
        structure(101, 105);
        structure(109, 107);
        structure(100, 108);
        critical(101, 103);
        critical(103, 102);
        critical(106, 102);
        critical(102, 105);
        critical(108, 103);
    }
    Schedule load()
    {
        failures.clear();
        Schedule s;
        s.origin = kMonday;
        loadModules(s, 5, report);
        loadLinks(s, 5, report);
        EXPECT_TRUE(failures.empty()) << failures.front();
        return s;
    }
};

TEST_F(ScheduleLoad, ModulesOfKindsTwoFourFiveWithAParentAndItsServiceRowInOrder)
{
    const Schedule s = load();
    std::vector<std::int32_t> ids;
    for (const QofEntry& m : s.QOF) ids.push_back(m.IDET);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{101, 102, 103, 104}));
}

TEST_F(ScheduleLoad, EntriesAreFilledFromTheRow)
{
    Schedule s = load();
    prepareSchedule(s);
    const QofEntry& sec = *s.find(101);
    EXPECT_EQ(sec.NAIM, ".01 Секция");
    EXPECT_EQ(sec.IDROD, 100);
    EXPECT_EQ(sec.TRUD, 2500);  // 100 hours among 4 workers
    EXPECT_EQ(sec.SMEN, 2);
    EXPECT_EQ(sec.PVD, 1);
    EXPECT_EQ(sec.UCH, 1);      // the aircraft's service has a class
    EXPECT_EQ(sec.SLUG, 2);
    EXPECT_EQ(sec.PRZ, 2);
    EXPECT_EQ(sec.XP, 24 + 8);
    EXPECT_EQ(sec.XK, 3 * 24 + 16);

    const QofEntry& b = *s.find(102);
    EXPECT_EQ(b.NAIM, "01.02 Модуль Б");
    EXPECT_EQ(b.IDROD, 101);    // the first parent in the load's order
    EXPECT_EQ(b.TRUD, 1050);    // no workers: the norm itself
    EXPECT_EQ(b.DATN, kMonday); // no planned start: the origin, at its own hours
    EXPECT_EQ(b.DATK, kMonday);
    EXPECT_EQ(b.XP, 10);
    EXPECT_EQ(b.XK, 14);
    EXPECT_EQ(b.SMEN, 1);       // empty counts as one shift
    EXPECT_EQ(b.UCH, 0);        // its parent's service has class 0
    EXPECT_EQ(b.PVD, 0);

    const QofEntry& c = *s.find(103);
    EXPECT_EQ(c.TRUD, 400);
    EXPECT_EQ(c.PROC, 30);
    EXPECT_EQ(c.PVD, 0);
    EXPECT_EQ(c.DATF, 0);

    const QofEntry& d = *s.find(104);
    EXPECT_EQ(d.DATF, kMonday - 1);
    EXPECT_EQ(d.TIMF, 13);
    EXPECT_EQ(d.NAIM, "02.01 Узел");
}

TEST_F(ScheduleLoad, CriticalLinksOfTheObjectWithTheServiceOfAClassedParent)
{
    Schedule s = load();
    ASSERT_EQ(s.QRF.size(), 4u);  // 108 -> 103 starts on another object
    auto has = [&](int a, int b, int rm) {
        for (const QrfEntry& l : s.QRF)
            if (l.IDROD == a && l.IDCH == b) return l.RM == rm;
        return false;
    };
    EXPECT_TRUE(has(101, 103, 2));
    EXPECT_TRUE(has(103, 102, 0));
    EXPECT_TRUE(has(106, 102, 0));  // a predecessor that was not loaded still holds 102
    EXPECT_TRUE(has(102, 105, 0));
    const ScheduleIssues issues = prepareSchedule(s);
    ASSERT_EQ(issues.unloadedSuccessors.size(), 1u);
    EXPECT_EQ(issues.unloadedSuccessors[0].IDCH, 105);
    EXPECT_EQ(s.QRF.size(), 3u);
}

TEST_F(ScheduleLoad, KalenRowsOverrideTheWeekAndNullReadsAsWorking)
{
    const std::int32_t o = kMonday;
    kalen(o + 5, -1);          // Saturday, type NULL: working
    kalen(o + 6, 0);           // Sunday, type 0: working
    kalen(o + 2, 1);           // Wednesday off
    kalen(o + 3 - 40000, 1);   // the other subdivision's Thursday: not ours
    WorkCalendar cal;
    failures.clear();
    cal.build(o, o, 9, kalenReader(report));
    EXPECT_TRUE(failures.empty());
    EXPECT_FALSE(cal.isDayOffDate(o + 5));
    EXPECT_FALSE(cal.isDayOffDate(o + 6));
    EXPECT_TRUE(cal.isDayOffDate(o + 2));
    EXPECT_FALSE(cal.isDayOffDate(o + 3));
    EXPECT_TRUE(cal.isDayOffDate(o + 12));  // the next Saturday, by the week
    exec("DELETE FROM KALEN");
}

// Factor marks on a module 201 (kind 4) with a structure child 202 (kind 5, itself the
// parent of 203) and work items 1 (technology 7) and 2 (none); 200 is their section
// without work items, 204 a module with work items and no structure child.
class FactorMarks : public Suite {
protected:
    static void SetUpTestSuite()
    {
        Suite::SetUpTestSuite();
        service(1, 0);
        module({199, 10, 7, "", "Самолёт", 1});
        module({200, 2, 7, "01", "Секция", 1});
        module({201, 4, 7, "01", "Модуль", 1});
        module({202, 5, 7, "01", "Узел", 1});
        module({203, 5, 7, "01", "Деталь", 1});
        module({204, 4, 7, "02", "Без состава", 1});
        structure(199, 200);
        structure(200, 201);
        structure(200, 204);
        structure(201, 202);
        structure(202, 203);
        workItem(1, 201, 7);
        workItem(2, 201, 0);
        workItem(3, 202, 7);
        workItem(4, 204, 7);
    }
};

struct FactorCase {
    const char* name;
    int priz, comp, reason;
    int plannedDay;  // 0: NULL
    bool removed;
    bool marked201;
    int pldatf201;   // days after the origin, 0 none
};

class FactorMarkCases : public FactorMarks, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(FactorMarkCases, MarkOnlyWhatHoldsUpTheModule)
{
    const FactorCase& c = GetParam();
    exec("DELETE FROM FACTOR");
    factor(c.priz, c.comp, c.reason, c.plannedDay ? kMonday + c.plannedDay : 0,
           c.removed ? kMonday - 1 : 0);
    failures.clear();
    Schedule s;
    s.origin = kMonday;
    loadModules(s, 7, report);
    prepareSchedule(s);
    markFactors(s, 7, report);
    ASSERT_TRUE(failures.empty()) << failures.front();
    ASSERT_NE(s.find(201), nullptr);
    EXPECT_EQ(s.find(201)->NALFAC, c.marked201 ? 1 : 0);
    EXPECT_EQ(s.find(201)->PLDATF, c.pldatf201 ? kMonday + c.pldatf201 : 0);
    EXPECT_EQ(s.find(200)->NALFAC, 0);  // no work item with a technology link
    EXPECT_EQ(s.find(202)->NALFAC, 0);  // kind 5 is never marked
    EXPECT_EQ(s.find(204)->NALFAC, 0);  // no structure child
}

INSTANTIATE_TEST_SUITE_P(Cases, FactorMarkCases, ::testing::Values(
    FactorCase{"OnTheModule", 2, 201, 10, 4, false, true, 4},
    FactorCase{"OnTheModuleWithoutPlannedRemoval", 2, 201, 10, 0, false, true, 0},
    FactorCase{"OnAStructureChild", 2, 202, 10, 6, false, true, 6},
    FactorCase{"OnAGrandchildDoesNotCount", 2, 203, 10, 6, false, false, 0},
    FactorCase{"OnAWorkItemWithTechnology", 3, 1, 10, 3, false, true, 3},
    FactorCase{"OnAWorkItemWithoutTechnology", 3, 2, 10, 3, false, false, 0},
    FactorCase{"ReasonNeverCounted", 2, 201, kReasonNeverCounted, 4, false, false, 0},
    FactorCase{"RemovedFactor", 2, 201, 10, 4, true, false, 0},
    FactorCase{"OnAModuleWithoutStructureChild", 2, 204, 10, 4, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FactorMarks, LatestPlannedRemovalOfAllOpenFactorsWins)
{
    exec("DELETE FROM FACTOR");
    factor(2, 201, 10, kMonday + 3);
    factor(3, 1, 10, kMonday + 9);
    factor(2, 202, 10, 0);
    factor(2, 201, kReasonNeverCounted, kMonday + 20);
    factor(2, 201, 10, kMonday + 30, kMonday - 2);
    Schedule s;
    s.origin = kMonday;
    failures.clear();
    loadModules(s, 7, report);
    prepareSchedule(s);
    markFactors(s, 7, report);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(s.find(201)->NALFAC, 1);
    EXPECT_EQ(s.find(201)->PLDATF, kMonday + 9);
}

}  // namespace

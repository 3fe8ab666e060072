// The stock window as a whole: opening and its settings, hidden lists read when shown, the
// work instruction button, the calendar buttons, events from other threads, the where-used
// and help buttons with the on-top state, the stand-ins, closing, and the host menu's entry.
#include "ObespecFixture.h"

#include "runtime/core/Settings.h"
#include "runtime/os/Program.h"
#include "runtime/ui/Keys.h"

#include <fstream>

namespace obespectest {
namespace {

using namespace obespec;

class ObespecWindow : public ObespecTest {};

TEST_F(ObespecWindow, OpensWithTheStartDayOfTheSettingsAndWritesItBack)
{
    glo::PDAT = 0;
    auto w = open();
    // No setting: day 1; no end date: today.
    EXPECT_EQ(w.value(kStart), "29.12.1800");
    EXPECT_EQ(w.value(kEnd), " 1.12.2026");
    EXPECT_EQ(w.value(kFromInventory), "1");
    EXPECT_FALSE(w.enabled(kWorkInstr));
    EXPECT_FALSE(w.state().onTop);
    w.tab(kSheet, kTabProvision);
    w.type(kStart, "05.11.2026");
    w.press(kClose);
    ASSERT_TRUE(run().wait());
    EXPECT_EQ(run().end().response, 1);
    EXPECT_EQ(rt::getIniInt(".\\KONVEER.INI", "OBESPEC", "SDAT"), rt::dateOf(2026, 11, 5));
    // The next opening starts there.
    auto again = open();
    EXPECT_EQ(again.value(kStart), " 5.11.2026");
}

TEST_F(ObespecWindow, EnteredForASelectionTheCloseButtonAnswers2)
{
    auto w = open({}, "0", 4);
    w.press(kClose);
    ASSERT_TRUE(run().wait());
    EXPECT_EQ(run().end().response, 2);
    auto again = open();
    again.close();
    ASSERT_TRUE(run().wait());
    EXPECT_EQ(run().end().response, 2);
}

TEST_F(ObespecWindow, HiddenListsAreReadWhenTheirTabIsShown)
{
    auto w = open();
    choose(w, "ОСТ 1 3", "ОСТ 1 31133-80");
    EXPECT_EQ(w.rowCount(kLotList), 3);
    EXPECT_EQ(w.rowCount(kIssueList), 0);
    EXPECT_EQ(w.rowCount(kProvList), 0);
    w.tab(kSheet, kTabIssues);
    EXPECT_EQ(w.rowCount(kIssueList), 3);
    w.tab(kSheet, kTabProvision);
    EXPECT_EQ(w.rowCount(kProvList), 3);
    // A new part while the issues are hidden: read for it when shown again.
    choose(w, "ОСТ 1 3", "ОСТ 1 34040-79");
    EXPECT_EQ(w.rowCount(kProvList), 0);
    w.tab(kSheet, kTabIssues);
    EXPECT_EQ(w.column(kIssueList, 9), (std::vector<std::string>{"200", "1"}));
    w.tab(kSheet, kTabLots);
    EXPECT_EQ(w.column(kLotList, 10), (std::vector<std::string>{"40"}));
}

TEST_F(ObespecWindow, WorkInstructionOfTheChosenIssueOrRequirement)
{
    auto w = open();
    choose(w, "ОСТ 1 3", "ОСТ 1 31133-80");
    w.tab(kSheet, kTabIssues);
    ASSERT_TRUE(w.enabled(kWorkInstr));
    // Nothing chosen since the tab changed: nothing happens.
    w.press(kWorkInstr);
    EXPECT_EQ(ui().titles(), (std::vector<std::string>{kTitle}));
    w.click(kIssueList, 3);
    w.press(kWorkInstr);
    auto wi = ui().window("Рабочая инструкция");
    EXPECT_EQ(wi.value("?Module"), "Модуль 1911: 64051 Крыло");
    wi.press("?Close");
    // The provision's rows: the work item of the undated requirement lies in module 1912.
    w.tab(kSheet, kTabProvision);
    w.press(kWorkInstr);
    EXPECT_EQ(ui().titles(), (std::vector<std::string>{kTitle}));
    w.click(kProvList, 2);
    w.click(kProvList, 1);
    w.press(kWorkInstr);
    auto again = ui().window("Рабочая инструкция");
    EXPECT_EQ(again.value("?Module"), "Модуль 1912: 64052 Крыло");
    again.press("?Close");
    w.tab(kSheet, kTabLots);
    EXPECT_FALSE(w.enabled(kWorkInstr));
}

TEST_F(ObespecWindow, CalendarButtonsSetThePeriodAndRecompute)
{
    auto w = open();
    choose(w, "ОСТ 1 3", "ОСТ 1 31133-80");
    w.tab(kSheet, kTabProvision);
    ASSERT_EQ(w.rowCount(kProvList), 3);
    w.press(kEndCalendar);
    auto cal = ui().window("Календарь");
    cal.press("?Day15");  // the month of the end date: 15.12.2026
    EXPECT_EQ(w.value(kEnd), "15.12.2026");
    EXPECT_EQ(glo::PDAT.load(), rt::dateOf(2026, 12, 15));
    EXPECT_EQ(w.column(kProvList, 9), (std::vector<std::string>{"1904", "1902"}));
    // Closed without a pick: the date stays. The start date 0 opens on today.
    glo::SDAT = 0;
    w.press(kStartCalendar);
    ui().window("Календарь").press("?Close");
    EXPECT_EQ(w.value(kStart), " 1.12.2026");
    w.press(kStartCalendar);
    ui().window("Календарь").press("?Day3");
    EXPECT_EQ(w.value(kStart), " 3.12.2026");
    EXPECT_EQ(w.value(kPeriodStart), "03.12.26");
}

TEST_F(ObespecWindow, EventsFromAnotherThread)
{
    auto w = open();
    const int thread = glo::TREAD_OBES.load();
    ASSERT_NE(thread, 0);
    // 1024: search again by STROK.
    glo::STROK.set("ОСТ 1 3");
    ASSERT_TRUE(rt::post(1024, thread));
    ASSERT_TRUE(ui().waitUntil([&] { return w.rowCount(kPartList) == 3; }));
    w.settle();
    EXPECT_EQ(w.value(kSearchText), "ОСТ 1 3");
    w.click(kPartList, rowOf(w, "ОСТ 1 31133-80"));
    EXPECT_EQ(w.rowCount(kLotList), 3);
    // 1023: the lists read again, showing what another station added.
    ASSERT_TRUE(exec("INSERT INTO PARTIA (ID_PART, ID_KTS, ID_DOKPDO, KOL_PART, NSKL) VALUES (1999, 4, 1901, 7, 1901)"));
    ASSERT_TRUE(rt::post(1023, thread));
    ASSERT_TRUE(ui().waitUntil([&] { return w.rowCount(kLotList) == 4; }));
    w.settle();
    EXPECT_EQ(w.cell(kLotList, 4, 10), "7");
    // 1024 with an outside item code and no text.
    glo::STROK.clear();
    ASSERT_TRUE(exec("UPDATE KTS SET FACTORY = 1 WHERE ID_KTS = 1904"));
    glo::IDKTS = 7701;
    ASSERT_TRUE(rt::post(1024, thread));
    ASSERT_TRUE(ui().waitUntil([&] { return w.rowCount(kPartList) == 1; }));
    w.settle();
    EXPECT_EQ(w.value(kPartId), "1904");
    EXPECT_EQ(w.value(kAuthor), "");  // a part with an outside code shows no author
}

TEST_F(ObespecWindow, AuthorOfAPartEnteredHere)
{
    auto w = open("ОСТ 1 31133-80");
    EXPECT_EQ(w.value(kAuthor), "Администратор И.П.  15.03.2026");
}

TEST_F(ObespecWindow, OnTopUntilTheWhereUsedSearch)
{
    auto w = open("ОСТ 1 31133-80", "1");
    EXPECT_TRUE(w.state().onTop);
    w.press(kWhereUsed);
    auto used = ui().window(" Применяется в...");
    EXPECT_EQ(used.value("?Oboz"), "ОСТ 1 31133-80");
    EXPECT_FALSE(w.state().onTop);
    used.press("?Close");
    EXPECT_FALSE(w.state().onTop);
}

TEST_F(ObespecWindow, HelpOpensThePageWithoutAShell)
{
    rt::os::ScopedRecorder starts;
    auto w = open();
    // No page: the failure is told, nothing is started.
    w.press(kHelp);
    EXPECT_NE(ui().message().text.find("spr_kom.mht"), std::string::npos);
    ui().answer(rt::Ok);
    EXPECT_TRUE(starts.calls().empty());
    const std::string top = std::filesystem::current_path().string() + "/top; rm -rf x/";
    std::filesystem::create_directories(top + "UPDATE");
    std::ofstream(top + "UPDATE/spr_kom.mht") << "help";
    glo::GTOP.set(top);
    w.press(kHelp);
    ASSERT_EQ(starts.calls().size(), 1u);
    EXPECT_EQ(starts.calls()[0].back(), top + "UPDATE/spr_kom.mht");
}

TEST_F(ObespecWindow, ExpressAnalysisAndBalancesExportAreNotYetThere)
{
    auto w = open();
    w.press(kExpress);
    EXPECT_EQ(ui().message().text, "Экспресс-анализ складских операций пока не подключён.");
    ui().answer(rt::Ok);
    w.press(kExport);
    EXPECT_EQ(ui().message().text, "Выгрузка остатков в электронную таблицу пока не подключена.");
    ui().answer(rt::Ok);
}

TEST_F(ObespecWindow, TheMenuEntryOpensOneWindowAndPointsItAtANewText)
{
    const int first = rt::start([] { production::OBESPEC_MENU(); });
    auto ask = ui().window("Справка по ДСЕ");
    ask.type("?Text", "ОСТ 1 3");
    ask.press("?OnTop");
    ask.press("?OK");
    auto w = ui().window(kTitle);
    EXPECT_EQ(w.rowCount(kPartList), 3);
    EXPECT_TRUE(w.state().onTop);
    EXPECT_EQ(glo::TREAD_OBES.load(), first);
    const int second = rt::start([] { production::OBESPEC_MENU(); });
    auto text = ui().window("Справка по ДСЕ");
    EXPECT_FALSE(text.model()->has("?OnTop"));
    text.type("?Text", "У-30");
    text.key("?Text", rt::keys::Enter);
    ASSERT_TRUE(rt::waitThreadEnd(second, 5s));
    ASSERT_TRUE(ui().waitUntil([&] { return w.rowCount(kPartList) == 1; }));
    EXPECT_EQ(ui().titles(), (std::vector<std::string>{kTitle}));
    w.settle();
    EXPECT_EQ(w.value(kSearchText), "У-30");
    w.press(kClose);
    ASSERT_TRUE(rt::waitThreadEnd(first, 5s));
    EXPECT_EQ(glo::TREAD_OBES.load(), 0);
}

}  // namespace
}  // namespace obespectest

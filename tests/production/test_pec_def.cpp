// The deficit statement: the kit as it stands, grouped by type with the type's own header
// (none for a type without its row), one row per tick with the percentage, the preview, the
// printer; "Cancel" prints nothing; an empty kit, nothing at all; right 103.
#include "production/CardFixture.h"

#include "production/OperationKit.h"
#include "runtime/report/Pages.h"
#include "shared/Globals.h"
#include "shared/window/PrintPreview.h"
#include "shared/window/ReportProgress.h"

#include <algorithm>

namespace {

using cardtest::CardTest;
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

// Every text line of every page.
Lines texts(const rpt::Pages& pages)
{
    Lines out;
    // Lines keep page order and then line order, so positions can be compared across page breaks.
    for (std::size_t p = 0; p < pages->size(); ++p)
        for (const std::string& l : pages->lines(p)) out.push_back(l);
    return out;
}

// Matches a whole printed line, not a part of one.
bool has(const Lines& lines, const std::string& text)
{
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// Gives the index of the first line equal to the text, or lines.size() when there is none. A
// missing left operand of EXPECT_LT is therefore larger than any real position and fails the
// check.
std::size_t at(const Lines& lines, const std::string& text)
{
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), text) - lines.begin());
}

class StatementTest : public CardTest {
protected:
    // The card on 961, its kit tab shown, "Печать дефицита" pressed.
    rt::headless::Win printFrom(rt::headless::Win& card)
    {
        // The button is on the kit tab, so the tab is shown before the press. The progress window
        // comes back with no tick played, which lets each test choose how many rows get printed.
        card.tab("?Sheet", 2);
        card.press("?PrintDeficit");
        return ui_->window(wnd::kProgressTitle);
    }
};

TEST_F(StatementTest, PrintsTheKitByTypeWithPercentagesThenPreviewsAndPrints)
{
    auto card = open(961);
    auto progress = printFrom(card);
    Lines percents;
    // The kit of 961 has six rows and each tick prints one. The sixth closes the window, so the
    // caption is read only while it is open.
    for (int i = 0; i < 6; ++i) {
        progress.tick();
        if (progress.isOpen()) percents.push_back(progress.caption("?PctText"));
    }
    // One row of six is 16.67 percent; the fraction is dropped.
    EXPECT_EQ(percents.front(), "16% Completed");
    auto preview = ui_->window(wnd::kPreviewTitle);
    const rpt::Pages pages = preview.control("?Page").pages;
    ASSERT_TRUE(pages);
    const Lines lines = texts(pages);
    EXPECT_TRUE(has(lines, "Паспорт 204.5300.0000.000 Монтаж панелей пола грузового отсека"));
    // Type 51 "Деталь" first, then 52 "СЕ", 96; 97 and 120 have no type row: no header.
    EXPECT_LT(at(lines, "Деталь"), at(lines, "245-1"));
    EXPECT_LT(at(lines, "245-7"), at(lines, "СЕ"));
    EXPECT_LT(at(lines, "СЕ"), at(lines, "123-45"));
    EXPECT_LT(at(lines, "Стд. изделия"), at(lines, "ОСТ 1 31502-80"));
    EXPECT_TRUE(has(lines, "У-30МЭС-5"));
    EXPECT_FALSE(has(lines, "Вспомогательные материалы"));
    EXPECT_TRUE(has(lines, "0.5"));
    preview.press("?Print");
    // Waits for the job to arrive before printed()[0] is read; the assertion ends the test if it
    // never does.
    ASSERT_TRUE(ui_->waitUntil([&] { return ui_->printed().size() == 1; }));
    EXPECT_EQ(ui_->printed()[0], pages);
}

TEST_F(StatementTest, FiveRowsShowTwentyToAHundredPercent)
{
    // Leaves five of the six rows, so each tick adds exactly 20 percent.
    ASSERT_TRUE(exec("DELETE FROM TREBOV WHERE ID_UMS = 961 AND ID_KTS = 945"));
    auto card = open(961);
    auto progress = printFrom(card);
    Lines percents;
    for (int i = 0; i < 5; ++i) {
        progress.tick();
        if (progress.isOpen()) percents.push_back(progress.caption("?PctText"));
    }
    // The window closes after the last row; the four before it showed their share.
    EXPECT_EQ(percents, (Lines{"20% Completed", "40% Completed", "60% Completed", "80% Completed"}));
    // Closing the preview without pressing Print must send nothing to the printer.
    ui_->window(wnd::kPreviewTitle).press("?Close");
    EXPECT_TRUE(ui_->printed().empty());
}

TEST_F(StatementTest, RowsOfType0ComeFirstWithoutAHeader)
{
    // Type 0 sorts ahead of 51, so row 245-7 moves from the "Деталь" group to the top. The change
    // is made before the card is opened.
    ASSERT_TRUE(exec("UPDATE KTS SET ID_TIP = 0 WHERE ID_KTS = 947"));
    auto card = open(961);
    printFrom(card).tick(6);
    const Lines lines = texts(ui_->window(wnd::kPreviewTitle).control("?Page").pages);
    EXPECT_LT(at(lines, "245-7"), at(lines, "Деталь"));
    EXPECT_LT(at(lines, "Деталь"), at(lines, "245-1"));
}

TEST_F(StatementTest, CancelPrintsNothingAndShowsNoPreview)
{
    auto card = open(961);
    auto progress = printFrom(card);
    // Two of six rows are done, so the cancel falls in the middle of the run.
    progress.tick(2);
    progress.press("?Cancel");
    ASSERT_TRUE(progress.waitClosed());
    card.settle();
    // Absence can only be watched for a while: the preview must not appear within 200 ms after the
    // progress window has closed.
    EXPECT_TRUE(ui_->waitNoWindow(wnd::kPreviewTitle, 200ms));
    EXPECT_TRUE(ui_->printed().empty());
}

TEST_F(StatementTest, OnlyTheDeficitRowsWhileTheToggleIsOn)
{
    auto card = open(961);
    card.tab("?Sheet", 2);
    card.press("?Deficit");
    card.press("?PrintDeficit");
    auto progress = ui_->window(wnd::kProgressTitle);
    // Three ticks are enough here, against six for the whole kit, because the toggle leaves only
    // the deficit rows.
    progress.tick(3);
    const Lines lines = texts(ui_->window(wnd::kPreviewTitle).control("?Page").pages);
    EXPECT_TRUE(has(lines, "245-7"));
    EXPECT_FALSE(has(lines, "245-1"));
    EXPECT_FALSE(has(lines, "ЗП-12"));
}

TEST_F(StatementTest, AnEmptyKitPrintsNothing)
{
    auto card = open(963);
    card.tab("?Sheet", 2);
    card.press("?PrintDeficit");
    EXPECT_TRUE(ui_->waitNoWindow(wnd::kProgressTitle, 200ms));
    // Only the card's own window is left.
    EXPECT_EQ(ui_->titles().size(), 1u);
}

TEST_F(StatementTest, WithoutRight103NothingIsPrinted)
{
    // The user is switched before the card opens, because rights are already checked at opening.
    glo::IDSOTR = 2;
    auto card = [&] {
        glo::ID_IS = 961;
        return open(961);
    }();
    ui_->answer(rt::Ok);  // right 87 refused at opening
    card.settle();
    card.tab("?Sheet", 2);
    card.press("?PrintDeficit");
    // The press brings a second message, this time for right 103. It is answered before the check
    // that no progress window follows.
    ui_->message();
    ui_->answer(rt::Ok);
    card.settle();
    EXPECT_TRUE(ui_->waitNoWindow(wnd::kProgressTitle, 200ms));
}

}  // namespace

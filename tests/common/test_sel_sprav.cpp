// The matching of outside codes played through the headless driver on the demo units and
// types: add, re-point, keep, another kind's match, an apostrophe, an empty list, Cancel and
// the frame, and a match that fails.
#include "common/PickerRun.h"

#include "common/DbHelpers.h"
#include "common/SEL_SPRAV.h"
#include "runtime/db/Session.h"

namespace pickertest {
namespace {

using booktest::BookTest;
using namespace std::chrono_literals;

class SelSprav : public BookTest {
protected:
    std::string coordOf(const std::string& value)
    {
        return scalar("SELECT LIST(ID_SPR, ',') FROM (SELECT ID_SPR FROM COORD WHERE VAL_CR = ?"
                      " ORDER BY ID_SPR)",
                      {rt::Value(value)});
    }
    std::string count() { return scalar("SELECT COUNT(*) FROM COORD"); }
};

struct MatchCase {
    const char* value;   // as the caller passes it
    int row;             // picked in the units list (by short name)
    const char* stored;  // the value as COORD holds it
    const char* after;   // its ID_SPR list afterwards
    int added;           // rows added to COORD
    const char* name;
};

class SelSpravMatch : public SelSprav, public ::testing::WithParamInterface<MatchCase> {};

// Units by short name: кг 2, компл 5, л 4, м 3, м2 6, т 7, ч 8, шт 1.
TEST_P(SelSpravMatch, RecordsTheMatchWithinTheKind)
{
    const MatchCase c = GetParam();
    const int before = std::stoi(count());
    PickerRun run(0, [c](Outcome& o) { o.text = SEL_SPRAV(2, c.value); });
    auto w = ui_->window("Спр.ед.измерения").settle();
    w.click("?List", c.row);
    w.press("?OK");
    ASSERT_TRUE(run.wait());
    Outcome o = run.outcome();
    EXPECT_EQ(o.response, 1);
    EXPECT_EQ(o.text, c.name);
    EXPECT_EQ(coordOf(c.stored), c.after);
    EXPECT_EQ(std::stoi(count()), before + c.added);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelSpravMatch,
    ::testing::Values(MatchCase{"новое   ", 3, "новое", "4", 1, "л"},        // no match yet
                      MatchCase{"кг", 4, "кг", "3", 0, "м"},                  // re-pointed
                      MatchCase{"шт", 8, "шт", "1", 0, "шт"},                 // the same row
                      MatchCase{"STD", 1, "STD", "2,96", 1, "кг"},            // kind 15 kept
                      MatchCase{"O'Ring", 8, "O'Ring", "1", 1, "шт"}));       // apostrophe

// A test that stops with the picker open: its run closes the picker within the driver's
// timeout, and the next test finds no window.
TEST_F(SelSprav, APickerLeftOpenEndsWithItsRun)
{
    ui_.reset();
    ui_ = std::make_unique<rt::headless::Driver>(2s);
    const std::string before = count();
    std::chrono::steady_clock::time_point left;
    {
        PickerRun run(0, [](Outcome& o) { o.text = SEL_SPRAV(2, "пусто"); });
        ui_->window("Спр.ед.измерения").settle();
        left = std::chrono::steady_clock::now();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - left, 5s);
    EXPECT_TRUE(ui_->titles().empty());
    EXPECT_EQ(count(), before) << "the frame's close records nothing";
}

TEST_F(SelSprav, TypesOfPartsHaveTheirTitleAndRows)
{
    PickerRun run(0, [](Outcome& o) { o.text = SEL_SPRAV(15, "STD"); });
    auto w = ui_->window("Спр.типов ДСЕ").settle();
    EXPECT_EQ(w.cell("?List", 1, 1), "Деталь");
    w.doubleClick("?List", 1);  // acts as OK
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().text, "Деталь");
    EXPECT_EQ(coordOf("STD"), "51");
}

TEST_F(SelSprav, AnEmptyListOrABlankNameRecordsNothingAndAnswersOne)
{
    exec("UPDATE SPRAV SET S_NAME = '' WHERE ID_SPR = 2");
    const std::string before = count();
    {
        PickerRun run(0, [](Outcome& o) { o.text = SEL_SPRAV(2, "пусто"); });
        auto w = ui_->window("Спр.ед.измерения").settle();
        EXPECT_EQ(w.cell("?List", 1, 1), "");
        w.press("?OK");
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.outcome().response, 1);
        EXPECT_EQ(run.outcome().text, "");
    }
    exec("DELETE FROM COORD");
    exec("DELETE FROM SPRAV WHERE PRIZ_SPR = 2");
    PickerRun run(0, [](Outcome& o) { o.text = SEL_SPRAV(2, "пусто"); });
    auto w = ui_->window("Спр.ед.измерения").settle();
    EXPECT_EQ(w.rowCount("?List"), 0);
    w.press("?OK");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 1);
    EXPECT_EQ(count(), "0");
}

TEST_F(SelSprav, CancelAndTheFrameAnswerTwoWithNothing)
{
    for (bool frame : {false, true}) {
        PickerRun run(0, [](Outcome& o) { o.text = SEL_SPRAV(2, "новое"); });
        auto w = ui_->window("Спр.ед.измерения").settle();
        w.click("?List", 2);
        if (frame) w.close();
        else w.press("?Cancel");
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.outcome().response, 2);
        EXPECT_EQ(run.outcome().text, "");
        EXPECT_EQ(coordOf("новое"), "");
    }
}

TEST_F(SelSprav, AMatchThatFailsIsToldAndAnswersTwoWithNothing)
{
    const std::string before = count();
    const std::string tooLong(101, 'x');  // the column holds 100 characters
    PickerRun run(0, [tooLong](Outcome& o) { o.text = SEL_SPRAV(2, tooLong); });
    auto w = ui_->window("Спр.ед.измерения").settle();
    w.press("?OK");
    auto m = ui_->message();
    EXPECT_EQ(m.caption, "Ошибка SQL !");
    ui_->answer(rt::Ok);
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 2);
    EXPECT_EQ(run.outcome().text, "");
    EXPECT_EQ(count(), before);
}

TEST_F(SelSprav, EveryStatementOfTheMatchFailingThroughTheFaultHookWritesNothing)
{
    // OK runs the row sync's reads (two), the look-up of the value, then its insert.
    for (int nth : {3, 4}) {
        const std::string before = count();
        const std::string value = "новое" + std::to_string(nth);
        PickerRun run(0, [value](Outcome& o) { o.text = SEL_SPRAV(2, value); });
        auto w = ui_->window("Спр.ед.измерения").settle();
        rt::Session::failStatement(run.thread(), nth, testsupport::kIoError);
        w.press("?OK");
        auto m = ui_->message();
        EXPECT_EQ(m.caption, "Ошибка SQL !") << nth;
        ui_->answer(rt::Ok);
        rt::Session::failStatement(run.thread(), 0, 0);
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.outcome().response, 2) << nth;
        EXPECT_EQ(run.outcome().text, "") << nth;
        EXPECT_EQ(count(), before) << nth;
    }
}

}  // namespace
}  // namespace pickertest

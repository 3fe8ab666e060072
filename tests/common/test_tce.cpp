// The item-master look-up played through the headless driver on the demo items: the shared
// search text, the search over designation, name and translation, the hidden type, the
// choice under request 4 only, the jump by item id, the detail fields.
#include "common/PickerRun.h"

#include "common/TCE.h"
#include "runtime/core/Utf8.h"

#include <regex>

namespace pickertest {
namespace {

using booktest::BookTest;

// Starts TCE through a PickerRun, drives its window from the test body and reads the outcome after
// run.wait(). window() is the way in for these tests: it waits for the window and hands back a
// settled handle. A run ends by closing the window or by a choice, and the wait follows either.
// The search text outlives a call, so tests that want the full list pass a text that finds nothing
// and then press ?Clear, instead of passing an empty argument, which would bring back the text
// left before.
class Tce : public BookTest {
protected:
    rt::headless::Win window()
    {
        // The title ends with a date, so the window is found by the start of its title. The wait
        // comes first because the window may not be open yet when the test gets here.
        ui_->waitUntil([&] {
            for (const std::string& t : ui_->titles())
                if (t.rfind(" Номенклатура ТсЕ на ", 0) == 0) return true;
            return false;
        });
        for (const std::string& t : ui_->titles())
            if (t.rfind(" Номенклатура ТсЕ на ", 0) == 0) return ui_->window(t).settle();
        ui_->fail("no item-master window");
    }
};

TEST_F(Tce, TheSearchTextIsSharedAndAnEmptyArgumentKeepsIt)
{
    {
        // The braces end this run before the next one starts; the second call then has to find
        // "Болт" left behind by this one.
        PickerRun run(0, [](Outcome&) { TCE("Болт"); });
        auto w = window();
        EXPECT_TRUE(std::regex_match(w.title(), std::regex(" Номенклатура ТсЕ на \\d\\d\\.\\d\\d\\.\\d{4}")))
            << w.title();
        EXPECT_EQ(w.rowCount("?List"), 2) << "the bolt of type tlm_CFI stays hidden";
        w.close();
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.outcome().response, 2);
    }
    PickerRun run(0, [](Outcome&) { TCE(""); });
    auto w = window();
    EXPECT_EQ(w.value("?Search"), "Болт");
    // Both rows carry the same designation, so the whole second row is compared next to tell them
    // apart.
    EXPECT_EQ(w.column("?List", 1),
              (std::vector<std::string>{"ОСТ 1 31133-80", "ОСТ 1 31133-80"}));
    EXPECT_EQ(w.row("?List", 2),
              (std::vector<std::string>{"ОСТ 1 31133-80", "B", "2", "Болт с шестигранной головкой",
                                        "Ту-204, Ту-214"}));
    w.close();
    ASSERT_TRUE(run.wait());
}

TEST_F(Tce, ALongTextIsCutToFiftyCharacters)
{
    // Sixty one-byte letters against a limit of fifty: the kept text must count 50 characters, and
    // no item contains it, so the list is empty.
    const std::string sixty(60, 'Z');
    PickerRun run(0, [sixty](Outcome&) { TCE(sixty); });
    auto w = window();
    EXPECT_EQ(rt::utf8::length(tceSearchText()), 50u);
    EXPECT_EQ(w.rowCount("?List"), 0);
    EXPECT_FALSE(ui_->messagePending()) << "fifty characters are searched in every column";
    w.close();
    ASSERT_TRUE(run.wait());
}

// A text to type and the first column expected after it, in list order; an empty vector means that
// no row may show.
struct SearchCase {
    const char* text;
    std::vector<std::string> designations;
};

class TceSearch : public Tce, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(TceSearch, FindsInDesignationNameOrTranslation)
{
    const SearchCase c = GetParam();
    // Starting from a different text makes the rows depend on what is typed below. For the empty
    // case this matters most: it must widen the list to all five rows, not leave the earlier
    // search in force.
    PickerRun run(0, [](Outcome&) { TCE("нечто"); });
    auto w = window();
    w.type("?Search", c.text);
    w.key("?Search", rt::keys::Enter);
    EXPECT_EQ(w.column("?List", 1), c.designations) << c.text;
    w.close();
    ASSERT_TRUE(run.wait());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TceSearch,
    ::testing::Values(SearchCase{"o'ring", {"O'RING-12"}},             // a quote, any case
                      SearchCase{"nut", {"ОСТ 1 33042-80"}},           // the translation
                      SearchCase{"\"ВИКСИНТ\"", {"ВЛ-02"}},            // the name
                      SearchCase{"CFI", {}},                           // hidden even so
                      SearchCase{"", {"ОСТ 1 31133-80", "ОСТ 1 31133-80", "ОСТ 1 33042-80",
                                      "ВЛ-02", "O'RING-12"}}));

TEST_F(Tce, ANewSearchAndTheClearButtonKeepTheRow)
{
    // The argument finds nothing, so the five rows seen after ?Clear come from the button.
    PickerRun run(0, [](Outcome&) { TCE("Метиз-нет"); });
    auto w = window();
    w.press("?Clear");
    EXPECT_EQ(w.rowCount("?List"), 5);
    // Row 3 is the nut, item 100002. The searches below are judged by whether this row or another
    // one is highlighted afterwards.
    w.click("?List", 3);
    EXPECT_EQ(w.value("?ITEM_ID"), "100002");
    EXPECT_EQ(w.value("?PEREV"), "Nut");
    w.type("?Search", "а");  // Гайка, Герметик, Кольцо ... and the bolt row before it
    w.key("?Search", rt::keys::Enter);
    EXPECT_EQ(w.value("?ITEM_ID"), "100002") << "the highlighted row stays";
    w.type("?Search", "seal");  // the nut does not pass: the next row that does
    w.key("?Search", rt::keys::Enter);
    EXPECT_EQ(w.value("?ITEM_ID"), "200001");
    // Clearing brings back the rows above 200001 as well; the highlight must stay on that item and
    // not return to the top.
    w.press("?Clear");
    EXPECT_EQ(w.value("?Search"), "");
    EXPECT_EQ(w.value("?ITEM_ID"), "200001");
    EXPECT_EQ(w.rowCount("?List"), 5);
    w.close();
    ASSERT_TRUE(run.wait());
}

TEST_F(Tce, TypingJumpsByTheItemId)
{
    PickerRun run(0, [](Outcome&) { TCE("Метиз-нет"); });
    auto w = window();
    w.press("?Clear");
    // The first '2' passes over the 1000xx items to 200001. The same key again moves on to the
    // next item with that first digit, 200002.
    w.key("?List", rt::KeyStroke::character(U'2'));
    EXPECT_EQ(w.value("?ITEM_ID"), "200001");
    w.key("?List", rt::KeyStroke::character(U'2'));
    EXPECT_EQ(w.value("?ITEM_ID"), "200002");
    w.close();
    ASSERT_TRUE(run.wait());
}

TEST_F(Tce, WithoutRequestFourNothingIsChosen)
{
    PickerRun run(0, [](Outcome&) { TCE("Болт"); });
    auto w = window();
    EXPECT_FALSE(w.enabled("?Select"));
    // With request 0 the double click must do nothing: the window stays open, and the close below
    // gives response 2, as for any window left without a choice.
    w.doubleClick("?List", 1);
    EXPECT_TRUE(w.isOpen());
    w.close();
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 2);
}

TEST_F(Tce, TheChoiceStandsInTheBuffer)
{
    PickerRun run(4, [](Outcome&) { TCE("Болт"); });
    auto w = window();
    w.click("?List", 2);
    // The choice closes the window itself, so the test just waits. The buffer is read after that,
    // when the call has returned.
    w.press("?Select");
    ASSERT_TRUE(run.wait());
    Outcome o = run.outcome();
    EXPECT_EQ(o.response, 1);
    ASSERT_EQ(o.tce.size(), 12u);
    // Element 0 differs between the choices, 2 for the second bolt and 3 for the nut chosen below;
    // element 9 holds the item id as text.
    EXPECT_EQ(o.tce[0].toInt(), 2);
    EXPECT_EQ(o.tce[3].toString(), "Болт с шестигранной головкой");
    EXPECT_EQ(o.tce[9].toString(), "100001");
    PickerRun twice(4, [](Outcome&) { TCE("Гайка"); });
    auto v = window();
    // A double click under request 4 does what a click and ?Select do together.
    v.doubleClick("?List", 1);
    ASSERT_TRUE(twice.wait());
    EXPECT_EQ(twice.outcome().tce[0].toInt(), 3);
}

}  // namespace
}  // namespace pickertest

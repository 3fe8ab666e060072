// The pickers from the host's menu, through the headless driver on the demo data: the
// argument window (or the reference-list picker's fixed conditions), the picker under
// request 4, and the box that shows what it handed back.
#include "refbooks/BookFixture.h"

#include "exports/Exports.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Threads.h"

#include <atomic>

namespace pickertest {
namespace {

using booktest::BookTest;

// run() starts a picker from the menu on its own thread, the test drives the windows, and shown()
// takes the result box and waits for the end. Read outcome_ only after shown().
class PickerMenus : public BookTest {
protected:
    void run(const char* name)
    {
        const exports::Export* e = exports::find(name);
        ASSERT_TRUE(e) << name;
        ASSERT_TRUE(e->menu) << name;
        thread_ = rt::start([this, e] {
            outcome_ = exports::runFromMenu(*e);
            rt::Session::release();
            // Set last: once shown() sees it, outcome_ has been written and the session released.
            done_ = true;
        });
    }
    // The box's text, answered; then the menu's end.
    std::string shown()
    {
        // The box has to be answered before the wait, because the menu's thread does not finish
        // while it is open.
        const std::string text = ui_->answerMessage(rt::Ok).text;
        EXPECT_TRUE(ui_->waitUntil([this] { return done_.load(); }));
        return text;
    }
    exports::Outcome outcome_;
    // Atomic because the menu's thread sets it while the test's thread polls it.
    std::atomic<bool> done_{false};
    int thread_ = 0;
};

TEST_F(PickerMenus, EveryPickerIsInTheMenu)
{
    for (const char* name : {"GET_SPR_LIST", "SEL_SPRAV", "SEL_SOTR", "SEL_UCH", "VM", "TCE"}) {
        const exports::Export* e = exports::find(name);
        // Stops at an unknown name before the pointer is used.
        ASSERT_TRUE(e) << name;
        EXPECT_TRUE(e->menu) << name;
    }
    EXPECT_EQ(exports::find("SEL_SOTR")->params.size(), 4u);
    EXPECT_EQ(exports::find("SEL_SOTR")->result, exports::Type::Long);
    EXPECT_EQ(exports::find("SEL_SPRAV")->result, exports::Type::String);
}

TEST_F(PickerMenus, TheReferenceListOffersFixedConditionsAndShowsTheRowPicked)
{
    run("GET_SPR_LIST");
    auto ask = ui_->window("GET_SPR_LIST").settle();
    // This picker asks for one of five fixed conditions instead of free arguments.
    EXPECT_EQ(ask.rowCount("?COND"), 5);
    ask.choose("?COND", 1);
    ask.press("?OK");
    auto w = ui_->window("Выбор из справочника").settle();
    w.doubleClick("?List", 2);
    const std::string text = shown();
    EXPECT_NE(text.find("GLOBALRESPONSE 1"), std::string::npos) << text;
    EXPECT_NE(text.find("ID_SPR 5, S_NAME \"компл\", L_NAME \"комплект\""), std::string::npos) << text;
    EXPECT_EQ(outcome_.response, 1);
}

TEST_F(PickerMenus, TheAircraftPickerShowsTheGlobalsItLeft)
{
    run("VM");
    auto ask = ui_->window("VM").settle();
    // The value typed here comes back in the result as IDKTS 60.
    ask.type("?ARG1", "60");
    ask.press("?OK");
    auto w = ui_->window("Перечень машин").settle();
    w.press("?Select");
    const std::string text = shown();
    EXPECT_NE(text.find("SN_MD \"64051\", ID_MODUL 600, IDKTS 60"), std::string::npos) << text;
    EXPECT_NE(text.find("NMGR \"Окончательная сборка Ту-204СМ\""), std::string::npos) << text;
}

TEST_F(PickerMenus, TheEmployeePickerShowsItsResult)
{
    run("SEL_SOTR");
    auto ask = ui_->window("SEL_SOTR").settle();
    ask.type("?ARG1", "0");
    ask.type("?ARG2", "0");
    ask.type("?ARG3", "0");
    // The text completes the window's title, which is why it starts with a blank: the title
    // becomes " Список сотрудников".
    ask.type("?ARG4", " сотрудников");
    ask.press("?OK");
    auto w = ui_->window(" Список сотрудников").settle();
    w.doubleClick("?List", 4);
    const std::string text = shown();
    EXPECT_NE(text.find("SEL_SOTR returned 3; GLOBALRESPONSE 1"), std::string::npos) << text;
}

// Units by short name: кг 2, компл 5, л 4, м 3, ...; the demo has "кг" matched to row 2.
TEST_F(PickerMenus, TheOutsideCodeMatchShowsTheNamePicked)
{
    run("SEL_SPRAV");
    auto ask = ui_->window("SEL_SPRAV").settle();
    ask.type("?ARG1", "2");
    ask.type("?ARG2", "кг");
    ask.press("?OK");
    auto w = ui_->window("Спр.ед.измерения").settle();
    // Row 4 in short-name order is м with id 3, while кг was matched to 2 until now.
    w.click("?List", 4);
    w.press("?OK");
    EXPECT_EQ(shown(), "SEL_SPRAV returned м; GLOBALRESPONSE 1");
    EXPECT_EQ(outcome_.response, 1);
    // LIST joins all matching rows, so a plain "3" shows that the old match was replaced; a second
    // row beside it would give two ids.
    EXPECT_EQ(scalar("SELECT LIST(ID_SPR) FROM COORD WHERE VAL_CR = 'кг'"), "3");
}

TEST_F(PickerMenus, TheSubdivisionPickerShowsTheIdPickedOrNone)
{
    const struct {
        bool pick;
        const char* text;
    } cases[] = {
        {true, "SEL_UCH returned 513; GLOBALRESPONSE 1"},  // the second section of 501
        {false, "SEL_UCH returned 0; GLOBALRESPONSE 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Both cases share one fixture object. Without this reset shown() would see the first
        // run's flag and return before the second had ended.
        done_ = false;
        run("SEL_UCH");
        auto ask = ui_->window("SEL_UCH").settle();
        ask.type("?ARG1", "2");
        ask.type("?ARG2", "501");
        ask.press("?OK");
        auto w = ui_->window("Перечень подразделений").settle();
        EXPECT_EQ(w.column("?List", 2), (std::vector<std::string>{"1", "2"}));
        if (c.pick) w.doubleClick("?List", 2);
        else w.press("?Close");
        EXPECT_EQ(shown(), c.text);
    }
}

TEST_F(PickerMenus, TheItemMasterShowsTheBuffer)
{
    run("TCE");
    auto ask = ui_->window("TCE").settle();
    ask.type("?ARG1", "Гайка");
    ask.press("?OK");
    // The picker's title is not spelled out here, so wait until the argument window has gone and
    // exactly one other window stands.
    ASSERT_TRUE(ui_->waitUntil([&] { return ui_->titles().size() == 1 && ui_->titles()[0] != "TCE"; }));
    auto w = ui_->window(ui_->titles()[0]).settle();
    w.press("?Select");
    const std::string text = shown();
    EXPECT_NE(text.find("ID_TCE 3, ITEM_ID \"100002\""), std::string::npos) << text;
}

}  // namespace
}  // namespace pickertest

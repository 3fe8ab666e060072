// The parameter value form played through the headless driver on the demo database, with
// the buffer prepared as the catalogue prepares it: the parameter picked in the parameters
// book, the numeric test for a parameter with a unit, the required parameter, the duplicate
// pair, an untouched change and another station's change.
#include "refbooks/BookFixture.h"

#include "common/Station.h"
#include "refbooks/CatalogueStandIns.h"
#include "refbooks/U_PAROB.h"
#include "runtime/db/Table.h"
#include "shared/records/PARAMOSN.h"

#include <atomic>

namespace booktest {
namespace {

// Plays the value form U_PAROB as a user would and compares the screen with table PARAMOSN. A test
// hands BookRun the form, a request number (1 insert, 2 change, 3 delete) and a callback that
// fills the shared PARAMOSN record through prepare. The test body then types, presses and answers
// messages through ui_, and calls wait before it reads the outcome: response 1 for a completed
// form, 2 for a cancelled one. Books and messages have to be answered in the order they appear,
// since they stand in front of the form.
constexpr const char* kBook = "Справочник параметров";

// Rows of the book in designation order.
enum BookRow { Diameter = 1, Length = 2, Roughness = 3, Material = 4 };

// The record is cleared first, so nothing of an earlier run stays in it. Parameter 0 and a null
// value leave their fields empty: an insert gives the position alone, while change and delete also
// give the key and value of the stored row.
void prepare(std::int32_t position, std::int32_t parameter = 0, const char* value = nullptr)
{
    rt::Record& r = rt::Table::of(db::PARAMOSN).rec();
    r.clear();
    r.set("PRO:ID_OB", position);
    if (parameter) r.set("PRO:ID_PAROB", parameter);
    if (value) r.set("PRO:PRVAL", value);
}

class Values : public BookTest {
protected:
    // Picks a row of the parameters book opened for selection.
    void pick(int row)
    {
        auto book = ui_->window(kBook).settle();
        book.click("?List", row);
        book.press("?Select");
        // The form can be used again only when the book is gone. A failed ASSERT leaves just this
        // helper; the calling test goes on.
        ASSERT_TRUE(ui_->waitNoWindow(kBook));
    }
    void cancelBook()
    {
        ui_->window(kBook).settle().press("?Close");
        ASSERT_TRUE(ui_->waitNoWindow(kBook));
    }
    std::string value(int position, int parameter)
    {
        return scalar("SELECT COALESCE(PRVAL, '<null>') FROM PARAMOSN WHERE ID_OB = ? AND "
                      "ID_PAROB = ?",
                      {rt::Value(static_cast<std::int64_t>(position)),
                       rt::Value(static_cast<std::int64_t>(parameter))});
    }
};

TEST_F(Values, NumberSyntax)
{
    struct Case {
        const char* text;
        bool number;
    };
    // Point and comma both serve as the decimal sign, but only one of them and once. Spaces are
    // allowed around the number, not after the sign, and at least one digit is needed, so "+" and
    // the empty text fail while ".5" passes.
    for (const Case& c : {Case{"abc", false}, Case{"12", true}, Case{"-1,5", true},
                          Case{" 3.0 ", true}, Case{"", false}, Case{"  ", false},
                          Case{"1.2.3", false}, Case{"1,2.3", false}, Case{"+", false},
                          Case{"- 1", false}, Case{"1e3", false}, Case{".5", true}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(paramval::isNumber(c.text), c.number);
    }
}

TEST_F(Values, InsertOpensTheBookAndNeedsAParameter)
{
    BookRun run(U_PAROB, 1, [] { prepare(2); });
    cancelBook();  // the book at once; cancelled, the form stays without a parameter
    auto form = ui_->window("Новая запись").settle();
    EXPECT_EQ(form.value("?Name"), "");
    form.type("?PRO:PRVAL", "5");
    form.press("?OK");
    cancelBook();  // OK without a parameter opens the book again
    form.settle();
    EXPECT_TRUE(form.isOpen());
    EXPECT_EQ(form.focus(), "?PRO:ID_PAROB");
    // The refused OK must not cost the user the value typed before it.
    EXPECT_EQ(form.value("?PRO:PRVAL"), "5");
    form.press("?Lookup");
    pick(Length);
    form.settle();
    EXPECT_EQ(form.value("?Name"), "Длина");
    EXPECT_EQ(form.value("?UnitText"), "м");
    form.press("?OK");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 1);
    // The third argument of the query is the id behind the picked row: Diameter is 81, Length 82,
    // Material 83.
    EXPECT_EQ(value(2, 82), "5");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM PARAMOSN WHERE ID_OB = 2"), "1");
}

TEST_F(Values, ValuesOfAParameterWithAUnitMustBeNumbers)
{
    struct Case {
        const char* text;
        bool number;
    };
    // Diameter has a unit and Material has none, so the same five texts give two refusals ("abc"
    // and the empty text, both for Diameter) and eight stored rows.
    for (int row : {Diameter, Material}) {
        for (const Case& c : {Case{"abc", false}, Case{"12", true}, Case{"-1,5", true},
                              Case{" 3.0 ", true}, Case{"", false}}) {
            SCOPED_TRACE(std::to_string(row) + " '" + c.text + "'");
            // An accepted case leaves its row behind. Without this delete the next insert of the
            // same pair would hit the key, and the counts of 0 and 1 below would be wrong.
            exec("DELETE FROM PARAMOSN WHERE ID_OB = 2");
            BookRun run(U_PAROB, 1, [] { prepare(2); });
            pick(row);
            auto form = ui_->window("Новая запись").settle();
            const bool refused = row == Diameter && !c.number;
            form.type("?PRO:PRVAL", c.text);
            // Leaving the field tests the value, and OK tests it again.
            if (refused) {
                EXPECT_EQ(ui_->answerMessage(rt::Ok).text, "Значение содержит строковые символы");
            }
            form.press("?OK");
            if (refused) {
                EXPECT_EQ(ui_->answerMessage(rt::Ok).text, "Значение содержит строковые символы");
                form.settle();
                EXPECT_EQ(form.focus(), "?PRO:PRVAL");
                EXPECT_EQ(form.value("?PRO:PRVAL"), c.text);
                // A refused value keeps the form open, so only Cancel ends the run, with response
                // 2 and no row written.
                form.press("?Cancel");
                ASSERT_TRUE(run.wait());
                EXPECT_EQ(run.outcome().response, 2);
                EXPECT_EQ(scalar("SELECT COUNT(*) FROM PARAMOSN WHERE ID_OB = 2"), "0");
            } else {
                ASSERT_TRUE(run.wait());
                EXPECT_EQ(run.outcome().response, 1);
                EXPECT_EQ(scalar("SELECT COUNT(*) FROM PARAMOSN WHERE ID_OB = 2"), "1");
            }
        }
    }
}

TEST_F(Values, SwitchingToAParameterWithoutAUnitLiftsTheTest)
{
    BookRun run(U_PAROB, 1, [] { prepare(2); });
    pick(Diameter);
    auto form = ui_->window("Новая запись").settle();
    form.type("?PRO:PRVAL", "Р6М5");
    EXPECT_EQ(ui_->answerMessage(rt::Ok).text, "Значение содержит строковые символы");
    form.settle();
    // The refused text is still in the field here. It is not typed again after the switch, so the
    // stored value at the end shows that it survived the change of parameter.
    form.press("?Lookup");
    pick(Material);
    form.settle();
    EXPECT_EQ(form.value("?UnitText"), "");
    form.press("?OK");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(value(2, 83), "Р6М5");
}

TEST_F(Values, TypedIdIsShownOrOpensTheBook)
{
    BookRun run(U_PAROB, 1, [] { prepare(2); });
    cancelBook();
    auto form = ui_->window("Новая запись").settle();
    // A known id is resolved on leaving the field, without the book.
    form.type("?PRO:ID_PAROB", "82");
    EXPECT_EQ(form.value("?Name"), "Длина");
    // An id of no parameter (a unit's row included) opens the book; a cancel stays there.
    for (const char* id : {"999", "3"}) {
        SCOPED_TRACE(id);
        form.type("?PRO:ID_PAROB", id);
        cancelBook();
        form.settle();
        EXPECT_EQ(form.focus(), "?PRO:ID_PAROB");
        // The name of the parameter shown before, "Длина" on the first pass, must not stay beside
        // an id it does not belong to.
        EXPECT_EQ(form.value("?Name"), "");
    }
    // The same unknown id again, this time answered with a choice: the picked 83 replaces the
    // typed 999.
    form.type("?PRO:ID_PAROB", "999");
    pick(Material);
    form.settle();
    EXPECT_EQ(form.value("?PRO:ID_PAROB"), "83");
    EXPECT_EQ(form.value("?Name"), "Материал режущей части");
    form.press("?Cancel");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 2);
}

TEST_F(Values, DuplicatePairNamesTheKeyAndKeepsTheValue)
{
    BookRun run(U_PAROB, 1, [] { prepare(1); });
    pick(Diameter);  // position 1 has a diameter already
    auto form = ui_->window("Новая запись").settle();
    form.type("?PRO:PRVAL", "8");
    form.press("?OK");
    rt::MessageSpec m = ui_->answerMessage(rt::Ok);
    // Only the key's name is looked for, so the rest of the message may change freely.
    EXPECT_NE(m.text.find("PRO:PK_PARAMOSN"), std::string::npos) << m.text;
    form.settle();
    EXPECT_TRUE(form.isOpen());
    EXPECT_EQ(form.value("?PRO:PRVAL"), "8");
    form.press("?Cancel");
    ASSERT_TRUE(run.wait());
    // The stored 6.5 shows that the refused insert did not turn into an update of the existing
    // row.
    EXPECT_EQ(value(1, 81), "6.5");
}

TEST_F(Values, UntouchedChangeAnswersOneAndAnotherStationsChangeIsShown)
{
    {
        // The buffer has to hold the stored value exactly; the form can then tell that nothing was
        // changed and skip the question.
        BookRun run(U_PAROB, 2, [] { prepare(1, 81, "6.5"); });
        auto form = ui_->window("Изменение записи").settle();
        EXPECT_EQ(form.value("?Name"), "Диаметр");
        EXPECT_EQ(form.value("?PRO:PRVAL"), "6.5");
        form.press("?OK");
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.outcome().response, 1);
        // Checked after the run has ended, so the messages of the whole run are covered.
        for (const auto& msg : ui_->messagesShown()) EXPECT_NE(msg.text, "Изменить эти данные ?");
    }
    {
        BookRun run(U_PAROB, 2, [] { prepare(1, 81, "6.5"); });
        auto form = ui_->window("Изменение записи").settle();
        testsupport::Station other;
        // Has to come after the form has opened and before OK: the form still knows 6.5 while the
        // table already holds 7.
        ASSERT_TRUE(other.change("UPDATE PARAMOSN SET PRVAL = '7' WHERE ID_OB = 1 AND ID_PAROB = 81"));
        form.type("?PRO:PRVAL", "9");
        form.press("?OK");
        // The question comes first, because 9 differs from the 6.5 the form opened with. The
        // conflict is found only when the write is tried.
        EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Изменить эти данные ?");
        EXPECT_EQ(ui_->answerMessage(rt::Ok).caption, "Record Was Not Updated");
        form.settle();
        ASSERT_TRUE(form.isOpen());
        // The form now shows the other station's 7 and the typed 9 is dropped; a further OK would
        // start from the fresh value.
        EXPECT_EQ(form.value("?PRO:PRVAL"), "7");
        form.press("?Cancel");
        ASSERT_TRUE(run.wait());
    }
    EXPECT_EQ(value(1, 81), "7");
}

TEST_F(Values, DeleteAsksNothingMoreAndAParameterInUseIsKept)
{
    {
        BookRun run(U_PAROB, 3, [] { prepare(1, 82, "101"); });
        auto form = ui_->window("Удаление записи").settle();
        EXPECT_FALSE(form.enabled("?PRO:PRVAL"));
        form.press("?OK");
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.outcome().response, 1);
    }
    // This delete also prepares the last check below: parameter 82 can be removed only when no
    // position has a value for it.
    EXPECT_EQ(value(1, 82), "<none>");
    // The database refuses the delete of a parameter that still has values.
    testsupport::Station other;
    // Parameter 81 still has its value at position 1, so it stays; 82 has just lost its value and
    // goes.
    EXPECT_FALSE(other.change("DELETE FROM SPRAV WHERE ID_SPR = 81"));
    EXPECT_TRUE(other.change("DELETE FROM SPRAV WHERE ID_SPR = 82"));
}

}  // namespace
}  // namespace booktest

namespace booktest {
namespace {

std::atomic<int> standInAnswer{0};
// The arguments are the request (2, change), the position and the parameter.
void changeThroughTheStandIn() { standInAnswer = standin::valueForm(2, 1, 83); }

TEST_F(Values, HostStandInReadsTheStoredValueAndAnswers)
{
    BookRun run(changeThroughTheStandIn, 0);
    auto form = ui_->window("Изменение записи").settle();
    EXPECT_EQ(form.value("?PRO:PRVAL"), "Р6М5");
    EXPECT_EQ(form.value("?Name"), "Материал режущей части");
    form.type("?PRO:PRVAL", "ВК8");
    form.press("?OK");
    // Parameter 83 has no unit, so "ВК8" raises no numeric message and the change question is the
    // first to answer.
    ui_->answerMessage(rt::Yes);
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(standInAnswer, 1);
    EXPECT_EQ(value(1, 83), "ВК8");
}

}  // namespace
}  // namespace booktest

// The signing position form, opened from the book on the demo document types: the place at
// the end of the order, the single approver, the duplicate name within a type, the quote
// refusal before any query, the printed line number, the slots renamed with the position,
// the ditto key, and a check query that fails.
#include "refbooks/PodpisiFixture.h"

#include "common/Station.h"
#include "runtime/db/Session.h"

namespace booktest {
namespace {

constexpr std::intptr_t kIoError = 335544344;  // isc_io_error: a disk error
constexpr const char* kName = "?SPR:S_NAME";
constexpr const char* kNumber = "?SPR:L_NAME";
constexpr const char* kProperty = "?SPR:KOD_SPR";

// The tests share the demo positions set up by the base fixture. The list, the form and the
// message boxes are played from the test, while the outcome is read back from SPRAV and VIZA by
// query, so what the form shows and what it stored are checked separately.
class PositionForm : public Positions {
protected:
    // The insert form on the book `w`.
    rt::headless::Win insert(rt::headless::Win& w)
    {
        w.key("?List", rt::keys::Insert);
        return ui_->window("Новая запись").settle();
    }
    // Rows count from 1, which lets RuleCase keep 0 for a new position. The click has to come
    // first, because the key opens whichever row is selected.
    rt::headless::Win change(rt::headless::Win& w, int row)
    {
        w.click("?List", row);
        w.key("?List", rt::keys::CtrlEnter);
        return ui_->window("Изменение записи").settle();
    }
    // Chooses the property by its value (the radios stand 0, 3, 1, 2).
    void property(rt::headless::Win& f, int value) { f.press("?Property:" + std::to_string(value)); }
    // Answers all slots of a position as one string in ID_ROW order, each as name/ID_SOTR with 0
    // for a null, such as "Разработал/0,Разработал/2". The inner query does the sorting, so LIST
    // receives the rows in a fixed order and the text can be compared whole.
    std::string slots(int position)
    {
        return scalar("SELECT LIST(NM_VIZ || '/' || COALESCE(ID_SOTR, 0), ',') FROM"
                      " (SELECT NM_VIZ, ID_SOTR FROM VIZA WHERE ID_VIZ = ? ORDER BY ID_ROW)",
                      {position});
    }
};

TEST_F(PositionForm, ANewPositionGoesLastAlsoAfterGaps)
{
    BookRun run(sketchCard, 0);
    auto w = open();
    auto f = insert(w);
    f.type(kName, "Первый");
    f.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    // Opens a gap between the number of rows and the highest order number. With one row standing
    // at 7, counting rows would give the next position 2, while taking the highest number plus one
    // gives the 8 expected below.
    exec("UPDATE SPRAV SET KLASS_SPR = 7 WHERE PRIZ_SPR = 16 AND ID_SPAR = ?", {kSketchCard});
    auto g = insert(w);
    g.type(kName, "Второй");
    property(g, 1);
    g.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    // Each entry reads name:order:property. The first position shows property 0 here although the
    // column holds null, which the next query tells apart by turning null into -1.
    EXPECT_EQ(order(kSketchCard), (std::vector<std::string>{"Первый:7:0", "Второй:8:1"}));
    EXPECT_EQ(scalar("SELECT USER_ID || ' ' || IIF(DATZ = CURRENT_DATE, 'today', 'other') || ' ' || COALESCE(KOD_SPR, -1)"
                     " FROM SPRAV WHERE S_NAME = 'Первый' AND ID_SPAR = ?",
                     {kSketchCard}),
              "1 today -1")
        << "stamped, property 0 stored as null";
    EXPECT_EQ(names(w), (std::vector<std::string>{"Первый", "Второй"}));
    EXPECT_EQ(w.selected("?List"), 2) << "the list stands on the saved row";
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

struct RuleCase {
    const char* what;
    int type;
    int changeRow;  // 0: a new position
    std::string name;
    int property;
    std::string number;
    // Besides the empty text for a saved case, "<number>" marks a refusal without any message: the
    // form stays open and puts the focus on the line number field.
    std::string message;  // "" when saved
};

// The cases run in order on the same data, and what one saves is there for the next. The approver
// renamed in the second case still holds property 3 when the third case tries to make another
// position the approver. Inserting or moving a case can therefore change the result of those after
// it.
TEST_F(PositionForm, TheRulesOfTheSigningOrder)
{
    const std::vector<RuleCase> cases = {
        {"a second approver", kRouteCard, 0, "Главный инженер", 3, "", "Статус \"Утверждение\" уже установлен."},
        {"the approver itself changed", kRouteCard, 4, "Утвердил начальник", 3, "", ""},
        {"another position made approver", kRouteCard, 2, "Проверил", 3, "", "Статус \"Утверждение\" уже установлен."},
        {"a name of another type", kNotice, 0, "Нормоконтроль", 1, "", ""},
        {"a name of the same type", kRouteCard, 0, "Нормоконтроль", 1, "", "Дублирование записи !"},
        {"a name taken on change", kRouteCard, 2, "Разработал", 1, "", "Дублирование записи !"},
        {"a printed line given", kNotice, 0, "Технолог", 2, "3", ""},
        {"a printed line empty", kNotice, 0, "Технолог цеха", 2, "", "<number>"},
        {"a printed line 0", kNotice, 0, "Технолог бюро", 2, "0", "<number>"},
        // A change is asked about before the line is required.
        {"a printed line empty on change", kRouteCard, 2, "Проверил", 2, "", "<number>"},
        {"a printed line 0 on change", kRouteCard, 3, "Нормоконтроль", 2, "0", "<number>"},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        BookRun run(c.type == kRouteCard ? routeCard : notice, 0);
        auto w = open();
        // Taken anew for each case, since earlier cases may have saved rows. A refused save must
        // leave exactly this order, and a successful one must differ from it.
        const std::vector<std::string> before = order(c.type);
        auto f = c.changeRow ? change(w, c.changeRow) : insert(w);
        f.type(kName, c.name);
        property(f, c.property);
        // Only property 2 has a line number, so the field is shown for that value alone and typed
        // into only then.
        EXPECT_EQ(f.hidden(kNumber), c.property != 2);
        if (c.property == 2) f.type(kNumber, c.number);
        f.press("?OK");
        // The approver and duplicate checks refuse before the question is asked, so those changes
        // show their own message first. A change that passes them is asked about, and only after
        // Yes does a missing or zero line number stop it. New positions are saved without the
        // question.
        if (c.changeRow && (c.message.empty() || c.message == "<number>")) {
            EXPECT_EQ(ui_->message().text, "Изменить эти данные ?");
            ui_->answer(rt::Yes);
        }
        if (c.message.empty()) {
            ASSERT_TRUE(ui_->waitNoWindow(f.title()));
            EXPECT_NE(order(c.type), before);
        } else {
            // No message may be left waiting here. The moved focus is the only sign of the
            // refusal, apart from the form staying open.
            if (c.message == "<number>") {
                EXPECT_FALSE(ui_->messagePending());
                EXPECT_EQ(f.focus(), kNumber);
            } else {
                EXPECT_EQ(ui_->message().text, c.message);
                ui_->answer(rt::Ok);
            }
            EXPECT_TRUE(f.isOpen()) << "the typed values stay";
            EXPECT_EQ(f.value(kName), c.name);
            EXPECT_EQ(order(c.type), before);
            f.press("?Cancel");
            ASSERT_TRUE(ui_->waitNoWindow(f.title()));
        }
        w.press("?Close");
        ASSERT_TRUE(run.wait());
    }
    // The printed line lives in L_NAME as text. Reading it after the loop shows that the "a
    // printed line given" case stored the typed 3, which the comparison of orders alone does not
    // prove.
    EXPECT_EQ(scalar("SELECT L_NAME FROM SPRAV WHERE PRIZ_SPR = 16 AND S_NAME = 'Технолог'"), "3");
}

TEST_F(PositionForm, AQuoteIsRefusedBeforeAnyQuery)
{
    for (const char* name : {"Нач'альник", "Нач\"альник"}) {
        SCOPED_TRACE(name);
        BookRun run(routeCard, 0);
        auto w = open();
        auto f = insert(w);
        f.type(kName, name);
        // Any statement of the form's thread from here on would fail and be told.
        rt::Session::failStatement(f.model()->thread(), 1, kIoError);
        f.press("?OK");
        const rt::MessageSpec m = ui_->message();
        EXPECT_EQ(m.text, "Одинарные и двойные кавычки в обозначении не допустимы.");
        EXPECT_EQ(m.caption, "Внимание !");
        ui_->answer(rt::Ok);
        EXPECT_FALSE(ui_->messagePending());
        EXPECT_EQ(f.focus(), kName);
        // The armed failure was not used up, because the refusal ran no statement. It has to be
        // cleared before the form closes, or the next statement on that thread would fail instead.
        rt::Session::failStatement(f.model()->thread(), 0, 0);
        f.press("?Cancel");
        ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
        w.press("?Close");
        ASSERT_TRUE(run.wait());
    }
}

// The failure is armed after the name is typed, so it hits the first statement that OK causes. An
// error in the check must not be taken as "no duplicate found": the query is shown, the form keeps
// its values and no row is written. The failure strikes once, so the second OK goes through.
TEST_F(PositionForm, AFailingCheckQueryStopsTheSave)
{
    BookRun run(routeCard, 0);
    auto w = open();
    auto f = insert(w);
    f.type(kName, "Главный технолог");
    rt::Session::failStatement(f.model()->thread(), 1, kIoError);  // the duplicate check
    f.press("?OK");
    const rt::MessageSpec m = ui_->message();
    EXPECT_NE(m.text.find("SELECT ID_SPR FROM SPRAV"), std::string::npos) << m.text;
    ui_->answer(rt::Ok);
    EXPECT_TRUE(f.isOpen());
    EXPECT_EQ(f.value(kName), "Главный технолог");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE S_NAME = 'Главный технолог'"), "0");
    f.press("?OK");  // the query works again: saved
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    // One past the highest number on the route card, 4, so the stopped attempt used up no place in
    // the order.
    EXPECT_EQ(scalar("SELECT KLASS_SPR FROM SPRAV WHERE S_NAME = 'Главный технолог'"), "5");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

// Position 751 starts with two slots, one with no ID_SOTR and one signed by 2. A rename reaches
// the first only, so a signed document keeps the name it was signed under. The three changes show
// that neither an untouched OK nor a cancelled edit alters the slots.
TEST_F(PositionForm, RenamingRenamesOnlyUnsignedSlots)
{
    BookRun run(routeCard, 0);
    auto w = open();
    auto f = change(w, 1);
    EXPECT_FALSE(f.hidden(kNumber));
    EXPECT_EQ(f.value(kNumber), "1");
    f.press("?OK");  // nothing changed: no question, no update
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_FALSE(ui_->messagePending());
    EXPECT_EQ(slots(751), "Разработал/0,Разработал/2");

    auto g = change(w, 1);
    g.type(kName, "Разработал технолог");
    g.press("?OK");
    ui_->answerMessage(rt::Yes);
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_EQ(slots(751), "Разработал технолог/0,Разработал/2") << "the signed slot keeps its name";

    auto h = change(w, 1);  // cancelled: the slots stay
    h.type(kName, "Другое");
    h.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_EQ(slots(751), "Разработал технолог/0,Разработал/2");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(PositionForm, ARowChangedByAnotherStationIsShownAndItsSlotsWaitForTheWrite)
{
    BookRun run(routeCard, 0);
    auto w = open();
    auto f = change(w, 2);
    testsupport::Station other;
    // Must run after the form has read row 752, so that the form holds an outdated copy when OK is
    // pressed. Doing it earlier would simply load the new values and cause no conflict.
    ASSERT_TRUE(other.change("UPDATE SPRAV SET KOD_SPR = 2, L_NAME = '4' WHERE ID_SPR = 752"));
    f.type(kName, "Проверил мастер");
    f.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Изменить эти данные ?");
    EXPECT_EQ(ui_->message().caption, "Record Was Not Updated");
    ui_->answer(rt::Ok);
    ASSERT_TRUE(f.isOpen());
    // The refused write reloads the row, so the typed name gives way to the stored one while the
    // other station's property and line number appear.
    EXPECT_EQ(f.value(kName), "Проверил");
    EXPECT_EQ(f.selected(kProperty), 4) << "the other station's property, with its line";
    EXPECT_FALSE(f.hidden(kNumber));
    EXPECT_EQ(f.value(kNumber), "4");
    // The slots follow the row's own write. Had they been renamed before it, they would now carry
    // a name that the position does not have.
    EXPECT_EQ(slots(752), "Проверил/0");
    f.key(kName, rt::keys::CtrlQuote);  // the typed name back from the history copy
    f.press("?OK");
    ui_->answerMessage(rt::Yes);
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_EQ(slots(752), "Проверил мастер/0");
    EXPECT_EQ(scalar("SELECT S_NAME || ' ' || KOD_SPR || ' ' || L_NAME FROM SPRAV WHERE ID_SPR = 752"),
              "Проверил мастер 2 4");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(PositionForm, SwitchingAwayFromPrintedHidesAndClearsTheNumber)
{
    BookRun run(routeCard, 0);
    auto w = open();
    auto f = change(w, 1);
    // The selection counts radios by place, not by value. With the order 0, 3, 1, 2 the fourth
    // radio is property 2, and the first is property 0.
    EXPECT_EQ(f.selected(kProperty), 4);
    property(f, 1);
    EXPECT_TRUE(f.hidden(kNumber));
    EXPECT_TRUE(f.hidden("?Prompt:Number"));
    property(f, 2);
    EXPECT_FALSE(f.hidden(kNumber));
    // Gives the field a value that the switch to property 0 must drop. The null read from L_NAME
    // after the save shows that a hidden 5 is not stored.
    f.type(kNumber, "5");
    property(f, 0);
    f.press("?OK");
    ui_->answerMessage(rt::Yes);
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_EQ(scalar("SELECT COALESCE(L_NAME, 'null') || ' ' || COALESCE(KOD_SPR, -1) FROM SPRAV WHERE ID_SPR = 751"),
              "null -1");
    // The ditto key brings back the last saved property and name.
    auto g = insert(w);
    // This is a new form in the same run, so the values can only come from what the earlier form
    // saved.
    g.key(kName, rt::keys::CtrlQuote);
    EXPECT_EQ(g.value(kName), "Разработал");
    // Moves the choice away from property 0 first, so that the ditto key has something to change
    // and the check cannot pass by default.
    property(g, 3);
    g.focusControl("?Property:3");
    g.key(rt::keys::CtrlQuote);
    EXPECT_EQ(g.selected(kProperty), 1) << "property 0, as last saved";
    g.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

// Answering No still closes the form, but the row must remain, so the notice keeps both its
// positions. The disabled field goes on showing the name, which tells the user what is about to be
// deleted.
TEST_F(PositionForm, DeleteShowsTheRowDisabled)
{
    BookRun run(notice, 0);
    auto w = open();
    w.click("?List", 2);
    w.press("?Delete");
    auto f = ui_->window("Удаление записи").settle();
    EXPECT_FALSE(f.enabled(kName));
    EXPECT_EQ(f.value(kName), "Начальник бюро");
    f.press("?OK");
    ui_->answerMessage(rt::No);
    ASSERT_TRUE(ui_->waitNoWindow("Удаление записи"));
    EXPECT_EQ(order(kNotice).size(), 2u);
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

}  // namespace
}  // namespace booktest

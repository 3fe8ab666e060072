// The signing positions book on the demo database: the list in signing order with its
// icons, the delete refused while unsigned slots wait, the renumbering after a delete, the
// moves with their end cases and rights, the kind-19 mode, select mode and the popup.
#include "refbooks/PodpisiFixture.h"

#include "exports/Exports.h"

#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Toolbar.h"
#include "shared/records/SPRAV.h"

// Plays the signing positions book and compares the list on screen (names) with the rows stored in
// SPRAV (order, written as name:number:property). A run opens the book for one document type with
// request 0 for upkeep or 4 for selection; the globals glo::PRIZ and glo::IDSOTR choose the mode
// and the user and must be set before the run starts. Failure tests arm Session::failStatement
// with a count of statements on the book's own thread, so they depend on how many statements the
// book issues for a step. A change there means counting again.
constexpr std::intptr_t kIoError = 335544344;  // kIoError

namespace booktest {
namespace {

constexpr std::intptr_t kIoError = 335544344;  // isc_io_error: a disk error

TEST_F(Positions, ListsOneTypeInSigningOrderWithPropertyIcons)
{
    BookRun run(routeCard, 0);
    auto w = open();
    EXPECT_EQ(names(w), (std::vector<std::string>{"Разработал", "Проверил", "Нормоконтроль", "Утвердил"}));
    EXPECT_EQ(w.column("?List", 2), (std::vector<std::string>{"1", "", "", ""}));
    std::vector<int> icons;
    for (const rt::ListRow& r : w.control("?List").rows) icons.push_back(r.icon);
    // The icon is not the stored property number. The four rows have properties 2, 1, 0 and 3 and
    // show icons 2, 3, 0 and 1.
    EXPECT_EQ(icons, (std::vector<int>{2, 3, 0, 1})) << "printed, always, by need, approver";
    // Select belongs to request 4 only; this run uses request 0.
    EXPECT_FALSE(w.enabled("?Select"));
    w.press("?Close");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 1);
}

TEST_F(Positions, ATypeWithoutPositionsShowsAnEmptyListAndTakesAnInsert)
{
    BookRun run(sketchCard, 0);
    auto w = open();
    EXPECT_EQ(w.rowCount("?List"), 0);
    w.key("?List", rt::keys::Delete);
    w.key("?List", rt::keys::CtrlEnter);
    w.press("?Down");
    EXPECT_FALSE(ui_->messagePending()) << "change, delete and moves do nothing on an empty list";
    w.rightClick("?List", 0);
    // A "~" marks a disabled entry: without a row only the insert is left.
    EXPECT_EQ(ui_->popup(), "Добавить|~Изменить|~Удалить|-|~Выбор");
    ui_->choose(1);  // acts as the insert button
    auto form = ui_->window("Новая запись").settle();
    form.type("?SPR:S_NAME", "Согласовал");
    form.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    EXPECT_EQ(names(w), std::vector<std::string>{"Согласовал"});
    // The first position of a type gets number 1, and property 0 when none is chosen.
    EXPECT_EQ(order(kSketchCard), std::vector<std::string>{"Согласовал:1:0"});
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

// The field after holds the whole stored order expected for the type, which for a refused delete
// is the order before it.
struct DeleteCase {
    int type;
    int row;
    bool allowed;
    std::vector<std::string> after;
};

TEST_F(Positions, DeleteIsRefusedOnlyWhileUnsignedSlotsWait)
{
    // The cases share one database and run in this order. The refused first case leaves all four
    // route card rows for the second, where "Утвердил" moves from 4 to 3; the third uses another
    // type.
    const std::vector<DeleteCase> cases = {
        {kRouteCard, 1, false, {"Разработал:1:2", "Проверил:2:1", "Нормоконтроль:3:0", "Утвердил:4:3"}},
        {kRouteCard, 3, true, {"Разработал:1:2", "Проверил:2:1", "Утвердил:3:3"}},  // no slots
        {kNotice, 1, true, {"Начальник бюро:1:1"}},                                 // signed only
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " row " + std::to_string(c.row));
        // Any type other than kRouteCard opens the notice, so a case for a third type needs its
        // own branch here.
        BookRun run(c.type == kRouteCard ? routeCard : notice, 0);
        auto w = open();
        w.click("?List", c.row);
        w.press("?Delete");
        if (c.allowed) {
            auto form = ui_->window("Удаление записи").settle();
            form.press("?OK");
            // A delete is confirmed twice: OK in the form, then this question. The row goes only
            // after Yes.
            EXPECT_EQ(ui_->message().text, "Удалить эти данные ?");
            ui_->answer(rt::Yes);
            ASSERT_TRUE(ui_->waitNoWindow("Удаление записи"));
        } else {
            EXPECT_EQ(ui_->message().text,
                      "За данной должностью имеются неподписанные документы. Удаление невозможно.");
            ui_->answer(rt::Ok);
        }
        EXPECT_EQ(order(c.type), c.after);
        EXPECT_EQ(static_cast<int>(names(w).size()), static_cast<int>(c.after.size()));
        w.press("?Close");
        ASSERT_TRUE(run.wait());
    }
}

TEST_F(Positions, ASlotCheckThatCannotRunRefusesTheDelete)
{
    BookRun run(routeCard, 0);
    auto w = open();
    // With no slots on this row the delete would normally be allowed, so the refusal below can
    // only come from the failed check.
    w.click("?List", 3);  // no slots
    // Armed after the click and right before the delete, because the count starts here.
    rt::Session::failStatement(w.model()->thread(), 3, kIoError);  // after the row read again
    w.press("?Delete");
    const rt::MessageSpec m = ui_->message();
    // Naming VIZA proves that the failure hit the slot check. If the book gains or loses a
    // statement before it, this line shows that the count has shifted.
    EXPECT_NE(m.text.find("FROM VIZA"), std::string::npos) << m.text;
    ui_->answer(rt::Ok);
    EXPECT_FALSE(ui_->messagePending());
    EXPECT_EQ(ui_->titles().size(), 1u) << "no form";
    EXPECT_EQ(order(kRouteCard).size(), 4u);
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Positions, DeletingTheSecondOfFourLeavesOneTwoThreeWithTheirProperties)
{
    addPositions(4);
    BookRun run(sketchCard, 0);
    auto w = open();
    w.click("?List", 2);
    w.key("?List", rt::keys::Delete);
    ui_->window("Удаление записи").settle().press("?OK");
    ui_->answer(rt::Yes);
    ASSERT_TRUE(ui_->waitNoWindow("Удаление записи"));
    // P3 moves from 3 to 2 and P4 from 4 to 3, each keeping its own property; only the numbers are
    // rewritten.
    EXPECT_EQ(order(kSketchCard), (std::vector<std::string>{"P1:1:1", "P3:2:3", "P4:3:0"}));
    EXPECT_EQ(names(w), (std::vector<std::string>{"P1", "P3", "P4"}));
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Positions, AFailedRenumberingAfterADeleteLeavesTheOrderAsItWas)
{
    addPositions(4);
    // Numbers 10 to 40 make each update of the renumbering visible. With 1 to 4, P1 would be
    // rewritten from 1 to 1 and a missing rollback of that row would not show.
    exec("UPDATE SPRAV SET KLASS_SPR = KLASS_SPR * 10 WHERE ID_SPAR = ?", {kSketchCard});
    BookRun run(sketchCard, 0);
    auto w = open();
    w.click("?List", 2);
    w.key("?List", rt::keys::Delete);
    ui_->window("Удаление записи").settle().press("?OK");
    EXPECT_EQ(ui_->message().text, "Удалить эти данные ?");
    // From the answer on: the delete's six statements, four reads of the list, the order
    // read, then one update per row: the first renumbers P1, the second fails.
    rt::Session::failStatement(w.model()->thread(), 13, kIoError);
    ui_->answer(rt::Yes);
    ASSERT_TRUE(ui_->waitNoWindow("Удаление записи"));
    const rt::MessageSpec m = ui_->message();
    EXPECT_NE(m.text.find("UPDATE SPRAV SET KLASS_SPR"), std::string::npos) << m.text;
    ui_->answer(rt::Ok);
    rt::Session::failStatement(w.model()->thread(), 0, 0);
    // The delete stands; the renumbering is rolled back whole.
    EXPECT_EQ(order(kSketchCard), (std::vector<std::string>{"P1:10:1", "P3:30:3", "P4:40:0"}));
    EXPECT_EQ(names(w), (std::vector<std::string>{"P1", "P3", "P4"}));
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

// The selection is expected to follow the moved row: down from row 3 ends on row 4, and at either
// end it stays.
struct MoveCase {
    const char* what;
    const char* button;
    int row;
    std::vector<std::string> names;
    int selectedAfter;
};

TEST_F(Positions, MovesSwapNeighboursAndStopAtTheEnds)
{
    const std::vector<MoveCase> cases = {
        {"down from the third", "?Down", 3, {"P1", "P2", "P4", "P3", "P5"}, 4},
        {"up from the third", "?Up", 3, {"P1", "P3", "P2", "P4", "P5"}, 2},
        {"up from the first", "?Up", 1, {"P1", "P2", "P3", "P4", "P5"}, 1},
        {"down from the last", "?Down", 5, {"P1", "P2", "P3", "P4", "P5"}, 5},
    };
    addPositions(5);
    // A gap in the stored order: every move numbers the rows anew.
    exec("UPDATE SPRAV SET KLASS_SPR = KLASS_SPR * 10 WHERE ID_SPAR = ?", {kSketchCard});
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the start for each case, since the one before has left the rows swapped and
        // numbered 1 to 5. The number comes from the name: "P3" gives 30.
        exec("UPDATE SPRAV SET KLASS_SPR = CAST(SUBSTRING(S_NAME FROM 2) AS INTEGER) * 10"
             " WHERE ID_SPAR = ?",
             {kSketchCard});
        BookRun run(sketchCard, 0);
        auto w = open();
        w.click("?List", c.row);
        w.press(c.button);
        EXPECT_EQ(names(w), c.names);
        EXPECT_EQ(w.selected("?List"), c.selectedAfter);
        std::vector<std::string> stored;
        // The numbers are expected as 1 to 5 in the two end cases as well: a move that swaps
        // nothing still closes the gaps, 10 to 50 becoming 1 to 5.
        for (std::size_t i = 0; i < c.names.size(); ++i) stored.push_back(c.names[i] + ":" + std::to_string(i + 1));
        std::vector<std::string> got = order(kSketchCard);
        // Cuts off the property, which a move does not concern: "P4:3:0" becomes "P4:3".
        for (std::string& s : got) s = s.substr(0, s.rfind(':'));
        EXPECT_EQ(got, stored);
        w.press("?Close");
        ASSERT_TRUE(run.wait());
    }
}

TEST_F(Positions, AMoveNeedsTheWriteRight)
{
    glo::IDSOTR = 2;  // the technologist reads the signing positions only
    BookRun run(routeCard, 0);
    auto w = open();
    w.click("?List", 2);
    w.press("?Down");
    EXPECT_EQ(ui_->message().text, "Нет прав на изменение этих данных !");
    ui_->answer(rt::Ok);
    EXPECT_EQ(order(kRouteCard),
              (std::vector<std::string>{"Разработал:1:2", "Проверил:2:1", "Нормоконтроль:3:0", "Утвердил:4:3"}));
    // The key takes another way than the button, and the right must be asked there too.
    w.key("?List", rt::keys::Insert);
    EXPECT_EQ(ui_->message().text, "Нет прав на изменение этих данных !");
    ui_->answer(rt::Ok);
    EXPECT_FALSE(ui_->messagePending());
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Positions, AMoveFailedMidwayLeavesTheOrderAsItWas)
{
    addPositions(5);
    BookRun run(sketchCard, 0);
    auto w = open();
    w.click("?List", 1);
    const int thread = w.model()->thread();
    // The statements of a move: the row read again, the right, the order read, then one
    // update per row: the first two swap P1 and P2, a later one fails.
    rt::Session::failStatement(thread, 8, kIoError);
    w.press("?Down");
    const rt::MessageSpec m = ui_->message();
    EXPECT_NE(m.text.find("UPDATE SPRAV SET KLASS_SPR"), std::string::npos) << m.text;
    ui_->answer(rt::Ok);
    rt::Session::failStatement(thread, 0, 0);
    // Back to 1 to 5 with the first two unswapped: all updates of a move stand or fall together.
    EXPECT_EQ(order(kSketchCard),
              (std::vector<std::string>{"P1:1:1", "P2:2:2", "P3:3:3", "P4:4:0", "P5:5:1"}));
    EXPECT_EQ(names(w), (std::vector<std::string>{"P1", "P2", "P3", "P4", "P5"}));
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Positions, KindNineteenModeListsEveryKindNineteenRowUnderAreaFortyTwo)
{
    glo::PRIZ = 19;
    BookRun run(sketchCard, 0);
    auto w = open();
    // The sketch card passed to the run plays no part in this mode; by itself it has no positions.
    EXPECT_EQ(names(w), (std::vector<std::string>{"Мастер участка", "Контролёр ОТК", "Представитель заказчика"}));
    EXPECT_EQ(glo::PRIZ, 19) << "the mode is left as it was";
    EXPECT_FALSE(w.enabled("?Insert"));
    EXPECT_FALSE(w.enabled("?Change"));
    // Keys and the double click do not pass through the disabled buttons, so each has to be shown
    // to do nothing.
    w.key("?List", rt::keys::Insert);
    w.key("?List", rt::keys::CtrlEnter);
    w.doubleClick("?List", 1);
    EXPECT_FALSE(ui_->messagePending());
    EXPECT_EQ(ui_->titles().size(), 1u) << "no form for insert or change";
    w.rightClick("?List", 1);
    EXPECT_EQ(ui_->popup(), "~Добавить|~Изменить|Удалить|-|~Выбор");
    ui_->dismissPopup();
    // Delete and the moves work; no slot check in this mode.
    w.click("?List", 3);
    w.press("?Up");
    EXPECT_EQ(names(w), (std::vector<std::string>{"Мастер участка", "Представитель заказчика", "Контролёр ОТК"}));
    w.rightClick("?List", 2);
    EXPECT_EQ(ui_->popup(), "~Добавить|~Изменить|Удалить|-|~Выбор");
    // Entry 3 is the delete. It is applied to row 2, where the move has just put "Представитель
    // заказчика".
    ui_->choose(3);
    ui_->window("Удаление записи").settle().press("?OK");
    ui_->answer(rt::Yes);
    ASSERT_TRUE(ui_->waitNoWindow("Удаление записи"));
    EXPECT_EQ(names(w), (std::vector<std::string>{"Мастер участка", "Контролёр ОТК"}));
    // The two rows left are numbered anew without a gap, as for a document type. The inner ORDER
    // BY fixes the order in which LIST joins them.
    EXPECT_EQ(scalar("SELECT LIST(KLASS_SPR, ',') FROM (SELECT KLASS_SPR FROM SPRAV WHERE PRIZ_SPR = 19 ORDER BY KLASS_SPR)"),
              "1,2");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Positions, KindNineteenModeAsksAreaFortyTwo)
{
    glo::PRIZ = 19;
    // Takes away the rights row that this mode depends on. The book then refuses before its window
    // opens and answers 2.
    exec("DELETE FROM SPRAV WHERE PRIZ_SPR = 23 AND ID_SPAR = 342 AND KOD_SPR = 21");
    glo::IDSOTR = 2;
    BookRun run(sketchCard, 0);
    EXPECT_EQ(ui_->message().text, "Нет прав на просмотр этих данных !");
    ui_->answer(rt::Ok);
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 2);
    // The same user with the same rights: only the mode differs, so the refusal above came from
    // the mode's own area.
    glo::PRIZ = 0;  // the signing positions themselves are readable
    BookRun again(sketchCard, 0);
    open().press("?Close");
    ASSERT_TRUE(again.wait());
}

TEST_F(Positions, SelectModeChoosesARowFromButtonPopupOrDoubleClick)
{
    // 0 is the button, 1 the popup, 2 the double click; all three must return the same row with
    // response 1.
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        BookRun run(routeCard, 4);
        auto w = open();
        EXPECT_TRUE(w.enabled("?Select"));
        w.click("?List", 2);
        if (how == 0) {
            w.press("?Select");
        } else if (how == 1) {
            w.rightClick("?List", 2);
            EXPECT_EQ(ui_->popup(), "Добавить|Изменить|Удалить|-|Выбор");
            // The separator is not counted, so "Выбор" is entry 4.
            ui_->choose(4);
        } else {
            w.doubleClick("?List", 2);
        }
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.outcome().response, 1);
        EXPECT_EQ(run.outcome().name(), "Проверил");
    }
    BookRun closed(routeCard, 4);
    open().press("?Close");
    ASSERT_TRUE(closed.wait());
    // Closing without a choice answers 2 in select mode, whereas the same button answers 1 under
    // request 0.
    EXPECT_EQ(closed.outcome().response, 2);
}

// The result of find is dereferenced at once, so PODPISI_S has to be a registered export.
void podpisiFromMenu() { exports::runFromMenu(*exports::find("PODPISI_S")); }

TEST_F(Positions, TheMenuProposesTheFirstDocumentTypeAndOpensTheTypeTyped)
{
    BookRun run(podpisiFromMenu, 0);
    auto ask = ui_->window("PODPISI_S").settle();
    EXPECT_EQ(ask.value("?ARG1"), "741");
    // A word instead of a number is refused with a message, and the prompt stays open with the
    // focus on the argument, so it can be corrected in place.
    ask.type("?ARG1", "семь");
    ask.press("?OK");
    ui_->answerMessage(rt::Ok);
    EXPECT_TRUE(ask.isOpen());
    EXPECT_EQ(ask.focus(), "?ARG1");
    ask.type("?ARG1", "742");
    ask.press("?OK");
    auto w = open();
    EXPECT_EQ(names(w), (std::vector<std::string>{"Разработал", "Начальник бюро"}));
    w.press("?Close");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 1);

    BookRun cancelled(podpisiFromMenu, 0);
    ui_->window("PODPISI_S").settle().press("?Cancel");
    ASSERT_TRUE(cancelled.wait());
    // A cancelled prompt must end the run without opening the book, so no window is left.
    EXPECT_EQ(ui_->titles().size(), 0u);
}

}  // namespace
}  // namespace booktest

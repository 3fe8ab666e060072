// The classifier tree and its entry form played through the headless driver on the demo
// database: the build (root, colours, contracted classes, ascending codes, a row three levels
// deep), expansion kept through rebuilds and mode switches, select mode, the navigation of
// the record toolbar, and the form's three sorts of row, numbering and duplicate codes.
#include "refbooks/BookFixture.h"

#include "common/DbHelpers.h"
#include "refbooks/KLASS_TP.h"
#include "refbooks/PRICHINA.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Toolbar.h"
#include "shared/Globals.h"

namespace booktest {
namespace {

const char* kTitle = "Классификатор ТП и операций";
const char* kTree = "?RELTREE";

// The demo tree as first built: text, level; the classes with operations contracted.
const std::vector<std::string> kDemo = {
    " Классификатор ТП",       "05 \"Сборочные работы\"", "0501 \"Сверловка\"",
    "0512 \"Клёпка\"",          "07 \"Малярные работы\"",  "0702 \"Грунтовка\"",
    "70201 \"Грунтовка кистью\"", "09 \"Контроль\""};

// Drives the tree through its window. Row numbers given to click, expand and cell start at 1,
// while rows() and texts() return vectors that start at 0: class 05 is row 2 to the driver and
// rows(w)[1] here.
class Classifier : public BookTest {
protected:
    rt::headless::Win open() { return ui_->window(kTitle).settle(); }
    // Returns a copy, so a result kept across a key, a press or a rebuild shows the old tree; call
    // it again after each.
    static std::vector<rt::ListRow> rows(const rt::headless::Win& w) { return w.control(kTree).rows; }
    // Rows under a contracted class are listed too, so the texts are the same whether classes are
    // open or closed.
    static std::vector<std::string> texts(const rt::headless::Win& w)
    {
        std::vector<std::string> t;
        for (const rt::ListRow& r : rows(w)) t.push_back(r.cells.at(0));
        return t;
    }
    static std::string current(const rt::headless::Win& w)
    {
        return w.cell(kTree, w.selected(kTree), 1);
    }
    std::string stored(std::int64_t id)
    {
        // Gives parent, code, name and KLASS_SPR joined by slashes, as in 3821/520/Клёпка/0. In
        // SQL one NULL operand makes the whole concatenation NULL, so the two columns that may be
        // unset become 0; a class, which has no parent, therefore begins with 0/.
        return scalar("SELECT COALESCE(ID_SPAR, 0) || '/' || KOD_SPR || '/' || TRIM(S_NAME) || '/' || "
                      "COALESCE(KLASS_SPR, 0) FROM SPRAV WHERE ID_SPR = ?",
                      {id});
    }
    // Presses a button that calls the form and returns the form.
    rt::headless::Win form(rt::headless::Win& w, const char* button, const char* title)
    {
        w.press(button);
        return ui_->window(title).settle();
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so keep the call as
    // the last step of a run.
    void exit(rt::headless::Win& w, BookRun& run)
    {
        w.press("?Exit");
        ASSERT_TRUE(run.wait());
    }
};

TEST_F(Classifier, BuildsTheWholeTreeUnderItsRootWithClassesContracted)
{
    BookRun run(KLASS_TP, 0);
    auto w = open();
    EXPECT_EQ(texts(w), kDemo);
    const auto r = rows(w);
    // One level for each row of kDemo, in the same order; a row added there needs its level here.
    // The 3 belongs to 70201, which hangs under 0702 and not directly under a class.
    const int levels[] = {0, 1, 2, 2, 1, 2, 3, 1};
    for (std::size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(r[i].cells[0]);
        EXPECT_EQ(r[i].level, levels[i]);
        // The colour goes by level: classes have one, everything deeper shares another, and the
        // root sets none.
        if (levels[i] == 1) {
            EXPECT_EQ(r[i].cellColours, std::vector<std::int32_t>{0x800000});
        }
        if (levels[i] > 1) {
            EXPECT_EQ(r[i].cellColours, std::vector<std::int32_t>{0x000080});
        }
    }
    EXPECT_TRUE(r[0].cellColours.empty()) << "the root has the control's colours";
    // Class 05 is contracted although its operations were found in the rows above: being listed
    // and being open are separate things.
    EXPECT_FALSE(r[1].expanded);
    EXPECT_TRUE(r[1].expandable);
    EXPECT_FALSE(r[7].expandable) << "a class without operations is a leaf";
    EXPECT_EQ(w.selected(kTree), 1);
    // The book was opened with 0; choosing a row belongs to the run opened with 4.
    EXPECT_FALSE(w.enabled("?Select"));
    const auto tb = rt::toolbar();
    // The navigation buttons have meanings of their own in the tree: Last goes to the next parent
    // and First to the parent, not to the ends of a list. The walk through the tree further down
    // relies on these meanings.
    EXPECT_EQ(tb.button(rt::vcr::Last).tip, "Go to next parent record");
    EXPECT_EQ(tb.button(rt::vcr::First).tip, "Go to parent record");
    EXPECT_EQ(tb.button(rt::vcr::PageDown).tip, "Go to next similar record");
    EXPECT_EQ(tb.button(rt::vcr::PageUp).tip, "Go to previous similar record");
    EXPECT_EQ(tb.button(rt::vcr::Next).tip, "Go to next record");
    EXPECT_EQ(tb.button(rt::vcr::Prior).tip, "Go to previous record");
    EXPECT_FALSE(tb.button(rt::vcr::Insert).enabled);
    // The help control asks for the keyword in the classifier's own help file.
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Help));
    ASSERT_FALSE(ui_->helpShown().empty());
    EXPECT_EQ(ui_->helpShown().back(), "KLASSOPER.HLP ~KLASS_TP");
    exit(w, run);
    EXPECT_EQ(run.outcome().response, 2);
}

TEST_F(Classifier, AnEmptyClassifierShowsTheRootAndInsertsAClass)
{
    // Rows with PRIZ_SPR = 1 are the classifier's; the root is no row of the table, so it is still
    // shown when they are gone.
    exec("DELETE FROM SPRAV WHERE PRIZ_SPR = 1");
    BookRun run(KLASS_TP, 0);
    auto w = open();
    EXPECT_EQ(texts(w), std::vector<std::string>{" Классификатор ТП"});
    // With the root selected, Insert makes a class. A class has a single code field, so the field
    // for an operation's own digits is hidden.
    auto f = form(w, "?Insert", "Новая запись");
    EXPECT_EQ(f.caption("?Prompt:Code"), "Код ТД:");
    EXPECT_TRUE(f.hidden("?KOD"));
    EXPECT_TRUE(f.hidden("?SPR:L_NAME"));
    f.type("?SPR:KOD_SPR", "3");
    f.type("?SPR:S_NAME", "Механообработка");
    f.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    w.settle();
    // The code typed as 3 is shown padded to two digits, which is how a class differs on screen
    // from the four digits of an operation.
    EXPECT_EQ(texts(w), (std::vector<std::string>{" Классификатор ТП", "03 \"Механообработка\""}));
    EXPECT_EQ(w.selected(kTree), 2) << "the new entry is selected";
    EXPECT_TRUE(ui_->messagesShown().empty());
    exit(w, run);
}

TEST_F(Classifier, ExpansionSurvivesTheFormAndTheModeSwitch)
{
    BookRun run(KLASS_TP, 0);
    auto w = open();
    // Only 05 is opened; 07 stays closed as the control, so that a rebuild opening everything
    // would be noticed too.
    w.expand(kTree, 2);
    w.click(kTree, 4);  // 0512
    auto f = form(w, "?Change", "Изменение записи");
    // Even a cancelled form gives the focus back to the tree, and that is what rebuilds it.
    f.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    w.settle();
    EXPECT_TRUE(rows(w)[1].expanded) << "rebuilt on focus, still open";
    EXPECT_FALSE(rows(w)[4].expanded);
    EXPECT_EQ(current(w), "0512 \"Клёпка\"");

    w.click(kTree, 2);
    // Ctrl+Left closes and Ctrl+Right opens the classes without changing the set of rows, hence
    // the comparison with the whole demo tree.
    w.key(kTree, rt::KeyStroke(rt::Key::Left, rt::Ctrl));
    EXPECT_FALSE(rows(w)[1].expanded);
    w.key(kTree, rt::KeyStroke(rt::Key::Right, rt::Ctrl));
    EXPECT_TRUE(rows(w)[1].expanded);
    EXPECT_EQ(texts(w), kDemo) << "no text changes, the operations the same";

    // The second mode lists the rework entries under the same root, with their short codes in
    // place of numbers.
    w.press("?TIPD:2");
    EXPECT_EQ(texts(w), (std::vector<std::string>{" Классификатор ТП", "ДР1 \"Доработка обшивки\"",
                                                  "ДР2 \"Замена крепежа\""}));
    w.click(kTree, 2);
    w.press("?Insert");  // a rework entry takes no children
    w.settle();
    // The tree is the only window, so the press opened no form.
    EXPECT_EQ(ui_->titles(), std::vector<std::string>{kTitle});
    w.press("?TIPD:1");
    // Going back brings the state from before the switch: 05 open, 07 closed.
    EXPECT_TRUE(rows(w)[1].expanded);
    EXPECT_FALSE(rows(w)[4].expanded);
    exit(w, run);
}

// The run opened with 4 lets a row be chosen, by button or double click, but only below class
// level. A successful choice closes the window itself, so this test waits for the run and does not
// call exit.
TEST_F(Classifier, SelectModeChoosesOnlyAnOperation)
{
    BookRun run(KLASS_TP, 4);
    auto w = open();
    w.click(kTree, 2);
    EXPECT_FALSE(w.enabled("?Select"));
    w.doubleClick(kTree, 2);
    EXPECT_TRUE(w.isOpen()) << "a class is not chosen";
    w.expand(kTree, 2);
    w.click(kTree, 3);
    EXPECT_TRUE(w.enabled("?Select"));
    w.doubleClick(kTree, 4);
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 1);
    // 3822 is the ID_SPR of 0512, the row double-clicked; response 1 marks a choice, where leaving
    // by Exit gives 2.
    EXPECT_EQ(run.outcome().id(), 3822);
}

TEST_F(Classifier, TheToolbarWalksTheTreeAndStopsAtItsEnds)
{
    BookRun run(KLASS_TP, 0);
    auto w = open();
    struct Step {
        int button;
        const char* lands;
    };
    // Each step starts where the one before it landed, so inserting or moving a step changes what
    // the later ones must expect. Next and Prior go row by row, Last jumps from 0501 past 0512 to
    // 07, and PageUp from 07 lands on 05 because both are classes.
    const Step steps[] = {
        {rt::vcr::Prior, " Классификатор ТП"},      // at the top: nowhere to go
        {rt::vcr::Next, "05 \"Сборочные работы\""},
        {rt::vcr::Next, "0501 \"Сверловка\""},      // the class opened on the way
        {rt::vcr::Last, "07 \"Малярные работы\""},  // the next parent
        {rt::vcr::First, "07 \"Малярные работы\""}, // level 1 has no parent to go to
        {rt::vcr::PageUp, "05 \"Сборочные работы\""},
        {rt::vcr::PageDown, "07 \"Малярные работы\""},
        {rt::vcr::PageDown, "09 \"Контроль\""},
        {rt::vcr::PageDown, "09 \"Контроль\""},     // at the end: stays
        {rt::vcr::Next, "09 \"Контроль\""},
        {rt::vcr::PageUp, "07 \"Малярные работы\""},
        {rt::vcr::Next, "0702 \"Грунтовка\""},
        {rt::vcr::Next, "70201 \"Грунтовка кистью\""},  // three levels deep
        {rt::vcr::First, "0702 \"Грунтовка\""},
        {rt::vcr::Prior, "07 \"Малярные работы\""},
    };
    for (const Step& s : steps) {
        // The press must be accepted even where there is nowhere to go: at the ends the buttons
        // stay enabled and the selection stays put.
        ASSERT_TRUE(ui_->pressToolbar(s.button)) << s.button;
        w.settle();
        EXPECT_EQ(current(w), s.lands) << s.button;
    }
    // Next opens a closed row in order to step into it and leaves it open. The second row checked
    // is 0702, opened on the way to 70201.
    EXPECT_TRUE(rows(w)[1].expanded);
    EXPECT_TRUE(rows(w)[5].expanded);
    exit(w, run);
}

TEST_F(Classifier, ARowThatIsItsOwnAncestorLeavesTheRestOfTheTree)
{
    // Each row names the other as its parent. Neither is without a parent, so neither is taken for
    // a class, and the branch is not reached from any class.
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, KOD_SPR, S_NAME) VALUES (9901, 1, 9902, 1, 'Петля А')");
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, KOD_SPR, S_NAME) VALUES (9902, 1, 9901, 2, 'Петля Б')");
    BookRun run(KLASS_TP, 0);
    auto w = open();
    EXPECT_EQ(texts(w), kDemo);
    exit(w, run);
}

// A row has one parent, so a loop of parents hangs under no top; the build meets one only
// when another station moves a class under its own operation while the branch is read.
// The build is held at a failed read (its SQLERR box) while the class is moved.
TEST_F(Classifier, ALoopMadeWhileTheTreeIsBuiltIsNamedAndTheBuildEnds)
{
    // Code 1 sorts before the demo classes, so this branch is read first and the statement count
    // below holds. Its operations 101 and 102 give the build one row to be held at and a later one
    // to meet the loop in.
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (9910, 1, 1, 'Разметка')");
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, KOD_SPR, S_NAME) "
         "VALUES (9911, 1, 9910, 101, 'Керн')");
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, KOD_SPR, S_NAME) "
         "VALUES (9912, 1, 9910, 102, 'Чертилка')");
    // The statements: tables, right, read test, the classes, under 01, under 0101.
    BookRun run(KLASS_TP, 0, [] { rt::Session::failStatement(6, testsupport::kIoError); });
    // Waits for the box without answering it, which keeps the build held while the class is moved.
    ui_->message();
    // 0101 is being read and 0102 is still to come. Once 9910 is a child of 9912, reading under
    // 0102 finds the class from which the build came down.
    exec("UPDATE SPRAV SET ID_SPAR = 9912 WHERE ID_SPR = 9910");
    ui_->answer(rt::Ok);
    // The first answer lets the build go on past the failed read; this second box names the row at
    // which the loop was cut.
    EXPECT_EQ(ui_->answerMessage(rt::Ok).text,
              "Записи классификатора ссылаются сами на себя через родителей и не показаны: 9910.");
    auto w = open();
    std::vector<std::string> shown = {" Классификатор ТП", "01 \"Разметка\"", "0101 \"Керн\"",
                                      "0102 \"Чертилка\""};
    // The branch is shown once, as it was read before the move, and the demo rows follow without
    // their root, which already heads the list.
    shown.insert(shown.end(), kDemo.begin() + 1, kDemo.end());
    EXPECT_EQ(texts(w), shown);
    exit(w, run);
}

TEST_F(Classifier, AnOperationBesideAnotherKeepsItsClassAndItsCodeIsUnique)
{
    BookRun run(KLASS_TP, 0);
    auto w = open();
    w.expand(kTree, 2);
    // With an operation selected, the new row goes beside it, under the same class. The form gives
    // the class digits 05 and leaves only the last two to the user.
    w.click(kTree, 4);  // 0512
    auto f = form(w, "?Insert", "Новая запись");
    EXPECT_EQ(f.caption("?Prompt:Code"), "Код технологической операции:");
    EXPECT_EQ(f.value("?SPR:KOD_SPR"), "05");
    EXPECT_FALSE(f.hidden("?KOD"));
    EXPECT_EQ(f.focus(), "?KOD");
    // The stored code is the class code times 100 plus the own digits: 5 and 12 make 512, which
    // 0512 already has.
    f.type("?KOD", "12");
    f.type("?SPR:S_NAME", "Клёпка ручная");
    f.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Ok).text, "Дублирование кода!");
    f.settle();
    EXPECT_EQ(f.focus(), "?KOD");
    // Only the digits are typed again; the name entered before the refusal is still in the form.
    f.type("?KOD", "13");
    f.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    w.settle();
    EXPECT_EQ(current(w), "0513 \"Клёпка ручная\"");
    EXPECT_EQ(scalar("SELECT ID_SPAR || '/' || KOD_SPR FROM SPRAV WHERE PRIZ_SPR = 1 AND "
                     "S_NAME = 'Клёпка ручная'"),
              "3821/513");

    // A change keeps the class; only the own digits and the name are the user's.
    w.click(kTree, 4);  // 0512
    f = form(w, "?Change", "Изменение записи");
    EXPECT_EQ(f.value("?SPR:KOD_SPR"), "05");
    EXPECT_EQ(f.value("?KOD"), "12");
    f.type("?KOD", "20");
    f.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    // 5 and 20 make 520; the row keeps its parent 3821 and its name.
    EXPECT_EQ(stored(3822), "3821/520/Клёпка/0");
    // The one box counted is the duplicate refusal from the insertion above.
    EXPECT_TRUE(ui_->messagesShown().size() == 1) << "no question before the change";
    exit(w, run);
}

TEST_F(Classifier, OneRangeOfCodesOverClassesAndOperations)
{
    // Class 0 with own digits 12 gives its operation the code 0 * 100 + 12 = 12, the same number
    // as a class 12 would have. No class 12 exists, so the refusal below can come only from the
    // operation.
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (3840, 1, 0, 'Общие')");
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, KOD_SPR, S_NAME) VALUES (3841, 1, 3840, 12, 'Разметка')");
    BookRun run(KLASS_TP, 0);
    auto w = open();
    auto f = form(w, "?Insert", "Новая запись");
    f.type("?SPR:KOD_SPR", "12");
    f.type("?SPR:S_NAME", "Сварка");
    f.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Ok).text, "Дублирование кода!");
    f.settle();
    EXPECT_EQ(f.focus(), "?SPR:KOD_SPR");
    f.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE S_NAME = 'Сварка'"), "0");
    exit(w, run);
}

TEST_F(Classifier, ReworkEntriesAreNumberedPastTheHighest)
{
    struct Case {
        const char* label;
        const char* before;
        const char* number;
    };
    // The cases share one database and their order matters: the second deletes every rework entry,
    // the first one's new row included, and so must come after the case that counts on from the
    // demo entries.
    const Case cases[] = {
        {"past a gap", "", "10005"},
        {"the first", "DELETE FROM SPRAV WHERE PRIZ_SPR = 1 AND KLASS_SPR = 1", "10001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (*c.before) exec(c.before);
        BookRun run(KLASS_TP, 0);
        auto w = open();
        w.press("?TIPD:2");
        auto f = form(w, "?Insert", "Новая запись");
        // The third sort of row: the number is given by the form and its field is hidden, while
        // the user types a short code into L_NAME.
        EXPECT_TRUE(f.hidden("?SPR:KOD_SPR"));
        EXPECT_FALSE(f.hidden("?SPR:L_NAME"));
        f.type("?SPR:L_NAME", "ДР9");
        // The expected number in the name makes it differ between the cases, so the query below
        // finds this case's row.
        f.type("?SPR:S_NAME", "Доработка " + std::string(c.number));
        f.press("?OK");
        ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
        EXPECT_EQ(scalar("SELECT KOD_SPR || '/' || KLASS_SPR || '/' || TRIM(L_NAME) FROM SPRAV "
                         "WHERE S_NAME = ?",
                         {"Доработка " + std::string(c.number)}),
                  std::string(c.number) + "/1/ДР9");
        exit(w, run);
    }
}

TEST_F(Classifier, ABlankNameIsRefusedAndNothingWritten)
{
    BookRun run(KLASS_TP, 0);
    auto w = open();
    const std::string before = scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 1");
    auto f = form(w, "?Insert", "Новая запись");
    // The code is filled in with a free number, which leaves the missing name as the only reason
    // to refuse.
    f.type("?SPR:KOD_SPR", "44");
    f.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Ok).text, "Введите наименование!");
    f.settle();
    EXPECT_TRUE(f.isOpen());
    f.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 1"), before);
    exit(w, run);
}

TEST_F(Classifier, DeletesWithoutAQuestionButNotAClassWithOperations)
{
    BookRun run(KLASS_TP, 0);
    auto w = open();
    // Class 05 has operations: the refusal comes as a box and no deletion form opens, which the
    // check of the titles confirms.
    w.click(kTree, 2);
    w.press("?Delete");
    rt::MessageSpec m = ui_->answerMessage(rt::Ok);
    EXPECT_NE(m.text.find("нельзя удалить"), std::string::npos) << m.text;
    w.settle();
    EXPECT_EQ(stored(3821), "0/5/Сборочные работы/0");
    EXPECT_EQ(ui_->titles(), std::vector<std::string>{kTitle});

    w.expand(kTree, 2);
    w.click(kTree, 3);  // 0501
    auto f = form(w, "?Delete", "Удаление записи");
    // The deletion form shows the row with its name locked; pressing OK is the whole confirmation.
    EXPECT_FALSE(f.enabled("?SPR:S_NAME"));
    f.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Удаление записи"));
    w.settle();
    // The one box is the refusal for class 05, so deleting 0501 added none.
    EXPECT_EQ(ui_->messagesShown().size(), 1u) << "no question";
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE ID_SPR = 3823"), "0");
    // The deleted row cannot stay selected; the selection goes to its parent class.
    EXPECT_EQ(current(w), "05 \"Сборочные работы\"");
    exit(w, run);
}

// Ctrl+' brings back the last saved row's class code, short code and name; a saved
// operation's code does not fit a class's two digits and is not brought back.
TEST_F(Classifier, TheHistoryKeyWorksOnTheCodesAndTheName)
{
    BookRun run(KLASS_TP, 0);
    auto w = open();
    auto f = form(w, "?Insert", "Новая запись");  // the root: a class
    f.type("?SPR:KOD_SPR", "03");
    f.type("?SPR:S_NAME", "Механообработка");
    f.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    w.settle();
    // Saving moved the selection to the new class 03. The root is selected again so that the next
    // form is for a class and not for an operation under 03.
    w.click(kTree, 1);
    f = form(w, "?Insert", "Новая запись");
    f.key("?SPR:KOD_SPR", rt::keys::CtrlQuote);
    EXPECT_EQ(f.value("?SPR:KOD_SPR"), "03");
    f.key("?SPR:S_NAME", rt::keys::CtrlQuote);
    EXPECT_EQ(f.value("?SPR:S_NAME"), "Механообработка");
    f.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));

    w.settle();
    // The new class 03 sorts before 05 and pushes every demo row down by one, so 05 is row 3 here
    // and 0512 row 5.
    w.expand(kTree, 3);  // 05
    w.click(kTree, 5);   // 0512
    f = form(w, "?Insert", "Новая запись");
    f.type("?KOD", "13");
    f.type("?SPR:S_NAME", "Клёпка ручная");
    f.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    w.settle();
    w.click(kTree, 1);
    f = form(w, "?Insert", "Новая запись");
    // The ditto button acts on the control with the focus, which in a new class's form is the
    // code. The last saved row has code 513, so the field stays empty.
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Ditto));  // the toolbar's ditto, on the focus
    f.settle();
    EXPECT_EQ(f.focus(), "?SPR:KOD_SPR");
    EXPECT_EQ(f.value("?SPR:KOD_SPR"), "") << "513 is no class code";
    f.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));

    w.settle();
    // The short code exists only in the form for rework entries, so its history needs one saved in
    // this mode first.
    w.press("?TIPD:2");
    w.click(kTree, 1);
    f = form(w, "?Insert", "Новая запись");
    f.type("?SPR:L_NAME", "ДР9");
    f.type("?SPR:S_NAME", "Доработка люка");
    f.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    w.settle();
    w.click(kTree, 1);
    f = form(w, "?Insert", "Новая запись");
    f.key("?SPR:L_NAME", rt::keys::CtrlQuote);
    EXPECT_EQ(f.value("?SPR:L_NAME"), "ДР9");
    f.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    exit(w, run);
}

TEST_F(Classifier, TheFormNeedsTheChangeRight)
{
    // The row and the user number are set before the run starts, so the book meets them from its
    // opening on.
    exec("INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR) VALUES (23, 305, 21, 1)");
    glo::IDSOTR = 2;
    BookRun run(KLASS_TP, 0);
    auto w = open();
    w.press("?Insert");
    // Insert is answered with a box in place of the form. Only the form is barred: the tree itself
    // is built in full.
    ui_->answerMessage(rt::Ok);
    w.settle();
    EXPECT_EQ(ui_->titles(), std::vector<std::string>{kTitle});
    EXPECT_EQ(texts(w), kDemo);
    exit(w, run);
}

// The read test before a build: failing at the opening, no window opens; failing when the
// focus comes back, the window closes with the tree it showed.
TEST_F(Classifier, AFailedReadTestIsToldAndNoTreeIsBuilt)
{
    {
        // The third statement, after the table opening and the right.
        BookRun run(KLASS_TP, 0, [] { rt::Session::failStatement(3, testsupport::kIoError); });
        EXPECT_EQ(ui_->answerMessage(rt::Ok).caption, "Record Retrieval Error");
        // The run ends by itself once the box is answered, so there is no window to close.
        ASSERT_TRUE(run.wait());
        EXPECT_TRUE(ui_->titles().empty());
    }
    BookRun run(KLASS_TP, 0);
    auto w = open();
    // The tree is read again when its window regains the focus, so it must lose the focus first.
    BookRun reasons(PRICHINA, 0);  // another window takes the focus
    auto r = ui_->window("Коды причин изменений").settle();
    // The fault is armed on the tree window's own thread, since statements run there and not on
    // the test's thread. The opening is finished by now, so the next statement, number 1, is the
    // read test.
    rt::Session::failStatement(w.model()->thread(), 1, testsupport::kIoError);
    w.activate();
    EXPECT_EQ(ui_->answerMessage(rt::Ok).caption, "Record Retrieval Error");
    // The window closes without Exit being pressed; only the other book is left to be closed by
    // hand.
    ASSERT_TRUE(ui_->waitNoWindow(kTitle));
    ASSERT_TRUE(run.wait());
    r.press("?Exit");
    ASSERT_TRUE(reasons.wait());
}

}  // namespace
}  // namespace booktest

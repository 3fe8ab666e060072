// The norming parameters tree played through the headless driver on the demo database: the
// build (root, order at each level, contracted branches, rows of other kinds and loops of
// parents left out), the expanded set through rebuilds, adding at each depth, change, delete
// with a parent refused, drag and drop with the drops that would make a loop refused, the
// context menu, the record toolbar's walk, and another station's change seen on focus.
#include "refbooks/BookFixture.h"

#include "common/DbHelpers.h"
#include "common/Station.h"
#include "refbooks/PARAMNORM.h"
#include "refbooks/PARAMOSN.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Toolbar.h"

#include <algorithm>

namespace booktest {
namespace {

// Runs the PARAMNORM window on a thread of its own through BookRun and plays the user's clicks,
// keys, drags and buttons on its tree. A test prepares SPRAV by SQL, starts the run, opens the
// window, acts, and then checks two sides: the tree as the control shows it and the rows as SPRAV
// stores them. The tree is compared as a flat list of texts and depths. Rows go by number, and
// at() looks the number up by text just before use, because each rebuild can shift them. A run has
// to be ended and waited for before the test is over.
const char* kTitle = "Параметры нормирования";
const char* kTree = "?Tree";
// The leading space belongs to the entry's text. at() and tree() compare whole strings, so the
// root is not found without it.
const char* kRoot = " Параметры";

// The demo tree as first built, with each entry's depth.
const std::vector<std::pair<std::string, int>> kDemo = {
    {kRoot, 0},
    {"Герметизация", 1},
    {"Длина шва", 2},
    {"Клёпка", 1},
    {"Число заклёпок", 2},
    {"Сверление", 1},
    {"Глубина сверления", 2},
    {"Диаметр отверстия", 2},
    {"Допуск диаметра", 3},
};

// Reads the tree for the tests. The driver numbers rows and columns from 1 while the vectors start
// at 0, hence the "- 1" wherever a row number becomes an index.
class NormTree : public BookTest {
protected:
    rt::headless::Win open() { return ui_->window(kTitle).settle(); }
    static std::vector<rt::ListRow> rows(const rt::headless::Win& w) { return w.control(kTree).rows; }
    // Flattens the control's rows in display order. Entries under contracted branches are in the
    // list too: right after the build all branches are closed and the result still has the nine
    // entries of kDemo.
    static std::vector<std::pair<std::string, int>> tree(const rt::headless::Win& w)
    {
        std::vector<std::pair<std::string, int>> t;
        for (const rt::ListRow& r : rows(w)) t.push_back({r.cells.at(0), r.level});
        return t;
    }
    // The row number of the entry with this text; fails the test when it is not there.
    static int at(const rt::headless::Win& w, const std::string& text)
    {
        // One snapshot serves both the search and the returned number. With equal texts the first
        // entry wins, so test rows need names that differ.
        const auto r = rows(w);
        for (std::size_t i = 0; i < r.size(); ++i)
            if (r[i].cells.at(0) == text) return static_cast<int>(i) + 1;
        ADD_FAILURE() << "no entry " << text;
        // ADD_FAILURE does not stop the test, so a number still has to come back. Row 1 is the
        // root, which keeps the callers' "- 1" at index 0 and within range.
        return 1;
    }
    static bool expanded(const rt::headless::Win& w, const std::string& text)
    {
        return rows(w).at(static_cast<std::size_t>(at(w, text) - 1)).expanded;
    }
    static std::string current(const rt::headless::Win& w) { return w.cell(kTree, w.selected(kTree), 1); }
    std::string parentOf(const std::string& name)
    {
        // A NULL parent reads as "0", so a top parameter gives "0" whether NULL or 0 is stored.
        // The kind 18 keeps a row of the same name in another book out of the answer.
        return scalar("SELECT COALESCE(ID_SPAR, 0) FROM SPRAV WHERE PRIZ_SPR = 18 AND L_NAME = ?",
                      {rt::Value(name)});
    }
    void close(rt::headless::Win& w, BookRun& run)
    {
        w.press("?Close");
        // ASSERT leaves only this helper, not the calling test, so the test's remaining lines
        // still run after a failed wait.
        ASSERT_TRUE(run.wait());
        // This book ends with response 2 when closed by its button; the tooling parameters book
        // ends with 1.
        EXPECT_EQ(run.outcome().response, 2);
    }
};

TEST_F(NormTree, BuildsTheWholeTreeByNameUnderItsRootWithBranchesContracted)
{
    BookRun run(PARAMNORM, 0);
    auto w = open();
    EXPECT_EQ(tree(w), kDemo);
    const auto r = rows(w);
    EXPECT_EQ(r[0].icon, 1);
    EXPECT_EQ(r[1].icon, 0);
    for (const char* branch : {"Герметизация", "Клёпка", "Сверление", "Диаметр отверстия"}) {
        SCOPED_TRACE(branch);
        // A closed branch must still be marked expandable, or the user could not tell it from a
        // leaf. "Диаметр отверстия" is in the list because a branch may itself be a sub-parameter.
        EXPECT_TRUE(rows(w)[static_cast<std::size_t>(at(w, branch) - 1)].expandable);
        EXPECT_FALSE(expanded(w, branch));
    }
    EXPECT_FALSE(r[2].expandable) << "a leaf";
    EXPECT_EQ(w.selected(kTree), 1);
    const auto c = w.control(kTree);
    // The drag and the drop carry the same id, which is what lets an entry of the tree be dropped
    // on another entry of the same tree.
    EXPECT_EQ(c.dragId, "DRP");
    EXPECT_EQ(c.dropIds, std::vector<std::string>{"DRP"});
    const auto tb = rt::toolbar();
    // The record buttons have a second meaning in a tree: Last and First deal with parents,
    // PageDown and PageUp with entries of the same level, Next and Prior with neighbouring
    // entries.
    const std::pair<int, const char*> tips[] = {
        {rt::vcr::Last, "Go to next parent record"},  {rt::vcr::First, "Go to parent record"},
        {rt::vcr::PageDown, "Go to next similar record"}, {rt::vcr::PageUp, "Go to previous similar record"},
        {rt::vcr::Next, "Go to next record"},         {rt::vcr::Prior, "Go to previous record"}};
    for (const auto& [number, tip] : tips) {
        EXPECT_TRUE(tb.button(number).enabled) << number;
        EXPECT_EQ(tb.button(number).tip, tip);
    }
    EXPECT_FALSE(tb.button(rt::vcr::Insert).enabled);
    EXPECT_TRUE(tb.button(rt::vcr::Help).enabled);
    close(w, run);
}

TEST_F(NormTree, OtherKindsUnreachableRowsAndLoopsOfParentsAreLeftOut)
{
    // The parent 801 is a top parameter of the tree, so only the kind 17 can keep this row out.
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, S_NAME, L_NAME) VALUES (861, 17, 801, 'X', 'Чужой вид')");
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, L_NAME) VALUES (862, 18, 863, 'Петля А')");
    // 862 and 863 name each other as parent, so neither has a path up to the root. 864 is the
    // shortest loop, its own parent, and 865 hangs under an id that is not in the tree.
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, L_NAME) VALUES (863, 18, 862, 'Петля Б')");
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, L_NAME) VALUES (864, 18, 864, 'Сам себе')");
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, L_NAME) VALUES (865, 18, 9999, 'Без родителя')");
    BookRun run(PARAMNORM, 0);
    auto w = open();
    // Equality with the full demo tree proves both halves: none of the five rows got in, and none
    // of the proper ones was lost on their account.
    EXPECT_EQ(tree(w), kDemo);
    close(w, run);
}

TEST_F(NormTree, AnEmptyBookShowsTheRootAndAddsATopParameter)
{
    exec("DELETE FROM SPRAV WHERE PRIZ_SPR = 18");
    BookRun run(PARAMNORM, 0);
    auto w = open();
    EXPECT_EQ(tree(w), (std::vector<std::pair<std::string, int>>{{kRoot, 0}}));
    // The root stands for no row of SPRAV, so there is nothing to change or delete. The list of
    // titles shows that neither button opened a form.
    for (const char* button : {"?Change", "?Delete"}) {
        w.press(button);
        EXPECT_EQ(ui_->titles(), std::vector<std::string>{kTitle}) << "nothing on the root";
    }
    w.press("?Insert");
    auto f = ui_->window("Новая запись").settle();
    EXPECT_FALSE(f.enabled("?Unit")) << "a top parameter carries no unit";
    f.type("?SPR:L_NAME", "Резка");
    f.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    w.settle();
    EXPECT_EQ(tree(w), (std::vector<std::pair<std::string, int>>{{kRoot, 0}, {"Резка", 1}}));
    EXPECT_EQ(current(w), "Резка");
    // Adding on the root gives a row without a parent, which parentOf() reads as "0".
    EXPECT_EQ(parentOf("Резка"), "0");
    close(w, run);
}

TEST_F(NormTree, AddingOnTheRootATopASubAndDeeperRowPlacesTheNewRowAndShowsIt)
{
    BookRun run(PARAMNORM, 0);
    auto w = open();
    // Both branches are opened so that the entries of depth 2 and 3 used below are on show when
    // they are clicked.
    w.expand(kTree, at(w, "Сверление"));
    w.expand(kTree, at(w, "Диаметр отверстия"));
    struct Case {
        const char* on;      // the current entry
        const char* name;    // the new row
        const char* parent;  // its stored parent
        int depth;
    };
    // On the root a new row becomes a top, on a top it becomes its sub, and deeper it becomes a
    // sibling. So "Зенковка", added on "Глубина сверления", gets that entry's parent 801, and
    // "Овальность", added on "Допуск диаметра", gets 811, which is "Диаметр отверстия".
    for (const Case& c : {Case{kRoot, "Антикоррозия", "0", 1},
                          Case{"Клёпка", "Шаг заклёпок", "802", 2},
                          Case{"Глубина сверления", "Зенковка", "801", 2},  // a sibling
                          Case{"Допуск диаметра", "Овальность", "811", 3}}) {  // a sibling too
        SCOPED_TRACE(c.name);
        w.click(kTree, at(w, c.on));
        w.press("?Insert");
        auto f = ui_->window("Новая запись").settle();
        f.type("?SPR:L_NAME", c.name);
        f.press("?OK");
        ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
        w.settle();
        EXPECT_EQ(parentOf(c.name), c.parent);
        EXPECT_EQ(current(w), c.name);
        EXPECT_EQ(rows(w)[static_cast<std::size_t>(w.selected(kTree) - 1)].level, c.depth);
        // "Клёпка" is the one parent here that was still contracted. The window has to open it, or
        // the new current row would be hidden.
        if (c.depth == 2 && std::string(c.on) == "Клёпка") {
            EXPECT_TRUE(expanded(w, "Клёпка"));
        }
    }
    // Each level by name, the new rows among the old.
    const auto t = tree(w);
    // Names are ordered among siblings only, and a branch stays whole: "Зенковка" comes after
    // "Диаметр отверстия" together with the two rows under it.
    const std::vector<std::pair<std::string, int>> want = {
        {kRoot, 0},           {"Антикоррозия", 1},      {"Герметизация", 1}, {"Длина шва", 2},
        {"Клёпка", 1},        {"Число заклёпок", 2},    {"Шаг заклёпок", 2}, {"Сверление", 1},
        {"Глубина сверления", 2}, {"Диаметр отверстия", 2}, {"Допуск диаметра", 3},
        {"Овальность", 3},    {"Зенковка", 2}};
    EXPECT_EQ(t, want);
    close(w, run);
}

TEST_F(NormTree, ExpandedSetSurvivesRebuildsAndANewWindowStartsContracted)
{
    {
        // The inner block ends the first run before the second one starts, so the second window
        // cannot share a live state with the first.
        BookRun run(PARAMNORM, 0);
        auto w = open();
        w.expand(kTree, at(w, "Сверление"));
        w.click(kTree, at(w, "Диаметр отверстия"));
        // Ctrl+Right opens the current entry and Ctrl+Left closes it, so the click that makes the
        // entry current has to come first.
        w.key(kTree, {rt::Key::Right, rt::Ctrl});
        EXPECT_TRUE(expanded(w, "Диаметр отверстия"));
        w.click(kTree, at(w, "Клёпка"));
        w.key(kTree, {rt::Key::Right, rt::Ctrl});
        // Opened and closed again, "Клёпка" must be forgotten by the expanded set. A set that only
        // grew would reopen it at the rebuild below.
        w.key(kTree, {rt::Key::Left, rt::Ctrl});
        EXPECT_FALSE(expanded(w, "Клёпка"));
        // The form and back: rebuilt on the regained focus, the same branches open.
        w.click(kTree, at(w, "Глубина сверления"));
        w.press("?Change");
        ui_->window("Изменение записи").settle().press("?Cancel");
        ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
        w.settle();
        EXPECT_TRUE(expanded(w, "Сверление"));
        EXPECT_TRUE(expanded(w, "Диаметр отверстия"));
        EXPECT_FALSE(expanded(w, "Клёпка"));
        EXPECT_FALSE(expanded(w, "Герметизация"));
        EXPECT_EQ(current(w), "Глубина сверления");
        close(w, run);
    }
    // The expanded set lives no longer than its window: the two branches left open in the first
    // run start closed here.
    BookRun again(PARAMNORM, 0);
    auto w = open();
    for (const char* branch : {"Сверление", "Диаметр отверстия"}) EXPECT_FALSE(expanded(w, branch));
    close(w, again);
}

TEST_F(NormTree, ChangeShowsTheSavedNameAndAnotherStationsRenameShowsOnFocus)
{
    BookRun run(PARAMNORM, 0);
    auto w = open();
    w.click(kTree, at(w, "Число заклёпок"));
    w.press("?Change");
    auto f = ui_->window("Изменение записи").settle();
    EXPECT_EQ(f.value("?SPR:L_NAME"), "Число заклёпок");
    f.type("?SPR:L_NAME", "Количество заклёпок");
    f.press("?OK");
    // The question comes because the name differs. It must be answered before the form can save
    // and close.
    EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Изменить эти данные ?");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    w.settle();
    EXPECT_EQ(current(w), "Количество заклёпок");
    EXPECT_EQ(parentOf("Количество заклёпок"), "802");

    testsupport::Station other;
    // 814 is "Длина шва". The change is made outside the window, which therefore has no sign of it
    // until it reads again.
    ASSERT_TRUE(other.change("UPDATE SPRAV SET L_NAME = 'Длина герметичного шва' WHERE ID_SPR = 814"));
    BookRun book(PARAMOSN, 0);  // another window takes the focus, then the tree again
    auto b = ui_->window("Справочник параметров").settle();
    // Index 2 is the first sub of "Герметизация". It is that branch's only row, so the rename
    // cannot move it and the same index serves before and after.
    EXPECT_EQ(tree(w)[2].first, "Длина шва") << "not read before the focus comes back";
    w.activate();
    EXPECT_EQ(tree(w)[2].first, "Длина герметичного шва");
    EXPECT_EQ(current(w), "Количество заклёпок") << "the cursor stays on its entry";
    b.press("?Close");
    ASSERT_TRUE(book.wait());
    close(w, run);
}

TEST_F(NormTree, DeleteRemovesALeafAtOnceAndRefusesAParameterWithSubParameters)
{
    BookRun run(PARAMNORM, 0);
    auto w = open();
    w.expand(kTree, at(w, "Сверление"));
    w.click(kTree, at(w, "Диаметр отверстия"));
    w.press("?Delete");
    rt::MessageSpec m = ui_->answerMessage(rt::Ok);
    // The message had to be answered before the tree could be worked again. The branch is opened
    // so that "Допуск диаметра" can be clicked further down.
    w.expand(kTree, at(w, "Диаметр отверстия"));
    EXPECT_EQ(m.text, "У параметра есть подчинённые параметры: удалите или перенесите сначала их.");
    w.settle();
    EXPECT_EQ(ui_->titles(), std::vector<std::string>{kTitle}) << "no form";

    w.click(kTree, at(w, "Допуск диаметра"));
    w.key(kTree, rt::keys::MouseRight);
    // The driver gives the menu as one string, with "|" between the items and "&" before the hot
    // letter.
    EXPECT_EQ(ui_->popup(), "&Добавить|&Изменить|&Удалить");
    // Items count from 1, so 3 is "&Удалить", and the menu leads to the same delete form as the
    // button.
    ui_->choose(3);
    auto f = ui_->window("Удаление записи").settle();
    f.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Удалить эти данные ?");
    ASSERT_TRUE(ui_->waitNoWindow("Удаление записи"));
    w.settle();
    EXPECT_EQ(current(w), "Диаметр отверстия") << "the entry above";
    // Its only sub is gone, so the entry turns from a branch into a leaf. It could now be deleted
    // itself.
    EXPECT_FALSE(rows(w)[static_cast<std::size_t>(at(w, "Диаметр отверстия") - 1)].expandable);
    EXPECT_EQ(rows(w).size(), kDemo.size() - 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE ID_SPR = 821"), "0");
    close(w, run);
}

TEST_F(NormTree, DropsHangTheRowUnderATopOrBesideASubAndNeverUnderItself)
{
    // A row of depth 4 under "Допуск диаметра" (821) lets the loop test be tried two levels below
    // the dragged entry and not just one.
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, L_NAME) VALUES (822, 18, 821, 'Предел допуска')");
    BookRun run(PARAMNORM, 0);
    auto w = open();
    struct Case {
        const char* from;
        const char* to;
        const char* parent;  // the dragged row's stored parent afterwards
        bool refused;        // our message, with a beep
    };
    // The cases run in order on one tree, each from where the last left it. A drop on a top takes
    // the top as parent, a drop on a sub takes the sub's parent. "Диаметр отверстия" (811) dropped
    // on "Допуск диаметра" would get 811, itself, and dropped on "Предел допуска" it would get
    // 821, its own child; both make a loop.
    const Case cases[] = {
        {"Длина шва", kRoot, "803", false},                      // nothing happens
        {"Длина шва", "Клёпка", "802", false},                   // under a top
        {"Число заклёпок", "Глубина сверления", "801", false},   // beside another top's sub
        {"Диаметр отверстия", "Диаметр отверстия", "801", false}, // on itself: where it is
        {"Диаметр отверстия", "Допуск диаметра", "801", true},   // under itself
        {"Диаметр отверстия", "Предел допуска", "801", true},    // under its own child
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        // Beeps and messages are counted before the drag, since earlier cases have added theirs,
        // and only the difference belongs to this case.
        const int beeps = ui_->beeps();
        const std::size_t shown = ui_->messagesShown().size();
        w.drag(kTree, at(w, c.from), kTree, at(w, c.to));
        if (c.refused) {
            rt::MessageSpec m = ui_->answerMessage(rt::Ok);
            EXPECT_EQ(m.text, "Параметр нельзя перенести в его собственную ветвь.");
            EXPECT_EQ(ui_->beeps(), beeps + 1);
        }
        w.settle();
        // Read for refused drops too: the message alone would not prove that the stored parent
        // stayed 801.
        EXPECT_EQ(parentOf(c.from), c.parent);
        EXPECT_EQ(ui_->messagesShown().size(), shown + (c.refused ? 1 : 0));
    }
    // The moved rows stand in their new places, shown, and the last one moved is current.
    EXPECT_TRUE(expanded(w, "Клёпка"));
    EXPECT_TRUE(expanded(w, "Сверление"));
    const auto t = tree(w);
    // "Длина шва" now stands under "Клёпка" and "Число заклёпок" under "Сверление", each in name
    // order among its new siblings. The branch of "Диаметр отверстия" is whole, down to depth 4.
    const std::vector<std::pair<std::string, int>> want = {
        {kRoot, 0},         {"Герметизация", 1},      {"Клёпка", 1},
        {"Длина шва", 2},   {"Сверление", 1},         {"Глубина сверления", 2},
        {"Диаметр отверстия", 2}, {"Допуск диаметра", 3}, {"Предел допуска", 4},
        {"Число заклёпок", 2}};
    EXPECT_EQ(t, want);
    EXPECT_FALSE(rows(w)[1].expandable) << "Герметизация has lost its only row";
    close(w, run);
}

TEST_F(NormTree, TheRootAndTopParametersAreNotDragged)
{
    BookRun run(PARAMNORM, 0);
    auto w = open();
    for (const char* from : {kRoot, "Клёпка"}) {
        SCOPED_TRACE(from);
        w.drag(kTree, at(w, from), kTree, at(w, "Сверление"));
        // Tried on a top and on a sub, because a drop picks the new parent differently for the
        // two.
        w.drag(kTree, at(w, from), kTree, at(w, "Глубина сверления"));
    }
    // These drags are ignored in silence, unlike a drop into the own branch, which gives a
    // message.
    EXPECT_TRUE(ui_->messagesShown().empty());
    EXPECT_EQ(tree(w), kDemo);
    // The three tops still have NULL as parent, so no drag wrote even a 0 there.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 18 AND ID_SPAR IS NULL"), "3");
    close(w, run);
}

TEST_F(NormTree, TheRecordToolbarWalksTheTree)
{
    BookRun run(PARAMNORM, 0);
    auto w = open();
    struct Step {
        int button;
        const char* lands;  // the current entry afterwards
    };
    // The walk starts on the root, the current entry of a new window. Next goes down into a branch
    // and opens it, while PageDown and PageUp keep to the level: from "Клёпка" to "Сверление" and
    // back without touching the rows between. Last leaves "Длина шва" for the next parent,
    // "Клёпка".
    const Step steps[] = {
        {rt::vcr::Next, "Герметизация"},       {rt::vcr::Next, "Длина шва"},  // opens Герметизация
        {rt::vcr::Last, "Клёпка"},             {rt::vcr::PageDown, "Сверление"},
        {rt::vcr::PageUp, "Клёпка"},           {rt::vcr::First, "Клёпка"},   // a top has none above
        {rt::vcr::PageDown, "Сверление"},      {rt::vcr::Next, "Глубина сверления"},
        {rt::vcr::PageDown, "Диаметр отверстия"}, {rt::vcr::Next, "Допуск диаметра"},
        {rt::vcr::First, "Диаметр отверстия"}, {rt::vcr::Prior, "Глубина сверления"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.lands);
        // Each step starts where the one before landed, so a button that cannot be pressed ends
        // the test.
        ASSERT_TRUE(ui_->pressToolbar(s.button));
        EXPECT_EQ(current(w), s.lands);
    }
    EXPECT_TRUE(expanded(w, "Герметизация"));
    EXPECT_TRUE(expanded(w, "Диаметр отверстия"));
    // The walk only passed over "Клёпка" and did not step into it, so it stays closed, unlike the
    // two branches Next went through.
    EXPECT_FALSE(expanded(w, "Клёпка"));
    close(w, run);
}

// The read test fails (warning 35, no window), or the build's read (told by SQLERR; the tree
// shows what it could read).
TEST_F(NormTree, AFailedReadAtOpeningIsToldAndTheTreeShowsWhatWasRead)
{
    struct Case {
        int nth;  // the statement of the procedure's thread that fails
        const char* caption;
        bool window;
    };
    // Statement 2 is the read test, whose failure ends the procedure before a window appears.
    // Statement 3 is the build's read, where the window still opens, with the root alone.
    for (const Case& c : {Case{2, "Record Retrieval Error", false}, Case{3, "Ошибка SQL !", true}}) {
        SCOPED_TRACE(c.caption);
        const int nth = c.nth;
        // The hook arms the fault as part of the run, so the count covers the procedure's
        // statements and not the SQL of the test itself. It holds its own copy of the number.
        BookRun run(PARAMNORM, 0, [nth] { rt::Session::failStatement(nth, testsupport::kIoError); });
        EXPECT_EQ(ui_->answerMessage(rt::Ok).caption, c.caption);
        if (c.window) {
            auto w = open();
            EXPECT_EQ(tree(w), (std::vector<std::pair<std::string, int>>{{kRoot, 0}}));
            w.press("?Close");
        }
        // Both cases meet here: after the failed read test the run ends by itself, after the
        // failed build it ends through the Close button, with the same response.
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.outcome().response, 2);
    }
}

}  // namespace
}  // namespace booktest

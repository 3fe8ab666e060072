// The objects book's marks and technology modes played as a user: marks kept over scrolling
// and refills, "Отбор" writing one process node and one kit row per object in one
// transaction, and every failure on the way leaving nothing written.
#include "test_object_fixture.h"

#include "runtime/ui/Keys.h"
#include "support/TestDb.h"

#include <algorithm>

namespace objtest {
namespace {

// Plays the objects book from outside: a ProcRun starts it with a mode, the test drives the window
// as a user would, and the tables are then read with SQL to see what was written. The node id set
// in SetUp is global state that the book reads, so it has to be in place before a run starts.
// Icons on the list rows show the marks, while the counts of new RELTP and KOMPL rows show the
// outcome. Where a test expects the run to end, run.wait() comes before its result is read.
class ObjectModes : public ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        glo::IDREL = 3;  // the technology node that receives the objects
    }
    rt::headless::Win book(const char* type)
    {
        auto w = ui().window("Выбор ДСЕ");
        w.choose("?TIP", type);
        return w;
    }
    // Looks the id up as text in column 1 of the loaded rows and turns the index into the 1-based
    // row that the window calls expect: with 2, 9, 10 loaded, id 9 is at index 1 and gives row 2.
    // An id outside the loaded page gives 0.
    int rowOf(const rt::headless::Win& w, int id)
    {
        const auto col = w.column("?List", 1);
        auto it = std::find(col.begin(), col.end(), std::to_string(id));
        return it == col.end() ? 0 : static_cast<int>(it - col.begin()) + 1;
    }
    int icon(const rt::headless::Win& w, int id)
    {
        const int row = rowOf(w, id);
        // The rows vector counts from 0, hence the minus one. An object that is not loaded gives
        // -1, which differs from both icon values, so a missing row can't pass for an unmarked
        // one.
        return row ? w.control("?List").rows.at(static_cast<std::size_t>(row - 1)).icon : -1;
    }
    // Ids from 999 on are taken as written by the run, so the expectations of 0 hold only while
    // the fixture keeps its own nodes below that.
    int nodes() { return count("SELECT COUNT(*) FROM RELTP WHERE ID_RTP >= 999"); }
    int kits() { return count("SELECT COUNT(*) FROM KOMPL WHERE ID_RTP >= 999"); }
};

constexpr int kChecked = 1, kUnchecked = 3;

TEST_F(ObjectModes, ModeOneWithNothingMarkedWritesTheCurrentObject)
{
    ProcRun run(OBJECT, 4, 1);
    auto w = book("Деталь");
    // A single click makes object 10 current without marking it, and with no marks the current
    // object is the one written.
    w.click("?List", rowOf(w, 10));
    w.press("?Select");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.result().response, 2);
    // Three facts are checked in one string: one node, parent 3 from SetUp, PRIZ 6. With a count
    // of 1 the MIN values can only come from that node.
    EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || MIN(ID_ROD) || '/' || MIN(PRIZ) FROM RELTP "
                     "WHERE ID_RTP >= 999"),
              "1/3/6");
    // Joining a NULL with || makes the whole string NULL, so the two columns that may be empty are
    // turned into -1 first.
    EXPECT_EQ(scalar("SELECT K.ID_KTS || '/' || K.KOL_KK || '/' || K.PRIZ_KK || '/' || "
                     "COALESCE(K.ID_SPEC, -1) || '/' || COALESCE(K.POZ_KTS, -1) "
                     "FROM KOMPL K JOIN RELTP R ON R.ID_RTP = K.ID_RTP WHERE R.ID_RTP >= 999"),
              "10/1.00000/0/-1/-1");
}

TEST_F(ObjectModes, ModeThreeWritesTheMarkedObjectsInAscendingIds)
{
    ProcRun run(OBJECT, 4, 3);
    auto w = book("Деталь");
    // Marked as 16, 2, 9 but expected as 2, 9, 16, so the order of writing can't come from the
    // order of marking.
    for (int id : {16, 2, 9}) w.doubleClick("?List", rowOf(w, id));
    EXPECT_EQ(icon(w, 16), kChecked);
    EXPECT_EQ(icon(w, 10), kUnchecked);
    w.press("?Select");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.result().response, 2);
    std::string written;
    // Sorting by node id gives the order of creation. The join shows a node once for each of its
    // kit rows, so a node without one would be absent from the string and a second kit row would
    // repeat it. PRIZ is 3 here, against 6 in mode 1.
    rt::Session::current().exec(
        "SELECT K.ID_KTS, R.PRIZ FROM RELTP R JOIN KOMPL K ON K.ID_RTP = R.ID_RTP "
        "WHERE R.ID_RTP >= 999 ORDER BY R.ID_RTP",
        {}, [&](const rt::Row& r) {
            written += r.cols[0].toString() + ":" + r.cols[1].toString() + " ";
            return true;
        });
    rt::Session::release();
    EXPECT_EQ(written, "2:3 9:3 16:3 ");
}

TEST_F(ObjectModes, MarkingTwiceUnmarks)
{
    ProcRun run(OBJECT, 4, 1);
    auto w = book("Деталь");
    w.doubleClick("?List", rowOf(w, 2));
    w.doubleClick("?List", rowOf(w, 2));
    EXPECT_EQ(icon(w, 2), kUnchecked);
    // Makes 9 current with no mark left. Had the mark on 2 survived, the result would name 2
    // instead of 9.
    w.click("?List", rowOf(w, 9));
    w.press("?Select");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(scalar("SELECT MIN(ID_KTS) || '/' || COUNT(*) FROM KOMPL WHERE ID_RTP >= 999"),
              "9/1");
}

TEST_F(ObjectModes, MarksSurviveScrollingAndRefills)
{
    // Numbering from 100 keeps every suffix three digits long, so text order and numeric order
    // agree. Thirty rows are far more than the five shown, which forces paging.
    for (int i = 0; i < 30; ++i)
        exec("INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN, CUSTR) VALUES (?, 51, ?, ?, 0)",
             {200 + i, "Ребро " + std::to_string(100 + i), "204.0110.3" + std::to_string(100 + i)});
    ProcRun run(OBJECT, 4, 3);
    auto w = ui().window("Выбор ДСЕ");
    w.visibleRows("?List", 5);
    w.choose("?TIP", "Деталь");
    w.key("?List", rt::keys::CtrlHome);
    ASSERT_EQ(w.rowCount("?List"), 5);
    // The id is kept because row 1 holds another object after paging; comparing it later proves
    // that the same object came back.
    const std::string first = w.cell("?List", 1, 1);
    w.doubleClick("?List", 1);
    for (int i = 0; i < 4; ++i) w.key("?List", rt::keys::PgDn);
    const auto shown = w.column("?List", 1);
    // The marked object must really have left the loaded rows, or the icon check after the return
    // would prove nothing.
    EXPECT_EQ(std::find(shown.begin(), shown.end(), first), shown.end());
    w.key("?List", rt::keys::CtrlHome);
    ASSERT_EQ(w.cell("?List", 1, 1), first);
    EXPECT_EQ(w.control("?List").rows[0].icon, kChecked);
    // Two searches in a row replace the list's contents without any scrolling, the other way a
    // mark could get lost.
    w.type("?SearchText", "Ребро");
    w.press("?Search");
    w.type("?SearchText", "");
    w.press("?Search");
    w.key("?List", rt::keys::CtrlHome);
    EXPECT_EQ(w.control("?List").rows[0].icon, kChecked);
    w.doubleClick("?List", 1);  // unmarked where it came back
    EXPECT_EQ(w.control("?List").rows[0].icon, kUnchecked);
    w.doubleClick("?List", 2);
    w.press("?Select");
    ASSERT_TRUE(run.wait());
    // One kit row for the object in row 2. If unmarking row 1 had changed only its icon, there
    // would be two.
    EXPECT_EQ(kits(), 1);
}

TEST_F(ObjectModes, PickInModeZeroAndEmptyListsWriteNothing)
{
    {
        // The block ends this run before the mode 0 run below starts.
        ProcRun run(OBJECT, 4, 1);
        auto w = book("Деталь");
        w.type("?SearchText", "нет такого");
        w.press("?Search");
        ASSERT_EQ(w.rowCount("?List"), 0);
        w.press("?Select");
        EXPECT_TRUE(w.isOpen());
        w.close();
        ASSERT_TRUE(run.wait());
        // The response is 2 here as well as after a successful write, so only the table counts
        // tell whether anything was written.
        EXPECT_EQ(run.result().response, 2);
    }
    EXPECT_EQ(nodes(), 0);
    EXPECT_EQ(kits(), 0);
    ProcRun run(OBJECT, 4, 0);
    auto w = book("Деталь");
    w.doubleClick("?List", rowOf(w, 16));  // mode 0: the pick
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.result().response, 1);
    EXPECT_EQ(run.result().id(), 16);
    EXPECT_EQ(nodes(), 0);
}

// The third kit row refused by the database: nothing of the three remains.
TEST_F(ObjectModes, FailedKitRowRollsEveryObjectBack)
{
    // SET TERM makes ^ the terminator, so the semicolons inside the trigger body don't end the
    // statement. Objects go in ascending ids: 2 and 9 get their kit rows first, and 16 fails with
    // work already done that must be undone.
    ASSERT_TRUE(db_->run("SET TERM ^ ;\n"
                         "CREATE EXCEPTION E_KIT 'kit refused'^\n"
                         "CREATE TRIGGER KOMPL_REFUSE FOR KOMPL BEFORE INSERT AS BEGIN "
                         "IF (NEW.ID_KTS = 16) THEN EXCEPTION E_KIT; END^\n"
                         "SET TERM ; ^\n"))
        << db_->log();
    ProcRun run(OBJECT, 4, 3);
    auto w = book("Деталь");
    for (int id : {2, 9, 16}) w.doubleClick("?List", rowOf(w, id));
    w.press("?Select");
    auto m = ui().answerMessage(rt::Ok);
    // rfind with position 0 is a test for the beginning of the text; whatever follows the prefix
    // is left open.
    EXPECT_EQ(m.text.rfind("Ошибка записи в KOMPL.", 0), 0u) << m.text;
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.result().response, 2);
    EXPECT_EQ(nodes(), 0);
    EXPECT_EQ(kits(), 0);
}

TEST_F(ObjectModes, NodeNotMadeRollsBackAndCloses)
{
    // Only ids above 999 are refused, so a node numbered 999 would be accepted and has to vanish
    // in the rollback for nodes() to be 0.
    ASSERT_TRUE(db_->run("SET TERM ^ ;\n"
                         "CREATE EXCEPTION E_NODE 'node refused'^\n"
                         "CREATE TRIGGER RELTP_REFUSE FOR RELTP BEFORE INSERT AS BEGIN "
                         "IF (NEW.ID_RTP > 999) THEN EXCEPTION E_NODE; END^\n"
                         "SET TERM ; ^\n"))
        << db_->log();
    ProcRun run(OBJECT, 4, 1);
    auto w = book("Деталь");
    for (int id : {2, 9}) w.doubleClick("?List", rowOf(w, id));
    w.press("?Select");
    auto m = ui().answerMessage(rt::Ok);
    EXPECT_EQ(m.text.rfind("Ошибка записи в RELTP.", 0), 0u) << m.text;
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(nodes(), 0);
    EXPECT_EQ(kits(), 0);
}

TEST_F(ObjectModes, NoTransactionWritesNothingAndKeepsTheWindow)
{
    ProcRun run(OBJECT, 4, 1);
    auto w = book("Деталь");
    w.click("?List", rowOf(w, 10));
    // Another station holds the technology tables for its own protected write.
    ASSERT_TRUE(rt::Session::current().begin(2, {"RELTP", "KOMPL"}));
    w.press("?Select");
    auto m = ui().message();
    EXPECT_FALSE(m.text.empty());
    EXPECT_EQ(m.caption, "Stop");
    // The message is answered while the tables are still held, and only then does the test roll
    // back, so the first press can't succeed late.
    ui().answer(rt::Ignore);  // go on
    rt::Session::current().rollback();
    rt::Session::release();
    EXPECT_TRUE(w.isOpen());
    EXPECT_EQ(nodes(), 0);
    EXPECT_EQ(kits(), 0);
    // The same window and current row are used again, which shows that the failed attempt left the
    // book able to write.
    w.press("?Select");  // now it goes through
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(kits(), 1);
}

}  // namespace
}  // namespace objtest

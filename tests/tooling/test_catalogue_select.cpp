// The selection into the technology: the nodes and rows one press writes under IDREL, the
// preselection, a failed write rolled back, and the alternatives note with its limit.
#include "tooling/CatalogueFixture.h"

#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "support/TestDb.h"

#include <algorithm>
#include <firebird/Interface.h>
#include <vector>

namespace tooltest {
namespace {

// Row number from 1 of the exact id in column 1, or 0 when it is not listed; callers that index
// rows subtract 1.
int rowOf(const rt::headless::Win& w, const char* list, const std::string& id)
{
    auto col = w.column(list, 1);
    auto it = std::find(col.begin(), col.end(), id);
    return it == col.end() ? 0 : static_cast<int>(it - col.begin()) + 1;
}

// Opens the catalogue for selection into node 10 and reads back what a press wrote there. The run
// is a member because open() returns while the window's thread is still working.
class Selection : public Catalogue {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; IDREL must then be in place before a window is
        // started.
        Catalogue::SetUp();
        glo::IDREL = 10;
    }
    // Ids written below node 10, joined by commas: positions from PEROB for kind 7, materials from
    // KOMPL for any other kind. The inner query sorts by the numeric id, so the result reads
    // 1,3,12,15 and not in text order.
    std::string under(int kind)
    {
        const char* sql = kind == 7
            ? "SELECT LIST(P.ID_OB, ',') FROM (SELECT P.ID_OB FROM RELTP R JOIN PEROB P ON P.ID_RTP = R.ID_RTP"
              " WHERE R.ID_ROD = 10 AND R.PRIZ = 7 ORDER BY P.ID_OB) P"
            : "SELECT LIST(P.ID_KTS, ',') FROM (SELECT P.ID_KTS FROM RELTP R JOIN KOMPL P ON P.ID_RTP = R.ID_RTP"
              " WHERE R.ID_ROD = 10 AND R.PRIZ = 6 ORDER BY P.ID_KTS) P";
        return scalar(sql);
    }
    // Starts the mode with request 4 and shows up to 60 rows. Mode 11 has the materials window and
    // list, any other mode the tooling ones. Assigning run_ destroys the previous run, so a test
    // waits for that one to end first.
    rt::headless::Win open(int priz)
    {
        run_ = start(priz, 4);
        auto w = ui_->window(priz == 11 ? kMaterials : kTooling).settle();
        w.visibleRows(priz == 11 ? "?Materials" : "?Positions", 60);
        w.resize(w.state().at.w, w.state().at.h);
        return w;
    }
    // Clicks the mark column of each id in the given order, which the alternatives note keeps. A
    // click toggles, so an id must be given once. A failed assertion leaves only this helper, not
    // the calling test.
    void mark(rt::headless::Win& w, const char* list, const std::vector<const char*>& which)
    {
        for (const char* id : which) {
            int r = rowOf(w, list, id);
            ASSERT_GT(r, 0) << id;
            w.click(list, r, 1);
        }
    }
    std::unique_ptr<testsupport::ProcRun> run_;
};

// Position 1 is already under node 10, so it opens marked and cannot be unmarked. Pressing ?Select
// must not write it a second time.
TEST_F(Selection, PreselectsAndWritesNothingNew)
{
    auto w = open(8);
    EXPECT_TRUE(w.enabled("?Select"));
    EXPECT_FALSE(w.enabled("?AddClass"));
    EXPECT_EQ(w.control("?Positions").rows.at(rowOf(w, "?Positions", "1") - 1).icon, 1);
    w.click("?Positions", rowOf(w, "?Positions", "1"), 1);  // flag 1 stays
    EXPECT_EQ(w.control("?Positions").rows.at(rowOf(w, "?Positions", "1") - 1).icon, 1);
    w.press("?Select");
    ASSERT_TRUE(run_->wait());
    EXPECT_EQ(run_->end().response, 2);
    EXPECT_EQ(under(7), "1");
}

// IDREL is 10 here too, so the missing preselection and the disabled ?Select come from the request
// alone.
TEST_F(Selection, WithoutRequestFourNothingIsPreselected)
{
    run_ = start(8, 0);
    auto w = ui_->window(kTooling).settle();
    EXPECT_FALSE(w.enabled("?Select"));
    for (const auto& r : w.control("?Positions").rows) EXPECT_NE(r.icon, 1);
    w.press("?Exit");
    ASSERT_TRUE(run_->wait());
}

TEST_F(Selection, ThreePositionsAndAMaterial)
{
    {
        auto w = open(8);
        mark(w, "?Positions", {"3", "12", "15"});
        w.press("?Select");
        ASSERT_TRUE(run_->wait());
        // Position 1 was there before; the press adds the three others.
        EXPECT_EQ(under(7), "1,3,12,15");
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM PEROB WHERE KOL_POB = 1 AND ID_OB IN (3, 12, 15)"), "3");
    }
    {
        auto w = open(11);
        mark(w, "?Materials", {"8"});
        w.press("?Select");
        ASSERT_TRUE(run_->wait());
        EXPECT_EQ(under(6), "7,8");
        // Only material 8 is counted, because 7 was under the node before the press.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KOMPL WHERE PRIZ_KK = 0 AND ID_SPEC IS NULL AND ID_KTS = 8"), "1");
    }
    // Reopened, the written rows are marked.
    auto w = open(8);
    for (const char* id : {"1", "3", "12", "15"})
        EXPECT_EQ(w.control("?Positions").rows.at(rowOf(w, "?Positions", id) - 1).icon, 1) << id;
    w.press("?Exit");
    ASSERT_TRUE(run_->wait());
}

// The trigger refuses position 12 only, so the node and row of position 3 have already been
// written when the error comes. The count of RELTP shows whether they were undone too.
TEST_F(Selection, FailedPerobAddLeavesNothing)
{
    // The second PEROB row is refused by the database: the first one goes back with it.
    ASSERT_TRUE(db_->run("CREATE EXCEPTION E_NO_PEROB 'refused';\n"
                         "SET TERM ^ ;\n"
                         "CREATE TRIGGER PEROB_NO FOR PEROB BEFORE INSERT AS BEGIN\n"
                         "  IF (NEW.ID_OB = 12) THEN EXCEPTION E_NO_PEROB;\n"
                         "END^\n"
                         "SET TERM ; ^\n"))
        << db_->log();
    const std::string before = scalar("SELECT COUNT(*) FROM RELTP");
    auto w = open(8);
    mark(w, "?Positions", {"3", "12"});
    w.press("?Select");
    auto m = ui_->message();
    EXPECT_NE(m.text.find("Ошибка записи в PEROB."), std::string::npos) << m.text;
    // The box has to be answered before wait(), since the procedure ends only after it.
    ui_->answer(rt::Ok);
    ASSERT_TRUE(run_->wait());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RELTP"), before);
    EXPECT_EQ(under(7), "1");
}

TEST_F(Selection, RelTpHeldByAnotherTransaction)
{
    auto w = open(8);
    mark(w, "?Positions", {"3"});
    // This session belongs to the test's thread, apart from the one the window works with.
    rt::Session& s = rt::Session::current();
    ASSERT_TRUE(s.begin(2));
    // Setting PRIZ to itself changes no value, yet the uncommitted update holds row 10 against
    // other transactions. It has to stay open until the box of the press has come, so the rollback
    // stands after the answer.
    ASSERT_TRUE(s.exec("UPDATE RELTP SET PRIZ = PRIZ WHERE ID_RTP = 10"));
    w.press("?Select");
    auto m = ui_->message();
    ui_->answer(rt::Ok);
    EXPECT_FALSE(m.text.empty());
    s.rollback();
    rt::Session::release();
    // The test accepts both outcomes, a window closed by the error and one still open; what counts
    // is that nothing was added.
    if (w.isOpen()) w.press("?Exit");
    ASSERT_TRUE(run_->wait());
    EXPECT_EQ(under(7), "1");
}

// A statement of the press that fails: its box, nothing of the press left behind, and the
// window closed for a node or row, kept for the alternatives note (a second press writes it).
TEST_F(Selection, AFailedStatementOfThePressWritesNothing)
{
    constexpr std::intptr_t kIoError = 335544344;  // isc_io_error
    struct Case {
        const char* what;
        int priz;
        std::vector<const char*> marks;
        int nth;  // the press reads the current row twice (view, table), then writes
        const char* told;
    };
    // Statements 1 and 2 are the reads. For each mark then follow the node's id, the node and its
    // row: 3, 4, 5 for the first and 6, 7, 8 for the second. The note is a single write, statement
    // 3. A statement added to the press shifts these numbers.
    const Case cases[] = {
        {"the node's id", 8, {"3"}, 3, "Ошибка записи в RELTP."},
        {"the node", 8, {"3"}, 4, "Ошибка записи в RELTP."},
        {"the PEROB row", 8, {"3"}, 5, "Ошибка записи в PEROB."},
        {"the second node", 8, {"3", "12"}, 7, "Ошибка записи в RELTP."},
        {"the second PEROB row", 8, {"3", "12"}, 8, "Ошибка записи в PEROB."},
        {"the material's node", 11, {"8"}, 4, "Ошибка записи в RELTP."},
        {"the KOMPL row", 11, {"8"}, 5, "Ошибка записи в KOMPL."},
        {"the second KOMPL row", 11, {"8", "31"}, 8, "Ошибка записи в KOMPL."},
        {"the alternatives note", 88, {"12", "15"}, 3, "Ошибка записи альтернатив: "},
    };
    // Row counts of the three tables and of the notes of kind 26 in one string, so a single
    // comparison shows a leftover in any of them.
    const auto written = [&] {
        return scalar("SELECT (SELECT COUNT(*) FROM RELTP) || '/' || (SELECT COUNT(*) FROM PEROB)"
                      " || '/' || (SELECT COUNT(*) FROM KOMPL) || '/' ||"
                      " (SELECT COUNT(*) FROM COMMENT WHERE CM_TAB = 26) FROM RDB$DATABASE");
    };
    // Taken once, as each failed press must leave the counts alone. The note's case has to stay
    // last: its second press really writes, and a later case would no longer match.
    const std::string before = written();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool note = c.priz == 88;
        glo::IDREL = note ? 11 : 10;
        auto w = open(c.priz);
        mark(w, c.priz == 11 ? "?Materials" : "?Positions", c.marks);
        // Settled before the failure is armed, so that statements caused by the marking are not
        // counted as part of the press.
        w.settle();
        rt::Session::failStatement(run_->thread(), c.nth, kIoError);
        w.press("?Select");
        auto m = ui_->message();
        ui_->answer(rt::Ok);
        // Disarmed before anything else runs on that thread; the second press of the note must go
        // through.
        rt::Session::failStatement(run_->thread(), 0, 0);
        if (note) {
            EXPECT_EQ(m.text.rfind(c.told, 0), 0u) << m.text;
            EXPECT_GT(m.text.size(), std::string(c.told).size()) << "the driver's text";
            w.settle();
            ASSERT_TRUE(w.isOpen());
            EXPECT_EQ(glo::IDREL.load(), 11);
        } else {
            // Here the box ends with the text of the table and has to hold something before it;
            // the note's box begins with its text and has the driver's after it.
            const std::string tail = std::string("\n") + c.told;  // after the file error
            ASSERT_GT(m.text.size(), tail.size()) << m.text;
            EXPECT_EQ(m.text.substr(m.text.size() - tail.size()), tail) << m.text;
            EXPECT_EQ(m.icon, rt::Icon::Hand);
            ASSERT_TRUE(run_->wait());
        }
        EXPECT_EQ(written(), before);
        EXPECT_EQ(under(7), "1");
        EXPECT_EQ(under(6), "7");
        EXPECT_FALSE(ui_->messagePending());
        if (note) {
            w.press("?Select");
            ASSERT_TRUE(run_->wait());
            // The list fills the first 100 characters, padded with blanks, and IDSOTR follows from
            // character 101.
            std::string want = "12,15";
            want.resize(100, ' ');
            EXPECT_EQ(scalar("SELECT COMS FROM COMMENT WHERE CM_TAB = 26 AND CM_ID = 11"),
                      want + std::to_string(glo::IDSOTR.load()));
            EXPECT_EQ(glo::IDREL.load(), 0);
        }
    }
}

// Covers a note without marks, one with ids of different lengths, and lists at both sides of the
// limit. A written note sets IDREL to 0, so it is set to 11 again before each opening.
TEST_F(Selection, AlternativesNoteAndItsLimit)
{
    glo::IDSOTR = 1;
    const auto note = [&] { return scalar("SELECT COMS FROM COMMENT WHERE CM_TAB = 26 AND CM_ID = 11"); };
    {
        glo::IDREL = 11;
        run_ = start(88, 4);
        auto w = ui_->window(kTooling).settle();
        w.press("?Select");
        ASSERT_TRUE(run_->wait());
        // Nothing was marked: the list is "0", padded to 100 characters, and the final "1" is
        // IDSOTR.
        EXPECT_EQ(note(), std::string("0") + std::string(99, ' ') + "1");
        EXPECT_EQ(glo::IDREL.load(), 0);
    }
    // Ids in the order marked, joined without blanks.
    exec("UPDATE OBOR SET ID_OB = 345 WHERE ID_OB = 13");
    exec("UPDATE OBOR SET ID_OB = 6789 WHERE ID_OB = 11");
    {
        glo::IDREL = 11;
        run_ = start(88, 4);
        auto w = ui_->window(kTooling).settle();
        w.visibleRows("?Positions", 60);
        w.resize(w.state().at.w, w.state().at.h);
        mark(w, "?Positions", {"12", "345", "6789"});
        w.press("?Select");
        ASSERT_TRUE(run_->wait());
        std::string want = "12,345,6789";
        want.resize(100, ' ');
        EXPECT_EQ(note(), want + "1");
    }
    // 99 characters pass, 100 are refused and the window stays.
    for (int length : {99, 100}) {
        SCOPED_TRACE(length);
        // Positions 100000.. make a list of the wanted length: 14 ids of 6 digits and commas.
        exec("DELETE FROM OBOR WHERE ID_OB >= 100000");
        std::vector<std::string> mine;
        int total = -1;
        // n ids of 6 digits with their commas take 7n - 1 characters, hence the start at -1. Both
        // lengths stop at 14 ids and 97 characters, as another id would make 104.
        for (int id = 100000; total + 7 <= length; ++id) {
            exec("INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI) VALUES (?, 72, 'Альт', ?)",
                 {rt::Value(id), rt::Value("A-" + std::to_string(id))});
            mine.push_back(std::to_string(id));
            total += 7;
        }
        // For 99 the pad is 2 and the first id becomes 10000000, for 100 it is 3 and the id
        // 100000000. The digits added to that one id make the list exactly as long as wanted.
        int pad = length - total;  // make up the rest with a longer id
        if (pad > 0) {
            exec("UPDATE OBOR SET ID_OB = ? WHERE ID_OB = 100000",
                 {rt::Value(static_cast<std::int64_t>(std::stoll("1" + std::string(5 + pad, '0'))))});
            mine[0] = "1" + std::string(5 + pad, '0');
        }
        glo::IDREL = 11;
        run_ = start(88, 4);
        auto w = ui_->window(kTooling).settle();
        w.type("?Search", "Альт");
        w.press("?SearchButton");
        for (const auto& id : mine) w.click("?Positions", rowOf(w, "?Positions", id), 1);
        w.press("?Select");
        if (length == 100) {
            EXPECT_EQ(ui_->message().text, "Превышено количество альтернатив!");
            ui_->answer(rt::Ok);
            w.settle();
            EXPECT_TRUE(w.isOpen());
            w.press("?Exit");
            ASSERT_TRUE(run_->wait());
            EXPECT_EQ(glo::IDREL.load(), 11);
        } else {
            ASSERT_TRUE(run_->wait());
            EXPECT_EQ(note().substr(0, 99).size(), 99u);
            // The 99 characters of the list leave one blank before IDSOTR, so the hundredth
            // character is still padding.
            EXPECT_EQ(note()[99], ' ');
            EXPECT_EQ(glo::IDREL.load(), 0);
        }
    }
}

}  // namespace
}  // namespace tooltest

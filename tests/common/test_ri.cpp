// The integrity rules of SPRAV, PARAMOSN, OBOR and KTS on a fresh database, with a second
// station (its own attachment on another thread) that changes or holds the rows, and a front
// end that records the warnings and answers them at once.
#include "common/DbHelpers.h"
#include "common/RecordingFrontend.h"
#include "common/Station.h"
#include "support/TestDb.h"

#include "common/RI.h"
#include "runtime/db/Table.h"
#include "shared/records/DEFECT.h"
#include "shared/records/KTS.h"
#include "shared/records/OBOR.h"
#include "shared/records/PARAMOSN.h"
#include "shared/records/SIGNALS.h"
#include "shared/records/SPRAV.h"
#include "shared/window/KeptError.h"
#include "shared/window/StandardWarnings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsupport::RecordingFrontend;
using testsupport::Station;
using testsupport::TestDb;

// One table of the rules, as a test drives it.
struct RuleCase {
    const char* name;
    const rt::TableDef& def;
    const char* pk;                       // the rule's primary key
    std::vector<const char*> pkFields;
    const char* insert;                   // ?s: the pk values
    const char* field;                    // a text field the form changes
    std::function<int()> remove;
    // Both rules answer 0 when the write was done. `update` takes 1 for a call from a form and 0
    // for one outside it, which decides the warning shown for a row changed elsewhere.
    std::function<int(int)> update;
};

// Tests pick entries by position: [0] is SPRAV, [2] is OBOR and [3] is KTS, so a new table belongs
// at the end. The list is static, which keeps the references that tests hold into it valid.
const std::vector<RuleCase>& ruleCases()
{
    static const std::vector<RuleCase> cases = {
        {"SPRAV", db::SPRAV, "PrimaryKey", {"ID_SPR"},
         "INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME) VALUES (?, 5, 'Ресурс')", "SPR:S_NAME",
         RIDelete_SPRAV, RIUpdate_SPRAV},
        {"PARAMOSN", db::PARAMOSN, "PK_PARAMOSN", {"ID_OB", "ID_PAROB"},
         "EXECUTE BLOCK (OB INTEGER = ?, PAR INTEGER = ?) AS BEGIN "
         "INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME) VALUES (:PAR, 17, 'Параметр'); "
         "INSERT INTO PARAMOSN (ID_OB, ID_PAROB, PRVAL) VALUES (:OB, :PAR, '10'); END",
         "PRO:PRVAL",
         RIDelete_PARAMOSN, RIUpdate_PARAMOSN},
        {"OBOR", db::OBOR, "PrimaryKey", {"ID_OB"},
         "INSERT INTO OBOR (ID_OB, NM_OB) VALUES (?, 'Приспособление')", "OBO:NM_OB",
         RIDelete_OBOR, RIUpdate_OBOR},
        {"KTS", db::KTS, "PK_KTS", {"ID_KTS"},
         "INSERT INTO KTS (ID_KTS, NAME_KTS, OBOZN) VALUES (?, 'Деталь', 'Д-1')",
         "KTS:NAME_KTS", RIDelete_KTS, RIUpdate_KTS},
    };
    return cases;
}

// One database serves the whole suite and rows stay in it from test to test, so the tests work on
// rows they add themselves under fresh numbers. The test thread keeps the four tables open and
// counted, as a form would. `ui` is built anew for each test and so starts with no warnings.
class Rules : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = new TestDb(TestDb::fromProject(false));
        ASSERT_TRUE(db_->ok()) << db_->log();
    }
    static void TearDownTestSuite()
    {
        // The session is let go before the database it is attached to is deleted.
        testsupport::releaseSession();
        delete db_;
        db_ = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(db_ && db_->ok());
        for (const RuleCase& c : ruleCases()) {
            rt::Table& t = rt::Table::of(c.def);
            ASSERT_TRUE(t.open()) << c.name << ": " << rt::Table::error().text;
            t.retain();
        }
        // An error kept by an earlier test could otherwise turn up in this one's warning.
        wnd::clearKeptError();
    }
    void TearDown() override
    {
        for (const RuleCase& c : ruleCases()) {
            rt::Table& t = rt::Table::of(c.def);
            // release() answers the uses that are left; the table is closed only when nobody
            // counts on it any more.
            if (t.release() == 0) t.close();
        }
        EXPECT_FALSE(rt::Table::inTransaction()) << "a rule left its transaction open";
    }

    static std::int32_t nextId() { return ++lastId_; }

    // Inserts a row of the case (committed) and answers its pk values.
    std::vector<rt::Value> addRow(const RuleCase& c)
    {
        // The values come in the order of pkFields, which is also the order of the ?s in `insert`
        // and of the conditions that countOf() builds.
        std::vector<rt::Value> pk;
        for (std::size_t i = 0; i < c.pkFields.size(); ++i) pk.emplace_back(nextId());
        std::string why;
        EXPECT_TRUE(testsupport::execSql(c.insert, pk, &why)) << why;
        return pk;
    }
    // The form's read: the row into the buffer, with a watch.
    bool readWatched(const RuleCase& c, const std::vector<rt::Value>& pk)
    {
        rt::Table& t = rt::Table::of(c.def);
        // Clearing the buffer leaves just the key fields set for the read. watch() has to come
        // before get(), because it is this read that the update rule later compares with the
        // stored row.
        t.rec().clear();
        for (std::size_t i = 0; i < pk.size(); ++i) t.rec().set(c.pkFields[i], pk[i]);
        t.watch();
        return t.get(*c.def.key(c.pk));
    }
    static std::string stored(const std::string& sql, const std::vector<rt::Value>& params)
    {
        return testsupport::scalar(sql, params);
    }
    static std::string countOf(const RuleCase& c, const std::vector<rt::Value>& pk)
    {
        // For PARAMOSN this gives "ID_OB = ? AND ID_PAROB = ?". The count comes back as text, so
        // tests compare it with "0" and "1".
        std::string where;
        for (const char* f : c.pkFields) where += std::string(where.empty() ? "" : " AND ") + f + " = ?";
        return stored("SELECT COUNT(*) FROM " + std::string(c.name) + " WHERE " + where, pk);
    }

    static TestDb* db_;
    static std::int32_t lastId_;
    RecordingFrontend ui;
};

TestDb* Rules::db_ = nullptr;
// One counter serves all the tables, so no number is used twice in the suite. If the update test
// runs first, SPRAV gets 50001, PARAMOSN the pair 50002 and 50003, OBOR 50004 and KTS 50005.
std::int32_t Rules::lastId_ = 50000;

TEST_F(Rules, UpdateWritesTheChangedRowOfEachTable)
{
    for (const RuleCase& c : ruleCases()) {
        SCOPED_TRACE(c.name);
        const auto pk = addRow(c);
        ASSERT_TRUE(readWatched(c, pk));
        rt::Table& t = rt::Table::of(c.def);
        t.rec().set(c.field, "Изменено");
        EXPECT_EQ(c.update(1), 0);
        EXPECT_TRUE(ui.boxes().empty());
        // Cuts off the three-letter prefix and its colon: "SPR:S_NAME" gives "S_NAME".
        const std::string col = std::string(c.field).substr(4);
        std::string where;
        for (const char* f : c.pkFields) where += std::string(where.empty() ? "" : " AND ") + f + " = ?";
        EXPECT_EQ(stored("SELECT " + col + " FROM " + c.name + " WHERE " + where, pk), "Изменено");
    }
}

TEST_F(Rules, DeleteRemovesTheRowOfEachTable)
{
    for (const RuleCase& c : ruleCases()) {
        SCOPED_TRACE(c.name);
        const auto pk = addRow(c);
        ASSERT_TRUE(readWatched(c, pk));
        EXPECT_EQ(c.remove(), 0);
        EXPECT_TRUE(ui.boxes().empty());
        EXPECT_EQ(countOf(c, pk), "0");
    }
}

TEST_F(Rules, RowChangedByAnotherStationIsShownAndTheNextWriteSucceeds)
{
    const RuleCase& c = ruleCases()[0];
    const auto pk = addRow(c);
    // The other station writes after this read, so the buffer is out of date when the rule runs.
    // The rule then answers 2, leaves the other station's row in place and loads it into the
    // buffer.
    ASSERT_TRUE(readWatched(c, pk));
    Station other;
    ASSERT_TRUE(other.change("UPDATE SPRAV SET S_NAME = 'Чужое', L_NAME = 'чужое' WHERE ID_SPR = " +
                             pk[0].toString()));

    rt::Table& t = rt::Table::of(db::SPRAV);
    t.rec().set("SPR:S_NAME", "Моё");
    EXPECT_EQ(RIUpdate_SPRAV(1), 2);
    auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Record Was Not Updated");
    EXPECT_EQ(boxes[0].text,
              "This record was changed by another station. Those changes will now be displayed. "
              "Use the Ditto Button or Ctrl+' to recall your changes.");
    EXPECT_EQ(t.rec().clip("SPR:S_NAME"), "Чужое") << "the buffer holds the stored row";
    EXPECT_EQ(t.rec().clip("SPR:L_NAME"), "чужое");
    EXPECT_EQ(stored("SELECT S_NAME FROM SPRAV WHERE ID_SPR = ?", pk), "Чужое");

    // The refusal reloaded the buffer, so entering the name again is enough. L_NAME keeps the
    // other station's value below, because this second write starts from the reloaded row and not
    // from the first read.
    t.rec().set("SPR:S_NAME", "Моё");
    EXPECT_EQ(RIUpdate_SPRAV(1), 0);
    EXPECT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(stored("SELECT S_NAME FROM SPRAV WHERE ID_SPR = ?", pk), "Моё");
    EXPECT_EQ(stored("SELECT L_NAME FROM SPRAV WHERE ID_SPR = ?", pk), "чужое");
}

TEST_F(Rules, ChangedRowOutsideAFormGivesTheUpdateWarning)
{
    const RuleCase& c = ruleCases()[2];  // OBOR
    const auto pk = addRow(c);
    ASSERT_TRUE(readWatched(c, pk));
    Station other;
    ASSERT_TRUE(other.change("UPDATE OBOR SET NM_OB = 'Чужое' WHERE ID_OB = " + pk[0].toString()));
    rt::Table::of(db::OBOR).rec().set("OBO:NM_OB", "Моё");
    // With 0 the same clash also answers 2 and reloads the buffer; the caption and the text are
    // what differ from the form's warning.
    EXPECT_EQ(RIUpdate_OBOR(0), 2);
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Update Operation Error");
    EXPECT_EQ(boxes[0].text, "This record was changed by another station.");
    EXPECT_EQ(rt::Table::of(db::OBOR).rec().clip("OBO:NM_OB"), "Чужое");
}

// A rule run on its own thread, so that a test can wait for it with a timeout; a rule
// waiting on the held rows is released by the holder's rollback at the latest.
template <typename F>
int runWithin(F rule, std::chrono::seconds limit, bool& inTime)
{
    // The session belongs to the thread that ran the rule, so it is released there, before the
    // result is handed over.
    auto done = std::async(std::launch::async, [&] {
        const int r = rule();
        testsupport::releaseSession();
        return r;
    });
    inTime = done.wait_for(limit) == std::future_status::ready;
    return inTime ? done.get() : -1;
}

TEST_F(Rules, RowHeldByAnotherStationRefusesWithinTheWait)
{
    const RuleCase& c = ruleCases()[0];
    const auto pk = addRow(c);
    const std::string id = pk[0].toString();
    Station other;
    // The change stays uncommitted on the other attachment. The row can still be read, so the
    // rules below get past their get() and are refused when they come to write.
    ASSERT_TRUE(other.hold("UPDATE SPRAV SET S_NAME = 'Держу' WHERE ID_SPR = " + id));

    struct Op { const char* operation; std::function<int()> rule; };
    const std::vector<Op> ops = {
        {"update", [&] {
             // Tables and buffers belong to a thread, and this runs on a new one, so what SetUp()
             // opened does not count here: the table is opened and the row read again. -2 marks a
             // failed read, which keeps it apart from the answers of the rule.
             rt::Table& t = rt::Table::of(db::SPRAV);
             t.open();
             t.rec().clear();
             t.rec().set("SPR:ID_SPR", pk[0]);
             t.watch();
             if (!t.get(*db::SPRAV.key("PrimaryKey"))) return -2;
             t.rec().set("SPR:S_NAME", "Моё");
             return RIUpdate_SPRAV(1);
         }},
        {"delete", [&] {
             rt::Table& t = rt::Table::of(db::SPRAV);
             t.open();
             t.rec().clear();
             t.rec().set("SPR:ID_SPR", pk[0]);
             if (!t.get(*db::SPRAV.key("PrimaryKey"))) return -2;
             return RIDelete_SPRAV();
         }},
    };
    for (const Op& op : ops) {
        SCOPED_TRACE(op.operation);
        ui.forget();
        const auto start = std::chrono::steady_clock::now();
        bool inTime = false;
        // There are two limits: 30 seconds tell a rule that hangs from one that returns, and 15
        // seconds are what a refusal may take.
        const int result = runWithin(op.rule, 30s, inTime);
        ASSERT_TRUE(inTime) << "the rule did not return while the rows were held";
        EXPECT_LT(std::chrono::steady_clock::now() - start, 15s);
        EXPECT_EQ(result, 1);
        const auto boxes = ui.boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Transaction Framing Error");
        const std::string Op = std::string(1, char(op.operation[0] - 32)) + (op.operation + 1);
        // rfind() from position 0 looks at the start of the text alone. The error code inside the
        // parentheses is left unchecked, and the words around it are compared.
        EXPECT_EQ(boxes[0].text.rfind("Error: (", 0), 0u) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(") attempting to frame the " + std::string(op.operation) +
                                     " transaction on SPRAV.  " + Op + " transaction cancelled."),
                  std::string::npos)
            << boxes[0].text;
    }
    // Once the holder has rolled back, the row has the name addRow() gave it: neither 'Держу' nor
    // 'Моё' was stored, and the refused delete left the row in place.
    ASSERT_TRUE(other.letGo());
    EXPECT_EQ(stored("SELECT S_NAME FROM SPRAV WHERE ID_SPR = ?", pk), "Ресурс");
    EXPECT_EQ(countOf(c, pk), "1");
}

TEST_F(Rules, DeleteRefusedByTheDatabaseShowsItsErrorOnce)
{
    // A parent, the insert of one child row that refers to it, and the foreign key by which the
    // database refuses the delete. The first ? of the insert is the child's own number, the second
    // the parent's.
    struct Refused {
        const RuleCase& parent;
        const char* child;
        const char* constraint;
        std::function<int()> remove;
    };
    const std::vector<Refused> cases = {
        {ruleCases()[0], "INSERT INTO SIGNALS (ID_SIG, ID_SPR) VALUES (?, ?)",
         "FK_SIGNALS_RELATIONS_SPRAV", RIDelete_SPRAV},
        {ruleCases()[0], "INSERT INTO ZAKAZ (ID_ZAK, ID_SPR) VALUES (?, ?)",
         "FK_ZAKAZ_RELATIONS_SPRAV", RIDelete_SPRAV},
        {ruleCases()[3], "INSERT INTO DEFECT (ID_DEF, ID_KTS) VALUES (?, ?)",
         "FK_DEFECT_RELATIONS_KTS", RIDelete_KTS},
    };
    for (const Refused& r : cases) {
        SCOPED_TRACE(r.child);
        ui.forget();
        const auto pk = addRow(r.parent);
        ASSERT_TRUE(testsupport::execSql(r.child, {rt::Value(nextId()), pk[0]}));
        ASSERT_TRUE(readWatched(r.parent, pk));
        EXPECT_EQ(r.remove(), 1);
        EXPECT_EQ(countOf(r.parent, pk), "1");
        auto boxes = ui.boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Delete Operation Error");
        const std::string tail = std::string(") was experienced when attempting to delete a record "
                                             "from the file ") + r.parent.name + ".";
        // The subtraction below is unsigned, so a text shorter than the tail has to stop the test
        // here.
        ASSERT_GE(boxes[0].text.size(), tail.size());
        EXPECT_EQ(boxes[0].text.substr(boxes[0].text.size() - tail.size()), tail) << boxes[0].text;
        // The rollback cleared the runtime's error; the warning still shows the refusal.
        EXPECT_TRUE(rt::Table::error().ok());
        // This is how the warning would read with an empty error in it. A different text that also
        // names the constraint shows that the kept error was used.
        EXPECT_NE(boxes[0].text, wnd::warningText(17, rt::Error{}, {r.parent.name}));
        EXPECT_NE(boxes[0].text.find(r.constraint), std::string::npos) << boxes[0].text;
        EXPECT_FALSE(wnd::hasKeptError()) << "the warning forgot the kept error";

        // The next warning shows the current error again.
        rt::Error current;
        current.code = 35;
        current.text = "Record Not Found";
        wnd::standardWarning(35, current, {"SIGNALS"});
        boxes = ui.boxes();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].text, wnd::warningText(35, current, {"SIGNALS"}));
    }
}

TEST_F(Rules, DeleteGivesBackTheChildTablesItOpened)
{
    const RuleCase& c = ruleCases()[0];
    // SIGNALS starts closed and uncounted, ZAKAZ open with one use. The rule has to hand both back
    // in that state; closing ZAKAZ or dropping its count would take the table away from the
    // caller.
    rt::Table& signals = rt::Table::of(db::SIGNALS);
    rt::Table& zakaz = rt::Table::of(db::ZAKAZ);
    ASSERT_EQ(signals.uses(), 0);
    ASSERT_TRUE(zakaz.open());
    zakaz.retain();  // the caller has ZAKAZ open already

    auto pk = addRow(c);
    ASSERT_TRUE(readWatched(c, pk));
    EXPECT_EQ(RIDelete_SPRAV(), 0);
    EXPECT_EQ(signals.uses(), 0);
    EXPECT_FALSE(signals.isOpen());
    EXPECT_EQ(zakaz.uses(), 1);
    EXPECT_TRUE(zakaz.isOpen());

    // This time the row has a child, so the rule leaves by its refusal, and the tables must be
    // given back on that way out too.
    pk = addRow(c);
    ASSERT_TRUE(testsupport::execSql("INSERT INTO SIGNALS (ID_SIG, ID_SPR) VALUES (?, ?)",
                                            {rt::Value(nextId()), pk[0]}));
    ASSERT_TRUE(readWatched(c, pk));
    EXPECT_EQ(RIDelete_SPRAV(), 1);
    EXPECT_EQ(signals.uses(), 0);
    EXPECT_FALSE(signals.isOpen());
    EXPECT_EQ(zakaz.uses(), 1);

    // TearDown() gives back just the tables of ruleCases(), so ZAKAZ is this test's own to close.
    zakaz.release();
    zakaz.close();
}

TEST_F(Rules, DeleteWalksEveryReferringChildRow)
{
    // Several referring rows of both children, then the rows of another parent: the walk
    // reads through them without refusing; the database's constraint decides.
    const RuleCase& c = ruleCases()[0];
    const auto pk = addRow(c);
    const auto other = addRow(c);
    // Rows 0 to 2 refer to `pk` and the other 37 to `other`. The three are deleted again before
    // the rule runs; the 37 that stay belong to another parent and must not hold up the delete.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(testsupport::execSql("INSERT INTO ZAKAZ (ID_ZAK, ID_SPR) VALUES (?, ?)",
                                                {rt::Value(nextId()), i < 3 ? pk[0] : other[0]}));
    ASSERT_TRUE(testsupport::execSql("DELETE FROM ZAKAZ WHERE ID_SPR = ?", pk));
    ASSERT_TRUE(readWatched(c, pk));
    EXPECT_EQ(RIDelete_SPRAV(), 0);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(countOf(c, pk), "0");
    EXPECT_EQ(countOf(c, other), "1");
}

// A failure injected into each statement of the delete in turn: every way out tells the user,
// deletes nothing unless it answers 0, leaves no transaction and gives the children back.
TEST_F(Rules, DeleteFaultAtEachStatement)
{
    const RuleCase& c = ruleCases()[0];
    // The SIGNALS rows added below refer to this neighbour and not to the row being deleted. The
    // child table is thus not empty, yet no foreign key stands in the way, so an answer of 1 comes
    // from the injected fault.
    const auto neighbour = addRow(c);
    bool sawChildWarning = false;
    for (int nth = 1; nth <= 8; ++nth) {
        SCOPED_TRACE("failing statement " + std::to_string(nth));
        ui.forget();
        const auto pk = addRow(c);
        ASSERT_TRUE(testsupport::execSql("INSERT INTO SIGNALS (ID_SIG, ID_SPR) VALUES (?, ?)",
                                                {rt::Value(nextId()), neighbour[0]}));
        ASSERT_TRUE(readWatched(c, pk));
        // The fault is set right before the rule and taken off right after it, so the test's own
        // inserts and counts neither use up `nth` nor fail.
        testsupport::failNthStatement(nth, testsupport::kIoError);
        const int result = RIDelete_SPRAV();
        testsupport::failNthStatement(0, 0);
        EXPECT_FALSE(rt::Table::inTransaction());
        EXPECT_EQ(rt::Table::of(db::SIGNALS).uses(), 0);
        EXPECT_EQ(rt::Table::of(db::ZAKAZ).uses(), 0);
        const auto boxes = ui.boxes();
        // A fault that the rule does not reach, or gets over, leaves the answer 0; the row must
        // then be gone and no warning shown.
        if (result == 0) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(countOf(c, pk), "0");
            continue;
        }
        EXPECT_EQ(result, 1);
        EXPECT_EQ(countOf(c, pk), "1");
        ASSERT_EQ(boxes.size(), 1u);
        const std::string& cap = boxes[0].caption;
        EXPECT_TRUE(cap == "Delete Operation Error" || cap == "Record Retrieval Error" ||
                    cap == "Transaction Framing Error")
            << cap;
        if (cap == "Record Retrieval Error") {
            sawChildWarning = true;
            EXPECT_TRUE(boxes[0].text.find("SIGNALS") != std::string::npos ||
                        boxes[0].text.find("ZAKAZ") != std::string::npos)
                << boxes[0].text;
        }
    }
    EXPECT_TRUE(sawChildWarning) << "no fault landed in a child walk";
}

}  // namespace

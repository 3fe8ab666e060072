// The session: bound values both ways, day numbers, the error state, the fault hook, the
// 2-second lock wait, a row callback that throws, and several processes on one file through
// the Classic engine.
#include "DbFixture.h"

#include <ibase.h>

#include <cstdio>
#include <thread>

using namespace dbtest;
using rt::Session;
using rt::Value;

namespace {

std::vector<rt::Row> select(std::string_view sql, const std::vector<Value>& params = {})
{
    std::vector<rt::Row> rows;
    EXPECT_TRUE(Session::current().exec(sql, params, [&](const rt::Row& r) {
        rows.push_back(r);
        return true;
    })) << Session::current().error().driverText;
    return rows;
}

}  // namespace

class SessionTest : public DbTest {};

TEST_F(SessionTest, BoundValuesComeBackWithTheirKinds)
{
    ASSERT_TRUE(Session::current().exec(
        "INSERT INTO ITEMS (ID, GRP, NAME, CODE, AMOUNT, RV, FLAGS, DAT) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {1, 7, "Гайка", Value(), 12.345, 0.25, 255, 4}));
    EXPECT_EQ(Session::current().affected(), 1);
    auto rows = select("SELECT ID, GRP, NAME, CODE, AMOUNT, RV, FLAGS, DAT FROM ITEMS WHERE ID = ?", {1});
    ASSERT_EQ(rows.size(), 1u);
    const auto& c = rows[0].cols;
    EXPECT_EQ(c[0], Value(1));
    EXPECT_EQ(c[1], Value(7));
    EXPECT_EQ(c[2], Value("Гайка"));
    EXPECT_TRUE(c[3].isNull());
    EXPECT_TRUE(c[4].isReal());
    EXPECT_DOUBLE_EQ(c[4].toReal(), 12.35);  // NUMERIC(12,2) rounds
    EXPECT_DOUBLE_EQ(c[5].toReal(), 0.25);
    EXPECT_EQ(c[6], Value(255));
    EXPECT_EQ(c[7], Value(4));
}

TEST_F(SessionTest, UserTextStaysAValue)
{
    std::string evil = "x'; DELETE FROM ITEMS; --";
    insert(1, 1, "keep", 1);
    ASSERT_TRUE(Session::current().exec("INSERT INTO ITEMS (ID, NAME) VALUES (?, ?)", {2, evil.substr(0, 10)}));
    auto rows = select("SELECT COUNT(*) FROM ITEMS WHERE NAME = ?", {evil.substr(0, 10)});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cols[0], Value(1));
    EXPECT_EQ(select("SELECT ID FROM ITEMS").size(), 2u);
}

// A statement keeps the parameter format of its last call: a call with other kinds, a
// longer text or a null must get a format of its own, not the kept one.
TEST_F(SessionTest, OneStatementTakesParametersOfChangingKinds)
{
    insert(1, 1, "Гайка", 1);
    insert(2, 1, std::string(10, 'w'), 2);
    const std::string sql = "SELECT COUNT(*) FROM ITEMS WHERE NAME = ? OR ID = ?";
    struct Case {
        Value name, id;
        std::int64_t count;
    } cases[] = {
        {"Гайка", 0, 1},
        {std::string(10, 'w'), Value(), 1},
        {"ЖЖЖЖЖЖЖЖЖЖ", 1, 1},           // ten letters of two bytes each: the column's most
        {Value(), 2, 1},
        {7, "1", 1},                      // an integer for the text, a text for the integer
        {"Гайка", 2.0, 2},
        {"Г", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toString() + " / " + c.id.toString());
        auto rows = select(sql, {c.name, c.id});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].cols[0], Value(c.count));
    }
}

// Day 0 is 28 December 1800, day 4 is 1 January 1801; the database keeps calendar dates.
// A VARCHAR parameter's length is a 16-bit word: past 65535 bytes a text must not arrive cut
// to the rest of its length, but whole (and be refused where it does not fit).
TEST_F(SessionTest, TextsLongerThanAVarcharArriveWhole)
{
    std::string longText;
    for (int i = 0; i < 40000; ++i) longText += "ж";  // 80000 bytes
    auto rows = select("SELECT CAST(? AS BLOB SUB_TYPE TEXT) FROM RDB$DATABASE", {longText});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cols[0].toString(), longText);

    // 65536 + 5 bytes: cut to the length word, it would be "xxxxx" and fit NAME.
    const std::string wraps(65536 + 5, 'x');
    EXPECT_FALSE(Session::current().exec("INSERT INTO ITEMS (ID, NAME) VALUES (?, ?)", {1, wraps}));
    EXPECT_NE(Session::current().error().code, 0);
    EXPECT_TRUE(select("SELECT ID FROM ITEMS").empty());
}

// Times and stamps come back as the text Firebird writes for them.
TEST_F(SessionTest, TimesAndStampsComeBackAsText)
{
    auto rows = select("SELECT CAST('2026-12-31 02:30:01.1234' AS TIMESTAMP),"
                       " CAST('23:59:59.9999' AS TIME), CAST(NULL AS TIMESTAMP),"
                       " CURRENT_TIMESTAMP FROM RDB$DATABASE");
    ASSERT_EQ(rows.size(), 1u);
    const auto& c = rows[0].cols;
    EXPECT_EQ(c[0], Value("31-DEC-2026 2:30:01.1234"));
    EXPECT_EQ(c[1], Value("23:59:59.9999"));
    EXPECT_TRUE(c[2].isNull());
    EXPECT_TRUE(c[3].isString());
    EXPECT_FALSE(c[3].toString().empty());
}

TEST_F(SessionTest, DayNumbersMapToCalendarDates)
{
    struct Case {
        int day;
        const char* date;
    } cases[] = {{0, "1800-12-28"}, {4, "1801-01-01"}, {36162, "1899-12-31"},
                 {21048, "1858-08-14"}, {21143, "1858-11-17"}, {81634, "2024-06-30"}, {82278, "2026-04-05"}};
    int id = 0;
    for (const auto& c : cases) {
        ++id;
        ASSERT_TRUE(Session::current().exec("INSERT INTO ITEMS (ID, DAT) VALUES (?, ?)", {id, c.day}));
        auto rows = select("SELECT CAST(DAT AS VARCHAR(10)), DAT FROM ITEMS WHERE ID = ?", {id});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].cols[0], Value(c.date)) << c.day;
        EXPECT_EQ(rows[0].cols[1], Value(c.day)) << c.date;
        auto back = select("SELECT ID FROM ITEMS WHERE DAT = CAST(? AS DATE)", {c.date});
        ASSERT_EQ(back.size(), 1u) << c.date;
    }
}

TEST_F(SessionTest, FailureCarriesRuntimeAndDriverCodes)
{
    EXPECT_FALSE(Session::current().exec("SELECT NOPE FROM ITEMS"));
    const rt::Error& e = Session::current().error();
    EXPECT_EQ(e.code, 90);
    EXPECT_EQ(e.text, "File System Error");
    EXPECT_NE(e.driverCode, 0);
    EXPECT_NE(e.driverText.find("NOPE"), std::string::npos) << e.driverText;
    EXPECT_EQ(e.sql, "SELECT NOPE FROM ITEMS");
    EXPECT_TRUE(Session::current().errorHas(isc_dsql_field_err));

    insert(1, 1, "a", 1);
    EXPECT_FALSE(Session::current().exec("INSERT INTO ITEMS (ID) VALUES (?)", {1}));
    EXPECT_EQ(Session::current().error().code, 40);

    EXPECT_TRUE(Session::current().exec("SELECT ID FROM ITEMS"));
    EXPECT_TRUE(Session::current().error().ok());
}

TEST_F(SessionTest, FaultHookFailsTheNthStatementOnly)
{
    insert(1, 1, "a", 1);
    Session::failStatement(2, isc_lock_conflict);
    EXPECT_TRUE(Session::current().exec("SELECT ID FROM ITEMS"));
    EXPECT_FALSE(Session::current().exec("UPDATE ITEMS SET CODE = 2"));
    EXPECT_EQ(Session::current().error().code, 100);
    EXPECT_EQ(Session::current().error().driverCode, isc_lock_conflict);
    EXPECT_FALSE(Session::current().error().driverText.empty());
    auto rows = select("SELECT CODE FROM ITEMS");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cols[0], Value(1));  // the failed statement never ran
    EXPECT_TRUE(Session::current().exec("UPDATE ITEMS SET CODE = 2"));
}

TEST_F(SessionTest, StatementsOfAFrameCommitOrRollBackTogether)
{
    ASSERT_TRUE(Session::current().begin());
    insert(1, 1, "a", 1);
    insert(2, 1, "b", 2);
    EXPECT_EQ(select("SELECT ID FROM ITEMS").size(), 2u);  // the frame sees its own rows
    ASSERT_TRUE(Session::current().rollback());
    EXPECT_FALSE(Session::current().inTransaction());
    EXPECT_TRUE(select("SELECT ID FROM ITEMS").empty());

    ASSERT_TRUE(Session::current().begin());
    insert(3, 1, "c", 3);
    ASSERT_TRUE(Session::current().commit());
    EXPECT_EQ(select("SELECT ID FROM ITEMS").size(), 1u);
}

// A commit the database refuses rolls the frame back and tells its own Firebird codes, not
// those of a statement that failed in the frame before it.
TEST_F(SessionTest, ARefusedCommitRollsBackAndTellsItsOwnCodes)
{
    ASSERT_TRUE(db_->run("CREATE EXCEPTION E_REFUSED 'refused';\n"
                         "SET TERM ^ ;\n"
                         "CREATE TRIGGER T_REFUSE ON TRANSACTION COMMIT AS BEGIN\n"
                         "  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'REFUSE') = '1') THEN\n"
                         "    EXCEPTION E_REFUSED;\n"
                         "END^\n"
                         "SET TERM ; ^\n"))
        << db_->log();
    ASSERT_TRUE(Session::current().begin());
    insert(1, 1, "a", 1);
    ASSERT_TRUE(Session::current().exec(
        "SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'REFUSE', '1') FROM RDB$DATABASE"));
    EXPECT_FALSE(Session::current().exec("SELECT 1 FROM NO_SUCH_TABLE"));
    EXPECT_FALSE(Session::current().commit());
    EXPECT_EQ(Session::current().error().code, 100);
    EXPECT_TRUE(Session::current().errorHas(isc_except));
    EXPECT_FALSE(Session::current().errorHas(isc_dsql_relation_err));
    EXPECT_FALSE(Session::current().inTransaction());
    EXPECT_TRUE(select("SELECT ID FROM ITEMS").empty());
}

// Another attachment holds the row for longer than the wait: the write fails, it never hangs.
TEST_F(SessionTest, RowLockHeldByAnotherAttachmentFailsAfterTheWait)
{
    insert(1, 1, "a", 1);
    Signal held, done;
    std::thread other([&] {
        Session& s = Session::current();
        EXPECT_TRUE(s.begin());
        EXPECT_TRUE(s.exec("UPDATE ITEMS SET CODE = 5 WHERE ID = 1"));
        held.raise();
        done.wait();
        s.rollback();
        Session::release();
    });
    ASSERT_TRUE(held.wait());
    auto start = std::chrono::steady_clock::now();
    bool ok = Session::current().exec("UPDATE ITEMS SET CODE = 6 WHERE ID = 1");
    auto waited = std::chrono::steady_clock::now() - start;
    done.raise();
    other.join();
    EXPECT_FALSE(ok);
    EXPECT_EQ(Session::current().error().code, 100) << Session::current().error().driverText;
    EXPECT_GE(waited, std::chrono::milliseconds(900));  // it waited, not failed at once
    auto rows = select("SELECT CODE FROM ITEMS");
    EXPECT_EQ(rows.at(0).cols[0], Value(1));
}

TEST_F(SessionTest, FrameOverATableAnotherFrameWritesFailsAfterTheWait)
{
    insert(1, 1, "a", 1);
    Signal held, done;
    std::thread other([&] {
        Session& s = Session::current();
        EXPECT_TRUE(s.begin(2, {"ITEMS"}));
        EXPECT_TRUE(s.exec("UPDATE ITEMS SET CODE = 5 WHERE ID = 1"));
        held.raise();
        done.wait();
        s.commit();
        Session::release();
    });
    ASSERT_TRUE(held.wait());
    bool ok = Session::current().begin(2, {"ITEMS"});
    rt::Error e = Session::current().error();
    done.raise();
    other.join();
    EXPECT_FALSE(ok);
    EXPECT_EQ(e.code, 100) << e.driverText;
    EXPECT_FALSE(Session::current().inTransaction());
    EXPECT_TRUE(Session::current().begin(2, {"ITEMS"})) << Session::current().error().driverText;
    EXPECT_TRUE(Session::current().commit());
}

// While this process has the file open, another process (isql-fb) reads and writes it.
TEST_F(SessionTest, AnotherProcessOpensTheSameFile)
{
    insert(1, 1, "a", 1);
    ASSERT_EQ(select("SELECT ID FROM ITEMS").size(), 1u);  // attached now
    std::string cmd = "printf 'INSERT INTO ITEMS (ID) VALUES (2);\\nCOMMIT;\\nSELECT COUNT(*) FROM ITEMS;\\n' | "
                      "isql-fb -q -b '" + db_->path() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    int rc = pclose(p);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find('2'), std::string::npos) << out;
    EXPECT_EQ(select("SELECT ID FROM ITEMS").size(), 2u);
}

TEST_F(SessionTest, StatementCacheStaysBoundedAndCorrect)
{
    insert(1, 1, "a", 1);
    for (int i = 0; i < 200; ++i) {
        auto rows = select("SELECT ID + " + std::to_string(i) + " FROM ITEMS");
        ASSERT_EQ(rows.size(), 1u);
        ASSERT_EQ(rows[0].cols[0], Value(1 + i));
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(select("SELECT ID + 5 FROM ITEMS").at(0).cols[0], Value(6));
}

// A row callback may run statements of its own, the same text included, and may push the
// cache past its bound, without disturbing the cursor it is called from.
TEST_F(SessionTest, StatementsRunFromInsideARowCallback)
{
    for (int i = 1; i <= 5; ++i) insert(i, 1, "n" + std::to_string(i), i * 10);
    const std::string outer = "SELECT ID FROM ITEMS ORDER BY ID";
    std::vector<std::int64_t> ids, inner;
    ASSERT_TRUE(Session::current().exec(outer, {}, [&](const rt::Row& r) {
        ids.push_back(r.cols[0].toInt());
        EXPECT_TRUE(Session::current().exec(outer, {}, [&](const rt::Row& x) {
            inner.push_back(x.cols[0].toInt());
            return false;
        }));
        for (int k = 0; k < 70; ++k)
            EXPECT_TRUE(Session::current().exec("SELECT CODE + " + std::to_string(k) +
                                                " FROM ITEMS WHERE ID = ?", {r.cols[0]}));
        return true;
    })) << Session::current().error().driverText;
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(inner, (std::vector<std::int64_t>{1, 1, 1, 1, 1}));
}

// Reads outside a frame share a read-only transaction; a SELECT from a procedure that writes
// runs again in a transaction that may write, and its write is committed.
TEST_F(SessionTest, SelectFromAWritingProcedureIsCommitted)
{
    ASSERT_TRUE(Session::current().exec(
        "CREATE PROCEDURE ADD_ITEM (N INTEGER) RETURNS (R INTEGER) AS BEGIN "
        "INSERT INTO ITEMS (ID) VALUES (:N); R = :N; SUSPEND; END"));
    Session::release();
    auto rows = select("SELECT R FROM ADD_ITEM(?)", {7});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cols[0], Value(7));
    Session::release();
    EXPECT_EQ(select("SELECT ID FROM ITEMS").size(), 1u);
}

TEST(SessionAttach, AMissingFileIsTheDriversError)
{
    Session::release();
    Session::configure("/nonexistent-folder/none.fdb");
    EXPECT_FALSE(Session::current().exec("SELECT 1 FROM RDB$DATABASE"));
    EXPECT_EQ(Session::current().error().code, 90);
    EXPECT_NE(Session::current().error().driverCode, 0);
    EXPECT_FALSE(Session::current().error().driverText.empty());
    rt::Table& t = rt::Table::of(items());
    EXPECT_FALSE(t.open());
    EXPECT_EQ(rt::Table::error().code, 90);
    Session::release();
}

// The codes asked after a failed attach are that failure's, not those of the failure before:
// a table that was missing while the database answered is not "not found" once it is gone.
TEST_F(SessionTest, AFailedAttachReplacesTheCodesOfTheFailureBefore)
{
    EXPECT_FALSE(Session::current().exec("SELECT 1 FROM NO_SUCH_TABLE"));
    ASSERT_TRUE(Session::current().errorHas(isc_dsql_relation_err));
    const std::string was = Session::connection();
    Session::configure("/nonexistent-folder/none.fdb");
    EXPECT_FALSE(Session::current().exec("SELECT 1 FROM RDB$DATABASE"));
    EXPECT_FALSE(Session::current().errorHas(isc_dsql_relation_err));
    rt::Table& t = rt::Table::of(items());
    EXPECT_FALSE(t.open());
    EXPECT_EQ(rt::Table::error().code, 90) << "not File Not Found: the database is what is missing";
    Session::configure(was);
}

// What a thread was told stays as told while another thread configures the next database.
TEST(SessionAttach, AConnectionReadStaysWhileAnotherThreadConfigures)
{
    const std::string before = Session::connection();
    const std::string& seen = Session::connection();
    std::thread([] { Session::configure("/nonexistent-folder/other.fdb"); }).join();
    EXPECT_EQ(seen, before);
    EXPECT_EQ(Session::connection(), "/nonexistent-folder/other.fdb");
    Session::configure(before);
}

// A row callback that throws: exec lets the exception through with its cursor closed and a
// transaction of its own rolled back, so the same statement runs again at once, the session
// has no frame, and a write the callback saw is not there, nor its lock.
TEST_F(SessionTest, ARowCallbackThatThrowsLeavesNothingOpen)
{
    struct Thrown {};
    const std::string all = "SELECT ID FROM ITEMS ORDER BY ID";
    struct Case {
        const char* name;
        std::string sql;
        std::vector<Value> params;
        int throwAt;        // the row (1-based) whose callback throws
        bool nested;        // the throw comes from the same text run inside the callback
        std::int64_t rows;  // rows in ITEMS after the throw
    } cases[] = {
        {"first row of a read", all, {}, 1, false, 3},
        {"a later row of a read", all, {}, 2, false, 3},
        {"the same read inside its own callback", all, {}, 1, true, 3},
        {"the row of an insert", "INSERT INTO ITEMS (ID, FLAGS) VALUES (?, ?) RETURNING ID", {9, 9}, 1, false, 3},
        {"the row of an update", "UPDATE ITEMS SET CODE = 99 WHERE ID = ? RETURNING CODE", {1}, 1, false, 3},
    };
    for (int i = 1; i <= 3; ++i) insert(i, 1, "n" + std::to_string(i), i);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session& s = Session::current();
        int seen = 0;
        std::function<bool(rt::Row&)> onRow = [&](rt::Row&) {
            if (++seen == c.throwAt) {
                if (!c.nested) throw Thrown{};
                s.exec(c.sql, c.params, [](rt::Row&) -> bool { throw Thrown{}; });
            }
            return true;
        };
        EXPECT_THROW(s.exec(c.sql, c.params, onRow), Thrown);
        EXPECT_FALSE(s.inTransaction());
        // The statement again, whole: a cursor left open would refuse to open a second time.
        seen = 0;
        std::vector<rt::Row> again;
        ASSERT_TRUE(s.exec(c.sql, c.params, [&](rt::Row& r) {
            again.push_back(r);
            return true;
        })) << s.error().driverText;
        EXPECT_EQ(again.size(), c.sql == all ? 3u : 1u);
        // The run again wrote for good what the thrown one must not have kept.
        ASSERT_TRUE(s.exec("DELETE FROM ITEMS WHERE ID = 9"));
        ASSERT_TRUE(s.exec("UPDATE ITEMS SET CODE = ID"));
        EXPECT_EQ(select("SELECT ID FROM ITEMS").size(), static_cast<std::size_t>(c.rows));
    }
}

// A throw from the row of a write leaves no lock: another thread writes the row at once (it
// would fail after the 2-second wait with error 100 were the write's transaction still open).
TEST_F(SessionTest, ARowCallbackThatThrowsLeavesNoLockForAnotherThread)
{
    insert(1, 1, "a", 1);
    EXPECT_THROW(Session::current().exec("UPDATE ITEMS SET CODE = 5 WHERE ID = 1 RETURNING CODE", {},
                                         [](rt::Row&) -> bool { throw std::runtime_error("row"); }),
                 std::runtime_error);
    bool ok = false;
    rt::Error e;
    std::thread other([&] {
        ok = Session::current().exec("UPDATE ITEMS SET CODE = 6 WHERE ID = 1");
        e = Session::current().error();
        Session::release();
    });
    other.join();
    EXPECT_TRUE(ok) << e.code << " " << e.driverText;
    EXPECT_EQ(select("SELECT CODE FROM ITEMS").at(0).cols[0], Value(6));
}

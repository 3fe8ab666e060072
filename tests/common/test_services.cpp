// The common-services library on a fresh demo database: look-ups, sequences, rights, long
// texts and the message boxes they show, recorded by a front end that answers at once.
#include "common/RecordingFrontend.h"
#include "support/TestDb.h"

#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "shared/Globals.h"
#include "shared/records/COMMENT.h"
#include "shared/records/PassThrough.h"
#include "shared/services/Services.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::RecordingFrontend;
using testsupport::TestDb;

// The tests share one database, made once for the suite, and what they write stays for the next
// ones. They therefore use keys of their own, such as owners 500, 600, 700 and 800 for comments,
// and a new test has to do the same.
class Services : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = new TestDb(TestDb::fromProject(true));
        ASSERT_TRUE(db_->ok()) << db_->log();
    }
    static void TearDownTestSuite()
    {
        // The session is let go before its database is deleted, so no connection is still open on
        // it at that point.
        rt::Session::release();
        delete db_;
        db_ = nullptr;
    }
    void SetUp() override
    {
        // A failed set-up of the suite leaves db_ null or not ok; each test then stops here
        // instead of running without a database.
        ASSERT_TRUE(db_ && db_->ok());
        // Several tests switch the current employee in this global, so it goes back to the
        // administrator before each one.
        glo::IDSOTR = 1;
    }

    // Runs any statement and gives the first column of its first row as text. An empty answer may
    // mean no row, a null or a failure, so the tests that care also look at the boxes or the last
    // error.
    static std::string one(const std::string& sql) { return GET_STRING(sql, 1); }

    static TestDb* db_;
    // A new recorder for each test, so the boxes counted are those of that test alone.
    RecordingFrontend ui;
};

TestDb* Services::db_ = nullptr;

TEST(SqlText, DoublesQuotesAndChecksNames)
{
    // doubled is the text with its quotes doubled, and literal is the same between outer quotes.
    // Two quotes in a row become four and then six, and an empty text still gives a valid literal.
    struct Case { const char* in; const char* doubled; const char* literal; };
    for (const Case& c : {Case{"", "", "''"}, Case{"abc", "abc", "'abc'"},
                          Case{"O'Neil", "O''Neil", "'O''Neil'"},
                          Case{"''", "''''", "''''''"},
                          Case{"Ключ 'А'", "Ключ ''А''", "'Ключ ''А'''"}}) {
        EXPECT_EQ(svc::doubleQuotes(c.in), c.doubled) << c.in;
        EXPECT_EQ(svc::sqlLiteral(c.in), c.literal) << c.in;
    }
    // A name cannot be passed as a quoted value, so its characters are checked instead: letters of
    // either case, digits, underscore and dollar pass.
    for (const char* good : {"S_SPRAV", "s_kts", "GEN$1", "_X"})
        EXPECT_TRUE(svc::isSqlIdentifier(good)) << good;
    // An empty name, a leading digit, a space, a semicolon, a hyphen or a quote of either kind is
    // enough to refuse it.
    for (const char* bad : {"", "1ABC", "S_SPRAV; DELETE FROM SPRAV", "A B", "A'B", "A-B",
                            "\"S_SPRAV\""})
        EXPECT_FALSE(svc::isSqlIdentifier(bad)) << bad;
}

TEST_F(Services, GetStringAnswersTheFirstValueOrNothing)
{
    EXPECT_EQ(one("SELECT S_NAME FROM SPRAV WHERE ID_SPR = 1"), "шт");
    EXPECT_EQ(one("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 2 ORDER BY ID_SPR"), "1");
    EXPECT_EQ(one("SELECT S_NAME FROM SPRAV WHERE ID_SPR = -5"), "");
    EXPECT_EQ(one("SELECT L_NAME FROM SPRAV WHERE ID_SPR = 101"), "");  // null
    EXPECT_TRUE(ui.boxes().empty());
}

// A change with RETURNING answers the returned value, here the new key; a plain UPDATE or DELETE
// answers nothing. The look-ups in between tell that empty answer from a change that did not
// happen, and the apostrophe goes through sqlLiteral and comes back single.
TEST_F(Services, GetStringRunsChangesAndTheirReturning)
{
    const std::string id = one(
        "INSERT INTO SPRAV (PRIZ_SPR, S_NAME) VALUES (77, " + svc::sqlLiteral("Д'Артаньян") +
        ") RETURNING ID_SPR");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(one("SELECT S_NAME FROM SPRAV WHERE ID_SPR = " + id), "Д'Артаньян");
    EXPECT_EQ(one("UPDATE SPRAV SET L_NAME = 'x' WHERE ID_SPR = " + id), "");
    EXPECT_EQ(one("SELECT L_NAME FROM SPRAV WHERE ID_SPR = " + id), "x");
    EXPECT_EQ(one("DELETE FROM SPRAV WHERE ID_SPR = " + id), "");
    EXPECT_EQ(one("SELECT COUNT(*) FROM SPRAV WHERE ID_SPR = " + id), "0");
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(Services, GetStringRunsInsideTheCallersTransaction)
{
    rt::Session& s = rt::Session::current();
    // The insert has to join this open transaction. If GET_STRING committed on its own, the
    // rollback below would leave the row behind and the count would be 1.
    ASSERT_TRUE(s.begin(2));
    const std::string id =
        one("INSERT INTO SPRAV (PRIZ_SPR, S_NAME) VALUES (77, 'временная') RETURNING ID_SPR");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(one("SELECT S_NAME FROM SPRAV WHERE ID_SPR = " + id), "временная");
    const std::int32_t key = F_SEQ("S_SPRAV");
    EXPECT_GT(key, 0);
    ASSERT_TRUE(s.rollback());
    EXPECT_EQ(one("SELECT COUNT(*) FROM SPRAV WHERE ID_SPR = " + id), "0");
    EXPECT_GT(F_SEQ("S_SPRAV"), key) << "a sequence does not roll back";
}

TEST_F(Services, GetStringTellsAFailureAndAnswersNothing)
{
    // The box must carry both the statement and the server's message. The column name occurs in
    // the statement too, so the second search would also pass on the statement alone.
    const std::string bad = "SELECT NO_SUCH_COLUMN FROM SPRAV";
    EXPECT_EQ(one(bad), "");
    EXPECT_FALSE(svc::lastServiceError().ok());
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(bad), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("NO_SUCH_COLUMN"), std::string::npos) << boxes[0].text;
    // A good statement after the failure clears the last error, so the error speaks for the latest
    // call and not for any earlier one.
    EXPECT_EQ(one("SELECT 1 FROM RDB$DATABASE"), "1");
    EXPECT_TRUE(svc::lastServiceError().ok());
}

TEST_F(Services, SequenceGivesRisingKeysAndZeroOnFailure)
{
    const std::int32_t a = F_SEQ("S_SPRAV");
    const std::int32_t b = F_SEQ("S_SPRAV");
    EXPECT_GT(a, 0);
    // The sequence steps by one, and nothing else draws from it between the two calls.
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(F_SEQ("NO_SUCH_SEQUENCE"), 0);
    const std::string before = one("SELECT COUNT(*) FROM SPRAV");
    // The name becomes part of the statement's text, so a name carrying a second statement must be
    // refused. The answer is 0 as for an unknown sequence, and the unchanged row count shows that
    // the DELETE did not run.
    EXPECT_EQ(F_SEQ("S_SPRAV FROM RDB$DATABASE; DELETE FROM SPRAV"), 0);
    EXPECT_FALSE(svc::lastServiceError().ok());
    EXPECT_EQ(one("SELECT COUNT(*) FROM SPRAV"), before);
}

TEST_F(Services, SpravColumnsByRecordNumber)
{
    struct Case { std::int32_t id; int column; const char* text; };
    // Columns count from 1: for record 1, column 5 is the short name and column 6 the long one. A
    // null (record 101), a column number of 0 or 10 and an unknown record give the same empty
    // text, with no way to tell them apart.
    for (const Case& c : {Case{1, 5, "шт"}, Case{1, 6, "штука"}, Case{1, 7, "796"},
                          Case{1, 3, "2"}, Case{1, 1, "1"}, Case{101, 6, ""},
                          Case{1, 0, ""}, Case{1, 10, ""}, Case{-1, 5, ""}})
        EXPECT_EQ(GET_SPRAV(c.id, c.column), c.text) << c.id << " column " << c.column;
}

TEST_F(Services, SiteParametersAndNames)
{
    EXPECT_EQ(GET_PARAM("VS_ORVZ"), "28.12.2026 15:30");
    EXPECT_EQ(GET_PARAM("GTOOL"), "stock.fdb");
    // The apostrophe in the name must not break the look-up; it ends as a parameter that is not
    // found.
    EXPECT_EQ(GET_PARAM("NO SUCH ' PARAM"), "");
    EXPECT_EQ(FIO(1), "Администратор И.П.");
    EXPECT_EQ(FIO(2), "Технологова М.С.");
    EXPECT_EQ(FIO(99999), "");
}

// Demo rights: group 20 (employee 1) writes every area; group 21 (employee 2) reads areas 8,
// 19 and 42 only; employee 4 has no group.
TEST_F(Services, AreaRights)
{
    // Level 1 asks to read and 2 to write; show 1 lets a refusal open a box. For employee 2 in
    // area 8, reading is granted, writing with show 1 is refused with one box, and writing with
    // show 0 is refused silently. Area 77 is refused even to employee 1, so a right needs its own
    // row.
    struct Case { std::int32_t user; int area, level, show; int granted; bool told; };
    const Case cases[] = {
        {1, 8, 2, 1, 1, false},   {1, 25, 2, 0, 1, false}, {1, 99, 1, 1, 1, false},
        {2, 8, 1, 1, 1, false},   {2, 8, 2, 1, 0, true},   {2, 8, 2, 0, 0, false},
        {2, 19, 2, 1, 0, true},   {2, 19, 1, 1, 1, false}, {4, 8, 1, 1, 0, true},   {99999, 8, 1, 1, 0, true},
        {99999, 8, 1, 0, 0, false}, {1, 77, 1, 1, 0, true}, {1, 77, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Drops the boxes of the case before, since the count below is for one case.
        ui.forget();
        glo::IDSOTR = c.user;
        EXPECT_EQ(DOSTUP(c.area, c.level, c.show) != 0, c.granted != 0)
            << "user " << c.user << " area " << c.area << " level " << c.level;
        const auto boxes = ui.boxes();
        EXPECT_EQ(boxes.size(), c.told ? 1u : 0u) << "user " << c.user << " area " << c.area;
        if (c.told && !boxes.empty()) {
            EXPECT_EQ(boxes[0].caption, "Внимание !");
            EXPECT_FALSE(boxes[0].text.empty());
        }
    }
}

// Every area that the windows ask about: the demo administrator writes each one; the demo
// technologist reads the resources, the tooling parameters and the signing positions of both
// lists, nothing else.
TEST_F(Services, DemoRightsCoverEveryAskedArea)
{
    // Asked with show 0, so the many refusals to employee 2 open no box, which the last line
    // checks. An area newly asked about by a window belongs in this list and in the demo rights.
    for (int area : {2, 3, 4, 5, 7, 8, 14, 18, 19, 21, 23, 25, 42, 87, 99, 103, 108}) {
        glo::IDSOTR = 1;
        EXPECT_NE(DOSTUP(area, 2, 0), 0) << "administrator, area " << area;
        glo::IDSOTR = 2;
        EXPECT_EQ(DOSTUP(area, 1, 0) != 0, area == 2 || area == 7 || area == 8 || area == 19 || area == 42) << "technologist reads area " << area;
        EXPECT_EQ(DOSTUP(area, 2, 0), 0) << "technologist writes area " << area;
    }
    EXPECT_TRUE(ui.boxes().empty());
}

// The right is a row of kind 23 under the object, with the group in KOD_SPR and the level in
// KLASS_SPR. The row made here gives group 21 level 1, so employee 2 may read the object but not
// write it, and employees of other groups get nothing.
TEST_F(Services, ObjectRights)
{
    const std::string obj = one(
        "INSERT INTO SPRAV (PRIZ_SPR, S_NAME) VALUES (15, 'Тип с правами') RETURNING ID_SPR");
    ASSERT_FALSE(obj.empty());
    one("INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR) VALUES (23, " + obj +
        ", 21, 1)");
    const std::int32_t id = std::stoi(obj);
    glo::IDSOTR = 2;
    EXPECT_NE(DOSSPRAV(id, 1), 0);
    EXPECT_EQ(DOSSPRAV(id, 2), 0);
    glo::IDSOTR = 3;   // group 22: no row on the object
    EXPECT_EQ(DOSSPRAV(id, 1), 0);
    glo::IDSOTR = 1;   // write on every area is no right on this object
    EXPECT_EQ(DOSSPRAV(id, 1), 0);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(Services, MessageBoxAnswers)
{
    // The answers are used in order, one for each box: Yes gives a nonzero result, No gives 0, and
    // Ok gives nonzero again.
    ui.script({RecordingFrontend::Yes, RecordingFrontend::No, RecordingFrontend::Ok});
    EXPECT_NE(SOOB("Удалить файл ?", "Внимание !", 1, SoobIcon::Exclamation), 0);
    EXPECT_EQ(SOOB("Удалить файл ?", "Внимание !", 1, SoobIcon::Exclamation), 0);
    // With the text alone, the box takes the default caption and a single Ok button.
    EXPECT_NE(SOOB("Не выбран тип."), 0);
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].caption, "Внимание !");
    EXPECT_EQ(boxes[0].icon, "Exclamation");
    EXPECT_EQ(boxes[0].buttons, "Yes|No");
    EXPECT_EQ(boxes[2].text, "Не выбран тип.");
    EXPECT_EQ(boxes[2].caption, std::string(kSoobCaption));
    EXPECT_EQ(boxes[2].buttons, "Ok");
}

TEST_F(Services, SqlErrorTellsOnlyAFailedStatement)
{
    rt::Table& fint = rt::Table::of(db::FINT);
    ASSERT_TRUE(fint.open());
    const std::string good = "SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 5";
    // SQLERR compares the text it is given with the statement that failed. It stays silent after a
    // good statement, and also when the text belongs to another one.
    fint.setSql(good);
    SQLERR(fint.sql());
    EXPECT_TRUE(ui.boxes().empty()) << "no error, no box";

    const std::string bad = "SELECT ID_SPR FROM NO_SUCH_TABLE";
    // The failed statement stays in the table as its current text, which is why fint.sql() below
    // still matches the error and brings the box.
    EXPECT_FALSE(fint.setSql(bad));
    SQLERR("SELECT something else");
    EXPECT_TRUE(ui.boxes().empty()) << "another statement's text";
    SQLERR(fint.sql());
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(bad), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("NO_SUCH_TABLE"), std::string::npos) << boxes[0].text;
    fint.close();
}

TEST_F(Services, CommentsReadStoreChangeRemove)
{
    // The service leaves the comment it found in this shared record, so the test looks there as
    // well as at the returned text. A read that finds nothing has to empty it.
    rt::Record& com = rt::Table::of(db::COMMENTS).rec();
    EXPECT_EQ(GET_COMMENT(0, 17, 500, 0, ""), "");
    EXPECT_EQ(com.clip("COM:COMS"), "");

    const std::string text = "Примечание с 'кавычками'";
    // The first argument chooses the work: 0 reads, 1 stores, 2 changes and 3 removes. Storing and
    // changing answer the text now held.
    EXPECT_EQ(GET_COMMENT(1, 17, 500, 0, text), text);
    EXPECT_EQ(GET_COMMENT(0, 17, 500, 0, ""), text);
    EXPECT_EQ(com.clip("COM:COMS"), text);
    EXPECT_EQ(com.toInt("COM:CM_ID"), 500);
    EXPECT_EQ(one("SELECT COUNT(*) FROM COMMENT WHERE CM_TAB = 17 AND CM_ID = 500 AND "
                  "CM_MTP IS NULL"), "1") << "no second owner is stored as null";

    EXPECT_EQ(GET_COMMENT(2, 17, 500, 0, "второй"), "второй");
    // Storing over an existing text replaces it; the count below stays at 1, so no second row
    // appears for the same owner.
    EXPECT_EQ(GET_COMMENT(1, 17, 500, 0, "третий"), "третий") << "insert over a stored text";
    EXPECT_EQ(one("SELECT COUNT(*) FROM COMMENT WHERE CM_TAB = 17 AND CM_ID = 500"), "1");
    EXPECT_EQ(GET_COMMENT(0, 17, 500, 0, ""), "третий");

    // Kind, owner and second owner together select a comment, so changing any one of them finds
    // nothing, though owner 500 has a text.
    EXPECT_EQ(GET_COMMENT(0, 17, 500, 7, ""), "") << "another second owner";
    EXPECT_EQ(GET_COMMENT(0, 18, 500, 0, ""), "") << "another kind";

    EXPECT_EQ(GET_COMMENT(3, 17, 500, 0, ""), "");
    EXPECT_EQ(GET_COMMENT(0, 17, 500, 0, ""), "");
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(Services, CommentChangeOfAMissingTextStoresIt)
{
    // Changing a comment that does not exist yet stores it, so a caller need not know whether
    // there is one.
    EXPECT_EQ(GET_COMMENT(2, 4, 600, 0, "новый"), "новый");
    EXPECT_EQ(GET_COMMENT(0, 4, 600, 0, ""), "новый");
    // Storing an empty text removes the row instead of keeping a blank one: the count below is 0,
    // and the session reports no error.
    EXPECT_EQ(GET_COMMENT(1, 4, 600, 0, ""), "");
    EXPECT_TRUE(rt::Session::current().error().ok());
    EXPECT_EQ(GET_COMMENT(0, 4, 600, 0, ""), "");
    EXPECT_EQ(one("SELECT COUNT(*) FROM COMMENT WHERE CM_TAB = 4 AND CM_ID = 600"), "0");
}

TEST_F(Services, CommentSecondOwners)
{
    // Kind 15 reads with second 0 a row that was stored with a null second owner.
    one("INSERT INTO COMMENT (CM_TAB, CM_ID, COMS, CM_MTP) VALUES (15, 700, 'SELECT 1', NULL)");
    EXPECT_EQ(GET_COMMENT(0, 15, 700, 0, ""), "SELECT 1");
    // Two second owners under the same kind and owner keep separate texts. Reading with 0 then
    // finds neither, because 0 matches a row without a second owner and does not mean any of them.
    EXPECT_EQ(GET_COMMENT(1, 26, 700, 82500, "день"), "день");
    EXPECT_EQ(GET_COMMENT(1, 26, 700, 82501, "другой день"), "другой день");
    EXPECT_EQ(GET_COMMENT(0, 26, 700, 82500, ""), "день");
    EXPECT_EQ(GET_COMMENT(0, 26, 700, 82501, ""), "другой день");
    EXPECT_EQ(GET_COMMENT(0, 26, 700, 0, ""), "");
}

TEST_F(Services, CommentStoreFailureStaysPending)
{
    // Makes the next statement of the session fail. The store then answers an empty text, and the
    // error stays readable both in the session and as the last service error, so a caller can tell
    // this from a text stored empty.
    rt::Session::failStatement(1, 335544344);  // isc_io_error
    EXPECT_EQ(GET_COMMENT(1, 17, 800, 0, "не дойдёт"), "");
    EXPECT_FALSE(rt::Session::current().error().ok());
    EXPECT_FALSE(svc::lastServiceError().ok());
    // The fault was for one statement, so this read runs normally and shows that nothing was
    // stored.
    EXPECT_EQ(GET_COMMENT(0, 17, 800, 0, ""), "");
}

}  // namespace

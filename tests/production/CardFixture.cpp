// The card fixture (see CardFixture.h).
#include "production/CardFixture.h"

#include "production/OperationKit.h"
#include "production/SprOperaMenu.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "shared/window/KeptError.h"

namespace cardtest {

namespace {

// The tests' own kit of 961 in place of the demo's.
constexpr const char* kCardRows = R"sql(
DELETE FROM RASXOD WHERE ID_UMS IN (961, 963);
DELETE FROM PARTIA;
DELETE FROM TREBOV;
-- Parts of every kind the kit tells apart: the third site's types 96, 97 (materials) and 120
-- (above the parts' range; 97 and 120 have no type row), a variant, two notes.
INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN, VARIANT, ID_EDI, PAS_KTS, CUSTR, USER_ID, DATZ)
    VALUES (941, 52, 'Панель пола', '123-45', 'A', 1, 1, 0, 1, DATE '2026-11-02');
INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN, ID_EDI, CUSTR, USER_ID, DATZ)
    VALUES (942, 51, 'Кронштейн', '245-1', 1, 0, 1, DATE '2026-11-02');
INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN, ID_EDI, CUSTR, USER_ID, DATZ)
    VALUES (943, 96, 'Винт', 'ОСТ 1 31502-80', 1, 0, 1, DATE '2026-11-02');
INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN, ID_EDI, CUSTR, USER_ID, DATZ)
    VALUES (944, 97, 'Герметик', 'У-30МЭС-5', 2, 0, 1, DATE '2026-11-02');
INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN, ID_EDI, CUSTR, USER_ID, DATZ)
    VALUES (945, 120, 'Замок покупной', 'ЗП-12', 1, 0, 1, DATE '2026-11-02');
INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN, ID_EDI, CUSTR, USER_ID, DATZ)
    VALUES (946, 53, 'Шайба', 'ОСТ 1 34507-80', 1, 0, 1, DATE '2026-11-02');
INSERT INTO KTS (ID_KTS, ID_TIP, NAME_KTS, OBOZN, ID_EDI, CUSTR, USER_ID, DATZ)
    VALUES (947, 51, 'Уголок закрытый', '245-7', 1, 0, 1, DATE '2026-11-02');
-- Two notes on the floor panel.
INSERT INTO COMMENT (CM_TAB, CM_ID, COMS, CM_MTP) VALUES (17, 941, 'Поставлять с защитной плёнкой.', 0);
INSERT INTO COMMENT (CM_TAB, CM_ID, COMS, CM_MTP) VALUES (17, 941, 'Маркировать номер борта.', 1);

-- Requirements of 961: a deficit of 2 and of 0.5, kitted ones, a closed one (STAT 2).
INSERT INTO TREBOV (ID_UMS, ID_KTS, KOL_TREB, KOL_SKOM, DATAP, STAT, PR_OB) VALUES (961, 941, 5, 3, DATE '2026-12-12', 1, 0);
INSERT INTO TREBOV (ID_UMS, ID_KTS, KOL_TREB, KOL_SKOM, DATAP, STAT, PR_OB) VALUES (961, 942, 4, 4, DATE '2026-12-12', NULL, 0);
INSERT INTO TREBOV (ID_UMS, ID_KTS, KOL_TREB, KOL_SKOM, DATAP, STAT, PR_OB) VALUES (961, 943, 40, 40, DATE '2026-12-12', 0, 0);
INSERT INTO TREBOV (ID_UMS, ID_KTS, KOL_TREB, KOL_SKOM, DATAP, STAT, PR_OB) VALUES (961, 944, 1.5, 1, DATE '2026-12-12', 0, 0);
INSERT INTO TREBOV (ID_UMS, ID_KTS, KOL_TREB, KOL_SKOM, DATAP, STAT, PR_OB) VALUES (961, 945, 2, 2, DATE '2026-12-12', 0, 0);
INSERT INTO TREBOV (ID_UMS, ID_KTS, KOL_TREB, KOL_SKOM, DATAP, STAT, PR_OB) VALUES (961, 946, 20, 10, DATE '2026-12-12', 2, 0);
INSERT INTO TREBOV (ID_UMS, ID_KTS, KOL_TREB, KOL_SKOM, DATAP, STAT, PR_OB) VALUES (961, 947, 2, 0, DATE '2026-12-13', NULL, 0);
INSERT INTO TREBOV (ID_UMS, ID_KTS, KOL_TREB, KOL_SKOM, DATAP, STAT, PR_OB) VALUES (963, 941, 1, 0, DATE '2026-12-13', 0, 0);

-- Lots in warehouses 1, 2 and 3; two kept for aircraft 64051.
INSERT INTO PARTIA (ID_PART, ID_KTS, NSKL, KOL_OST, SN_SAM) VALUES (981, 941, 1, 2, 64051);
INSERT INTO PARTIA (ID_PART, ID_KTS, NSKL, KOL_OST, SN_SAM) VALUES (982, 941, 2, 3, 0);
INSERT INTO PARTIA (ID_PART, ID_KTS, NSKL, KOL_OST, SN_SAM) VALUES (983, 942, 3, 10, 0);
INSERT INTO PARTIA (ID_PART, ID_KTS, NSKL, KOL_OST, SN_SAM) VALUES (984, 943, 1, 500, 0);
INSERT INTO PARTIA (ID_PART, ID_KTS, NSKL, KOL_OST, SN_SAM) VALUES (985, 947, 2, 1, 64051);
-- Issues to 961: one made, one not yet made (no issuer).
INSERT INTO RASXOD (ID_RAS, ID_PART, ID_KTS, ID_UMS, KOL_VYD, VYDKTO, VYDKOMU, DATVYD, NSKL)
    VALUES (991, 981, 941, 961, 1, 1, 4, DATE '2026-12-12', 1);
INSERT INTO RASXOD (ID_RAS, ID_PART, ID_KTS, ID_UMS, KOL_VYD, VYDKTO, VYDKOMU, DATVYD, NSKL)
    VALUES (992, 983, 942, 961, 6, 1, 4, DATE '2026-12-12', 3);
INSERT INTO RASXOD (ID_RAS, ID_PART, ID_KTS, ID_UMS, KOL_VYD, VYDKTO, VYDKOMU, NSKL)
    VALUES (993, 982, 941, 961, 2, NULL, 4, 2);
)sql";

}  // namespace

// The order matters: the database is filled first, then the process-wide state is put back, then
// the working folder changes, and the driver comes last. A failed ASSERT returns from here early,
// and GoogleTest still runs TearDown, which therefore has to cope with home_ empty and ui_ null.
void CardTest::SetUp()
{
    db_ = std::make_unique<testsupport::TestDb>(testsupport::TestDb::fromProject(true));
    ASSERT_TRUE(db_->ok()) << db_->log();
    // The script empties PARTIA and TREBOV before inserting, so the lots and requirements are
    // exactly its own rows. For part 941 on item 961, for example, 5 are required and 3 kitted,
    // which leaves a deficit of 2. Of the issues only those to 961 and 963 are replaced.
    ASSERT_TRUE(db_->run(kCardRows)) << db_->log();
    // The globals outlive a test within one process, so each test starts by resetting them. The
    // user is set after the reset, which would otherwise undo it.
    glo::resetAll();
    glo::IDSOTR = 1;  // the demo administrator: write on every area
    production::TOLKO_DEF = 0;
    production::VYBOR_KOMP.clear();
    production::Kit::shared().clear();
    wnd::clearKeptError();
    // Remembered before the change below; TearDown also reads an empty home_ as "the folder was
    // never changed".
    home_ = std::filesystem::current_path();
    // The folder lies beside the database file, in the database's own directory, so files written
    // by relative path land there and not in the folder the tests were started from.
    work_ = std::filesystem::path(db_->path()).parent_path() / "work";
    std::filesystem::create_directories(work_);
    std::filesystem::current_path(work_);
    ui_ = std::make_unique<rt::headless::Driver>(10s);
}

// Takes things down in the reverse of their dependence: the driver goes first, then the started
// threads get up to 10 s each to end, since one still running could use the session or the
// database. The session is released before the database object goes, and the working folder is
// left before that too, because it lies in the database's directory.
void CardTest::TearDown()
{
    ui_.reset();
    for (int t : rt::startedThreads()) rt::waitThreadEnd(t, 10s);
    rt::Session::release();
    if (!home_.empty()) std::filesystem::current_path(home_);
    db_.reset();
}

// Polls the open windows until one belongs to the thread, within the driver's time limit. The loop
// does not stop at the first match, so if the thread has several windows open, the last one listed
// is returned. The window is settled before the caller gets it.
rt::headless::Win CardTest::windowOf(int thread)
{
    rt::WindowRef found;
    const bool ok = ui_->waitUntil([&] {
        for (const rt::WindowRef& w : rt::openWindows())
            if (w->thread() == thread && w->isOpen()) found = w;
        return found != nullptr;
    });
    if (!ok) ui_->fail("no window of thread " + std::to_string(thread));
    rt::headless::Win w(*ui_, found);
    w.settle();
    return w;
}

// cardThread_ keeps only the thread of the card opened last. With two cards open, the earlier one
// is still reachable through its own Win, which is what close() uses.
rt::headless::Win CardTest::open(int item)
{
    cardThread_ = production::startCard(item);
    return windowOf(cardThread_);
}

// Waits for the window first and then for its thread, so that on success nothing of the card is
// still running when the test goes on. The ASSERTs return only from this helper: a test that must
// stop on a failure here has to check HasFatalFailure itself.
void CardTest::close(rt::headless::Win& card)
{
    card.press("?Close");
    ASSERT_TRUE(card.waitClosed());
    ASSERT_TRUE(rt::waitThreadEnd(card.state().thread, 10s));
}

// The settling matters as much as the call: a test that read the card straight after pointCard
// could still see the previous item.
void CardTest::point(rt::headless::Win& card, int item)
{
    ASSERT_TRUE(production::pointCard(item));
    card.settle();
}

std::vector<std::string> CardTest::designations(const rt::headless::Win& card)
{
    std::vector<std::string> out;
    // A cell may hold several lines, and only the first is kept: "245-1\nnote" gives "245-1".
    // Without a line break find returns npos, and substr then yields the whole cell.
    for (const std::string& cell : card.column("?KitList", 4))
        out.push_back(cell.substr(0, cell.find('\n')));
    return out;
}

std::string CardTest::scalar(const std::string& sql, const std::vector<rt::Value>& params)
{
    return testsupport::TestDb::scalarApart(sql, params);
}

bool CardTest::exec(const std::string& sql, const std::vector<rt::Value>& params)
{
    return testsupport::TestDb::execApart(sql, params);
}

}  // namespace cardtest

// The attached-files list and the rename form on a fresh database: the rows an owner's
// arguments choose, the shown names, open through the recorder, delete and rename.
#include "common/DbHelpers.h"
#include "support/TestDb.h"

#include "common/PDFILE.h"
#include "runtime/db/Session.h"
#include "runtime/os/Program.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Holds a fresh database and a folder of small files that match its rows, with the list window
// running on a thread of its own.
struct Pdfile : ::testing::Test {
    std::unique_ptr<testsupport::TestDb> db;
    std::unique_ptr<rt::headless::Driver> ui;
    rt::os::ScopedRecorder rec;
    fs::path home, work, pics;
    int thread = 0;

    void SetUp() override
    {
        db = std::make_unique<testsupport::TestDb>(testsupport::TestDb::fromProject(false));
        ASSERT_TRUE(db->ok()) << db->log();
        // Comes before PATH_GRAF is set, so that the reset cannot undo it.
        glo::resetAll();
        home = fs::current_path();
        work = fs::path(db->path()).parent_path() / "work";
        pics = work / "pics";
        fs::create_directories(pics);
        fs::current_path(work);
        // The closing slash matters: a file's full path is this text followed directly by its
        // name.
        glo::PATH_GRAF.set(pics.string() + "/");
        // Owner kind 1, owner 10: three files; kind 4 owner 20 by XPOSF; kind 5 by TIPF.
        struct Row { int id; const char* ext; int tabl, owner, xpos, tipf; const char* name; };
        // Row 103 belongs to owner 11 and must not turn up in owner 10's list. Rows 401 and 402
        // differ only by XPOSF, 501 and 502 only by TIPF.
        const Row rows[] = {
            {101, "pdf", 1, 10, 0, 0, ""},        {102, "jpg", 1, 10, 0, 0, "Протокол"},
            {230, "doc", 1, 10, 0, 0, "Акт 'А'"}, {103, "jpg", 1, 11, 0, 0, "Чужой"},
            {401, "bmp", 4, 20, 7, 0, ""},        {402, "bmp", 4, 20, 3, 0, ""},
            {501, "txt", 5, 30, 0, 0, ""},        {502, "txt", 5, 30, 0, 9, ""},
        };
        for (const Row& r : rows) {
            ASSERT_TRUE(testsupport::TestDb::exec("INSERT INTO FILEESK (ID_FLE, EXT, TABL, ID_TABL, XPOSF, TIPF, TXTF) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                                {r.id, r.ext, r.tabl, r.owner, r.xpos, r.tipf, r.name}));
            // The file on disk is named by number and extension, whatever TXTF holds: row 102 is
            // shown as Протокол.jpg but stored as 102.jpg.
            std::ofstream(pics / (std::to_string(r.id) + "." + r.ext)) << "x";
        }
        ui = std::make_unique<rt::headless::Driver>(10s);
    }
    void TearDown() override
    {
        // The thread number is still set only if a test stopped before end(). The work folder lies
        // beside the database file, so it is left before the database object goes.
        ui.reset();
        if (thread) rt::waitThreadEnd(thread, 10s);
        rt::Session::release();
        fs::current_path(home);
        db.reset();
    }
    rt::headless::Win start(int kind, int owner, int x, int y, int menu, int fileKind = 0)
    {
        // The arguments are captured by value because start() returns while the thread is still
        // running.
        thread = rt::start([=] {
            PDFILE(kind, owner, x, y, menu, fileKind);
            EXPECT_EQ(glo::GLOBALRESPONSE, 2);
            // The session is released on the thread that used it; the release in TearDown serves
            // the test's own thread.
            rt::Session::release();
        });
        return ui->window("Файлы");
    }
    void end(rt::headless::Win& w)
    {
        w.close();
        ASSERT_TRUE(rt::waitThreadEnd(thread, 10s));
        // Zeroed so that TearDown does not wait for it again. If the wait above fails, the number
        // stays and TearDown waits once more.
        thread = 0;
    }
};

TEST_F(Pdfile, TheOwnersRowsAndTheirShownNames)
{
    struct Case { int kind, owner, x, y, fileKind; Names names; };
    const Case cases[] = {
        {1, 10, 40, 30, 0, {"101.pdf", "Протокол.jpg", "Акт 'А'.doc"}},
        {4, 20, 0, 0, 0, {"401.bmp", "402.bmp"}},  // x 0: every row of the owner
        {4, 20, 7, 0, 0, {"401.bmp"}},
        {5, 30, 0, 0, 0, {"501.txt"}},             // fileKind omitted: TIPF 0
        {5, 30, 0, 0, 9, {"502.txt"}},
    };
    for (const Case& c : cases) {
        // For kind 4 the x argument filters by XPOSF: 7 leaves only 401, while 0 leaves both rows.
        // For kind 5 the file kind is compared with TIPF, so 9 gives 502.
        auto w = start(c.kind, c.owner, c.x, c.y, 1, c.fileKind);
        EXPECT_EQ(w.column("?List", 1), c.names) << c.kind << "/" << c.x;
        // With kind 4 x selects rows, so the window's position is compared only for the other
        // kinds.
        if (c.kind != 4) {
            EXPECT_EQ(w.state().at.x, c.x);
            EXPECT_EQ(w.state().at.y, c.y);
        }
        end(w);
    }
}

TEST_F(Pdfile, MenuZeroOpensAtOnceAndTheMenuOpensThroughTheSettings)
{
    auto w = start(1, 10, 0, 0, 0);
    // With menu 0 the right click itself opens row 2, and no popup may appear.
    w.rightClick("?List", 2);
    EXPECT_FALSE(ui->popupPending());
    end(w);
    auto v = start(1, 10, 0, 0, 1);
    v.rightClick("?List", 1);
    EXPECT_EQ(ui->popup(), "Открыть файл|-|Удалить файл|-|Изменить наименование");
    ui->choose(1);
    v.settle();
    end(v);
    const std::string dir = pics.string() + "/";
    // Stops here if a call is missing, since the two lines below index into the list.
    ASSERT_EQ(rec.calls().size(), 2u);  // no settings: the desktop's opener
    // The path is built from the number, not from the name shown in the list.
    EXPECT_EQ(rec.calls()[0].back(), dir + "102.jpg");
    EXPECT_EQ(rec.calls()[1].back(), dir + "101.pdf");
}

TEST_F(Pdfile, TheCharacterJumpsByTheNumber)
{
    auto w = start(1, 10, 0, 0, 1);
    w.key("?List", rt::KeyStroke::character(U'1'));
    EXPECT_EQ(w.selected("?List"), 2);  // 101 and 102 both begin with 1
    // The comparison is numeric: 101 is at least 5, although as text it would sort before it.
    // Numbers 501 and 502 do begin with 5 but belong to another owner.
    w.key("?List", rt::KeyStroke::character(U'5'));
    EXPECT_EQ(w.selected("?List"), 1);  // the first number from 5 within the owner: 101
    end(w);
}

TEST_F(Pdfile, DeleteAsksThenRemovesTheRowAndThenTheFile)
{
    auto w = start(1, 10, 0, 0, 1);
    // Leaves the confirmation answered but does not settle the window, because a delete may raise
    // a further message that the caller has to take first.
    auto del = [&](int row, rt::Button answer) {
        w.rightClick("?List", row);
        ui->popup();
        ui->choose(2);
        EXPECT_EQ(ui->message().text, "Удалить файл ?");
        ui->answer(answer);
    };
    del(1, rt::No);
    EXPECT_EQ(w.rowCount("?List"), 3);
    EXPECT_TRUE(fs::exists(pics / "101.pdf"));
    del(1, rt::Yes);
    // The row and the file are removed on the window's thread, so wait for it before looking at
    // either.
    w.settle();
    EXPECT_EQ(w.column("?List", 1), (Names{"Протокол.jpg", "Акт 'А'.doc"}));
    EXPECT_FALSE(fs::exists(pics / "101.pdf"));
    EXPECT_EQ(testsupport::TestDb::scalar("SELECT COUNT(*) FROM FILEESK WHERE ID_FLE = 101"), "0");
    // A file already gone: the row goes, the stop message tells, going on drops the row.
    fs::remove(pics / "102.jpg");
    // With 101 gone, row 1 is now 102.
    del(1, rt::Yes);
    const rt::MessageSpec stop = ui->message();
    EXPECT_NE(stop.text.find("No such file or directory"), std::string::npos);
    ui->answerDefault();
    w.settle();
    // The database row goes before the file is touched, so a missing file does not bring it back.
    EXPECT_EQ(testsupport::TestDb::scalar("SELECT COUNT(*) FROM FILEESK WHERE ID_FLE = 102"), "0");
    end(w);
}

// What stands at a row's place but is not a regular file is never removed, nor what a link
// points to: the row goes, the stop message tells, going on drops it from the list.
TEST_F(Pdfile, ADeleteRemovesNothingButARegularFile)
{
    const fs::path away = work / "away";
    fs::create_directories(away / "folder");
    std::ofstream(away / "target.pdf") << "keep";
    std::ofstream(away / "folder" / "inside.pdf") << "keep";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;  // puts the thing at the row's place
    };
    // Each function gets the exact path the program will build for the row and puts something
    // other than a regular file there.
    const Case cases[] = {
        {"a directory", [&](const fs::path& p) {
             fs::create_directory(p);
             std::ofstream(p / "inside.pdf") << "keep";
         }},
        {"a link to a file elsewhere",
         [&](const fs::path& p) { fs::create_symlink(away / "target.pdf", p); }},
        {"a link to a directory elsewhere",
         [&](const fs::path& p) { fs::create_directory_symlink(away / "folder", p); }},
        {"a dangling link", [&](const fs::path& p) { fs::create_symlink(away / "gone.pdf", p); }},
    };
    int id = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ids run from 601 to 604. All belong to owner 40, but each case deletes its own row, so
        // the next list again holds exactly one.
        ++id;
        ASSERT_TRUE(testsupport::TestDb::exec(
            "INSERT INTO FILEESK (ID_FLE, EXT, TABL, ID_TABL, XPOSF, TIPF, TXTF) "
            "VALUES (?, 'pdf', 1, 40, 0, 0, '')",
            {id}));
        const fs::path place = pics / (std::to_string(id) + ".pdf");
        c.make(place);
        auto w = start(1, 40, 0, 0, 1);
        ASSERT_EQ(w.rowCount("?List"), 1);
        w.rightClick("?List", 1);
        ui->popup();
        ui->choose(2);
        EXPECT_EQ(ui->message().text, "Удалить файл ?");
        ui->answer(rt::Yes);
        const rt::MessageSpec stop = ui->message();
        EXPECT_EQ(stop.text,
                  pics.string() + "/" + std::to_string(id) + ".pdf: not a regular file");
        // Ignore carries on after the stop message; the checks below make sure that this neither
        // ends the program nor leaves the row in the list.
        ui->answer(rt::Ignore);
        w.settle();
        EXPECT_FALSE(ui->messagePending());
        EXPECT_FALSE(ui->endRequested());
        EXPECT_EQ(w.rowCount("?List"), 0);
        EXPECT_EQ(testsupport::TestDb::scalar("SELECT COUNT(*) FROM FILEESK WHERE ID_FLE = ?",
                                              {id}),
                  "0");
        end(w);
        std::error_code ec;
        // symlink_status looks at the link itself. Following it would report the dangling link as
        // absent even though it is still in place.
        EXPECT_TRUE(fs::exists(fs::symlink_status(place, ec)));
        const bool link = c.name != std::string("a directory");
        EXPECT_EQ(fs::is_symlink(fs::symlink_status(place, ec)), link);
        // Checked in every case: removing through a link would have taken these files, which lie
        // outside the pictures folder.
        EXPECT_TRUE(fs::exists(away / "target.pdf"));
        EXPECT_TRUE(fs::exists(away / "folder" / "inside.pdf"));
        if (!link) {
            EXPECT_TRUE(fs::exists(place / "inside.pdf"));
        }
    }
    // The other owners' files are untouched.
    EXPECT_TRUE(fs::exists(pics / "101.pdf"));
}

TEST_F(Pdfile, AFailedDeleteKeepsTheRowAndItsFileAndTellsIt)
{
    auto w = start(1, 10, 0, 0, 1);
    w.rightClick("?List", 1);
    ui->popup();
    ui->choose(2);
    EXPECT_EQ(ui->message().text, "Удалить файл ?");
    // The third statement from here is the DELETE, after the row is read again.
    rt::Session::failStatement(thread, 3, testsupport::kIoError);
    ui->answer(rt::Yes);
    const rt::MessageSpec told = ui->message();
    // Disarmed before the window goes on, so that the statements which follow run normally.
    rt::Session::failStatement(thread, 0, 0);
    // The message quotes the failing statement, which proves that it was the DELETE and not one of
    // the reads before it.
    EXPECT_NE(told.text.find("DELETE FROM FILEESK"), std::string::npos) << told.text;
    ui->answerDefault();
    w.settle();
    EXPECT_FALSE(ui->messagePending());
    EXPECT_EQ(w.rowCount("?List"), 3);
    // The file is removed only after its row, so a failed DELETE must leave it on disk.
    EXPECT_TRUE(fs::exists(pics / "101.pdf"));
    EXPECT_EQ(testsupport::TestDb::scalar("SELECT COUNT(*) FROM FILEESK WHERE ID_FLE = 101"), "1");
    end(w);
}

TEST_F(Pdfile, ABadExtensionIsRefusedAndNothingGoes)
{
    // An extension with path separators would make the built name point to another folder.
    ASSERT_TRUE(testsupport::TestDb::exec("UPDATE FILEESK SET EXT = '../x' WHERE ID_FLE = 101"));
    auto w = start(1, 10, 0, 0, 1);
    w.rightClick("?List", 1);
    ui->popup();
    ui->choose(2);
    ui->answer(rt::Yes);
    EXPECT_NE(ui->message().text.find("../x"), std::string::npos);
    ui->answerDefault();
    w.settle();
    // The row still exists, so the extension is checked before the DELETE and not merely before
    // the file is removed.
    EXPECT_EQ(testsupport::TestDb::scalar("SELECT COUNT(*) FROM FILEESK WHERE ID_FLE = 101"), "1");
    EXPECT_EQ(w.rowCount("?List"), 3);
    end(w);
    EXPECT_TRUE(rec.calls().empty());
}

TEST_F(Pdfile, RenameWritesOnlyAChangeAndKeepsTheTextAsTyped)
{
    // Longer than the 255 characters the form's entry shows.
    const std::string longName(300, 'x');
    ASSERT_TRUE(testsupport::TestDb::exec("UPDATE FILEESK SET TXTF = ? WHERE ID_FLE = 230", {longName}));
    auto w = start(1, 10, 0, 0, 1);
    // Opens the form for a row and hands it back, so each caller decides how to fill and close it.
    auto rename = [&](int row) {
        w.rightClick("?List", row);
        ui->popup();
        ui->choose(3);
        return ui->window("Изменение наименования документа");
    };
    auto f = rename(1);  // unnamed: an empty entry
    EXPECT_EQ(f.value("?FLE:TXTF"), "");
    f.type("?FLE:TXTF", "Сертификат 'Б'");
    f.press("?OK");
    // The form writes on its own thread, so the database is queried only once it has closed.
    ASSERT_TRUE(f.waitClosed());
    w.settle();
    EXPECT_EQ(testsupport::TestDb::scalar("SELECT TXTF FROM FILEESK WHERE ID_FLE = 101"), "Сертификат 'Б'");
    EXPECT_EQ(w.cell("?List", 1, 1), "Сертификат 'Б'.pdf");
    // Unchanged: the stored name over 255 characters stays whole.
    auto g = rename(3);
    // Only the first 255 characters are shown. Writing them back on OK would cut the stored 300,
    // hence no change means no write.
    EXPECT_EQ(g.value("?FLE:TXTF"), std::string(255, 'x'));
    g.press("?OK");
    ASSERT_TRUE(g.waitClosed());
    EXPECT_EQ(testsupport::TestDb::scalar("SELECT CHAR_LENGTH(TXTF) FROM FILEESK WHERE ID_FLE = 230"), "300");
    // Cancel writes nothing.
    auto h = rename(2);
    h.type("?FLE:TXTF", "Другое");
    h.press("?Cancel");
    ASSERT_TRUE(h.waitClosed());
    EXPECT_EQ(testsupport::TestDb::scalar("SELECT TXTF FROM FILEESK WHERE ID_FLE = 102"), "Протокол");
    end(w);
}

}  // namespace

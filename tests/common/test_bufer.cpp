// The saved-documents list played through the headless driver over a list file in the test's
// own working folder: the reading (gaps, garbled ids, long texts), deleting one line or all,
// the two events, and entries another module wrote meanwhile kept by a delete.
#include "refbooks/BookFixture.h"

#include "common/BUFER.h"
#include "common/BuferMenu.h"
#include "common/ProcThread.h"
#include "runtime/core/Settings.h"
#include "runtime/os/Files.h"
#include "runtime/os/IniSection.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"

#include <cstdlib>
#include <fstream>

namespace {

using booktest::BookTest;
using testsupport::ProcThread;
using Lines = std::vector<std::string>;

constexpr const char* kList = "?List";
// The path is relative, so it resolves in the folder the test runs in. The tests and the open list
// meet through this one file.
const std::string kFile = "./1.ini";  // the list file of the demo administrator

std::string entry(std::int32_t id, const std::string& text) { return bufer::entryValue(id, text); }

class SavedDocuments : public BookTest {
protected:
    void SetUp() override
    {
        // The base setup runs first, so the user number set next cannot be overwritten by it.
        BookTest::SetUp();
        glo::IDSOTR = 1;
    }
    // Replaces the whole file and writes the pairs unchecked in the order given, so a test can
    // leave gaps, an oversized REC or no REC. The stream closes on return, so the text is complete
    // before a window reads it.
    static void writeFile(const std::vector<std::pair<std::string, std::string>>& keys)
    {
        std::ofstream f(kFile, std::ios::trunc);
        f << "[DOK]\n";
        for (const auto& [k, v] : keys) f << k << "=" << v << "\n";
    }
    static std::string key(const char* k) { return rt::getIni(kFile, "DOK", k, "<none>"); }
    static Lines keys()
    {
        Lines out;
        for (const auto& [k, v] : rt::os::readIniSection(kFile, "DOK")) out.push_back(k);
        return out;
    }
    rt::headless::Win open() { return ui_->window(bufer::kTitle).settle(); }
    // Posts to the list's thread, then waits for the window to go idle, so the effects can be
    // checked at once. It suits events that end without a message box; where one appears, the test
    // posts directly, answers the box and then waits.
    void post(const ProcThread& run, const rt::headless::Win& w, int event)
    {
        ASSERT_TRUE(rt::post(event, run.thread()));
        idle(w);
    }
};

// REC counts numbers, not filled entries: with REC 4 and an empty key 3 the list shows three rows.
// Deleting row 2 leaves the old entries 1 and 4, which are stored as 1 and 2 with REC 2.
TEST_F(SavedDocuments, GapsAreSkippedAndADeleteWritesTheRestWithoutThem)
{
    writeFile({{"REC", "4"},
               {"1", entry(101, "Техпроцесс 101")},
               {"2", entry(102, "Техпроцесс 102")},
               {"3", ""},
               {"4", entry(104, "Техпроцесс 104")}});
    ProcThread run(BUFER);
    auto w = open();
    EXPECT_EQ(w.column(kList, 1), (Lines{"Техпроцесс 101", "Техпроцесс 102", "Техпроцесс 104"}));
    // While the list is open this global holds its thread number, and it returns to 0 when the
    // list closes. A second menu choice relies on it to find the open list.
    EXPECT_EQ(glo::THREAD_BUFER.load(), run.thread());
    w.click(kList, 2).press("?DeleteLine");
    EXPECT_FALSE(ui_->messagePending());  // no question
    EXPECT_EQ(w.column(kList, 1), (Lines{"Техпроцесс 101", "Техпроцесс 104"}));
    // Keys 3 and 4 must be gone, not just left beyond the new count.
    EXPECT_EQ(keys(), (Lines{"1", "2", "REC"}));
    EXPECT_EQ(key("REC"), "2");
    EXPECT_EQ(bufer::parseEntry(key("2")).id, 104);
    w.press("?Close");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.response(), 2);
    EXPECT_EQ(glo::THREAD_BUFER.load(), 0);
}

// The first value has 8 characters and 24 spaces, so its unreadable id fills the 32-character
// field and the text still starts in the right place. A text of 170 characters is shown cut to
// 150, and an entry with no text still gets a row.
TEST_F(SavedDocuments, GarbledIdsAndLongTextsReadAsFarAsTheyGo)
{
    const std::string longText(170, 'x');
    writeFile({{"REC", "3"},
               {"1", "не номер" + std::string(24, ' ') + "Документ без номера"},
               {"2", entry(7, longText)},
               {"3", "12"}});
    ProcThread run(BUFER);
    auto w = open();
    EXPECT_EQ(w.column(kList, 1), (Lines{"Документ без номера", std::string(150, 'x'), ""}));
    // The marker 55 proves that the event really writes PRIZ. Nothing has been clicked yet, so the
    // list opens with its first row selected, and the unreadable id of that row is handed over as
    // 0.
    glo::PRIZ = 55;
    post(run, w, bufer::kHandOverEvent);
    EXPECT_EQ(glo::PRIZ.load(), 0);
    w.click(kList, 3);
    post(run, w, bufer::kHandOverEvent);
    EXPECT_EQ(glo::PRIZ.load(), 12);
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

// An id counts only if the whole field is a number that fits 32 bits: 12ab gives 0 rather than 12,
// and 99999999999 overflows to 0. The text starts at character 33 even when digits fill the field,
// and its trailing spaces are dropped. A value shorter than the field has an empty text.
TEST(SavedDocumentEntry, ReadsTheIdFieldAndTheTextAfterIt)
{
    struct Case {
        std::string value;
        std::int32_t id;
        std::string text;
    };
    const std::string pad(29, ' ');
    for (const Case& c : {Case{"123" + pad + "Текст  ", 123, "Текст"},
                          Case{"-4" + pad + " " + "Т", -4, "Т"},
                          Case{"12ab" + std::string(28, ' ') + "Т", 0, "Т"},
                          Case{"99999999999" + std::string(21, ' ') + "Т", 0, "Т"},
                          Case{"", 0, ""}, Case{"5", 5, ""},
                          Case{std::string(32, '7') + "Т", 0, "Т"}}) {
        const bufer::Entry e = bufer::parseEntry(c.value);
        EXPECT_EQ(e.id, c.id) << c.value;
        EXPECT_EQ(e.text, c.text) << c.value;
    }
    EXPECT_EQ(bufer::entryValue(42, "Т"), "42" + std::string(30, ' ') + "Т");
}

// REC is an upper limit that must not drive a loop over every number, or a count of two billion
// would stall the read. The two stored entries come back with the gap at 2 skipped, so index 1
// holds id 3.
TEST_F(SavedDocuments, AMissingFileOrAHugeCountReadsQuickly)
{
    EXPECT_TRUE(bufer::readList(kFile).empty());
    writeFile({{"REC", "2000000000"}, {"1", entry(1, "Один")}, {"3", entry(3, "Три")}});
    const auto list = bufer::readList(kFile);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].id, 3);
    writeFile({{"1", entry(1, "Один")}});  // no REC: no entries
    EXPECT_TRUE(bufer::readList(kFile).empty());
}

TEST_F(SavedDocuments, TheDemoListShowsTheDemoParts)
{
    const char* source = std::getenv("MIRTA_SOURCE_DIR");
    // Must stop the test here, because building a std::string from a null pointer is undefined.
    ASSERT_NE(source, nullptr);
    // An empty result means the copy succeeded; otherwise the returned text appears in the
    // failure.
    ASSERT_EQ(rt::os::copyOver(std::string(source) + "/db/demo/saved-documents-1.ini", kFile), "");
    ProcThread run(BUFER);
    auto w = open();
    EXPECT_EQ(w.column(kList, 1),
              (Lines{"Панель крыла верхняя 204.0110.1000.000", "Нервюра 204.0110.1010.001",
                     "Стрингер 204.0110.1020.003"}));
    w.click(kList, 3);
    post(run, w, bufer::kHandOverEvent);
    EXPECT_EQ(glo::PRIZ.load(), 3);
    // Ties the ids in the demo list file to the demo database: id 3 must be the part whose name
    // the list shows, so the two have to be changed together.
    EXPECT_EQ(scalar("SELECT NAME_KTS FROM KTS WHERE ID_KTS = ?", {glo::PRIZ.load()}), "Стрингер");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(SavedDocuments, DeletingAllAsksAndLeavesNoFile)
{
    writeFile({{"REC", "1"}, {"1", entry(5, "Пятый")}});
    ProcThread run(BUFER);
    auto w = open();
    w.press("?DeleteAll");
    auto box = ui_->message();
    EXPECT_EQ(box.text, "Удалить из памяти список сохраненных документов ?");
    EXPECT_EQ(box.caption, "Внимание !");
    // Answering No must leave both the file and the row, which the next checks confirm before the
    // question is raised again.
    ui_->answer(rt::No);
    idle(w);
    EXPECT_TRUE(rt::os::exists(kFile));
    EXPECT_EQ(w.rowCount(kList), 1);
    w.press("?DeleteAll");
    ui_->answer(rt::Yes);
    idle(w);
    // Yes removes the file itself, not just its entries. Reading again afterwards must give an
    // empty list and no error.
    EXPECT_FALSE(rt::os::exists(kFile));
    EXPECT_EQ(w.rowCount(kList), 0);
    post(run, w, bufer::kReadEvent);
    EXPECT_EQ(w.rowCount(kList), 0);
    w.press("?DeleteLine");  // nothing selected, no file: nothing happens
    EXPECT_FALSE(rt::os::exists(kFile));
    EXPECT_FALSE(ui_->messagePending());
    w.close();
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(glo::THREAD_BUFER.load(), 0);
}

TEST_F(SavedDocuments, EventsReadTheFileAgainAndHandTheSelectionOver)
{
    ProcThread run(BUFER);
    auto w = open();
    EXPECT_EQ(w.rowCount(kList), 0);
    glo::PRIZ = 9;
    // Posted without the helper, because a message box comes up and has to be answered before the
    // window can go idle.
    ASSERT_TRUE(rt::post(bufer::kHandOverEvent, run.thread()));
    auto box = ui_->message();
    EXPECT_EQ(box.text, "Выберите документ.");
    ui_->answer(rt::Ok);
    idle(w);
    // With nothing selected the old value stays, so a caller cannot tell from PRIZ alone that no
    // document was handed over.
    EXPECT_EQ(glo::PRIZ.load(), 9);

    writeFile({{"REC", "2"}, {"1", entry(31, "Первый")}, {"2", entry(32, "Второй")}});
    // The open list does not watch the file; the new entries appear after this event.
    post(run, w, bufer::kReadEvent);
    EXPECT_EQ(w.column(kList, 1), (Lines{"Первый", "Второй"}));
    w.click(kList, 2);
    post(run, w, bufer::kHandOverEvent);
    EXPECT_EQ(glo::PRIZ.load(), 32);
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

// The delete has to work on the file as it is now, not on the rows read at opening. Entry 1 goes,
// 2 and 3 become 1 and 2, and the entry the window had not yet seen appears in the list.
TEST_F(SavedDocuments, ADeleteKeepsWhatAnotherModuleWroteMeanwhile)
{
    writeFile({{"REC", "2"}, {"1", entry(1, "Первый")}, {"2", entry(2, "Второй")}});
    ProcThread run(BUFER);
    auto w = open();
    // Another module adds an entry after the window read the file, and posts nothing.
    const std::string third = entry(3, "Третий, с хвостом после ста пятидесяти знаков " +
                                           std::string(160, '-'));
    // The text is 206 characters, longer than the 150 the list shows, so writing back the shown
    // text would lose its end.
    ASSERT_TRUE(rt::putIni(kFile, "DOK", "3", third));
    ASSERT_TRUE(rt::putIni(kFile, "DOK", "REC", "3"));
    w.click(kList, 1).press("?DeleteLine");
    EXPECT_EQ(key("REC"), "2");
    EXPECT_EQ(bufer::parseEntry(key("1")).id, 2);
    EXPECT_EQ(key("2"), third);  // as it was written, past the shown text
    EXPECT_EQ(w.rowCount(kList), 2);
    // The length is in bytes: six Cyrillic letters take two bytes each in UTF-8.
    EXPECT_EQ(w.cell(kList, 2, 1).substr(0, 12), "Третий");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

// The second run opens no list of its own. It finds the first through THREAD_BUFER, has it hand
// its selection over in PRIZ, and reports that id in a message.
TEST_F(SavedDocuments, ASecondMenuChoiceAsksTheOpenListForItsSelection)
{
    writeFile({{"REC", "2"}, {"1", entry(101, "Первый")}, {"2", entry(102, "Второй")}});
    ProcThread first(BUFER_MENU);
    auto w = open();
    EXPECT_EQ(glo::THREAD_BUFER.load(), first.thread());
    w.click(kList, 2);
    {
        ProcThread second(BUFER_MENU);
        auto box = ui_->message();
        EXPECT_EQ(box.text, bufer::selectionText(102));
        EXPECT_EQ(box.caption, bufer::kTitle);
        ui_->answer(rt::Ok);
        ASSERT_TRUE(second.wait());
    }
    EXPECT_EQ(glo::PRIZ.load(), 102);
    EXPECT_EQ(ui_->titles(), (Lines{bufer::kTitle}));  // still one list
    w.press("?DeleteAll");
    ui_->answer(rt::Yes);
    idle(w);
    {
        ProcThread second(BUFER_MENU);
        EXPECT_EQ(ui_->message().text, "Выберите документ.");  // the list's own notice first
        ui_->answer(rt::Ok);
        // The emptied list had nothing to hand over, so PRIZ still holds 102 from the earlier
        // request and the message repeats it.
        EXPECT_EQ(ui_->message().text, bufer::selectionText(102));  // PRIZ as it was
        ui_->answer(rt::Ok);
        ASSERT_TRUE(second.wait());
    }
    w.press("?Close");
    ASSERT_TRUE(first.wait());
    EXPECT_EQ(glo::THREAD_BUFER.load(), 0);
    // The thread number is stale by now, so the request must come back false instead of waiting
    // for an answer that cannot come.
    EXPECT_FALSE(bufer::askSelection(first.thread(), std::chrono::milliseconds(100)));
}

}  // namespace

// Opening a file with the configured programs (a recorder takes the argument vectors) and
// the settings window that keeps them, in a working folder of the test's own.
#include "common/OPEN_ESKIZ.h"
#include "common/ProgramSettings.h"
#include "runtime/os/Program.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Args = rt::os::Args;

// Entry text comes from files::entryText itself, so these tests follow the current layout without
// repeating its field widths; the earlier layout is written out as plain literals where it is
// needed.
std::string entry(const std::string& types, const std::string& name, const std::string& command)
{
    return files::entryText({name, types, command});
}

// Binary mode keeps the line ends as they are on disk, so two reads can be compared byte for byte.
// A file that cannot be opened reads as an empty string.
std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test runs inside its own folder because the settings file is named relative to the current
// directory, which belongs to the whole process.
struct OpenFiles : ::testing::Test {
    fs::path home, work;
    std::unique_ptr<rt::headless::Driver> ui;
    rt::os::ScopedRecorder rec;
    std::string file;

    void SetUp() override
    {
        // Must be read before the directory changes, since TearDown returns to it.
        home = fs::current_path();
        // The process id and the test name keep test programs running side by side apart;
        // remove_all then clears what an earlier process with the same id may have left.
        work = fs::temp_directory_path() / ("mirta-open-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work);
        fs::create_directories(work);
        fs::current_path(work);
        file = (work / "42.jpg").string();
        std::ofstream(file) << "x";
        ui = std::make_unique<rt::headless::Driver>(10s);
    }
    void TearDown() override
    {
        // The driver goes first, then the folder is left, and only then is it removed, so the
        // process is never standing in a deleted directory.
        ui.reset();
        fs::current_path(home);
        fs::remove_all(work);
    }
    // Writes the count and then keys numbered from 1, each value in quotes: two entries give
    // FILES=2, 1="..." and 2="...". An empty list gives FILES=0.
    void settings(const std::vector<std::string>& entries)
    {
        std::ofstream out("KARTINKA.INI");
        out << "[FILES]\nFILES=" << entries.size() << "\n";
        for (std::size_t i = 0; i < entries.size(); ++i)
            out << i + 1 << "=\"" << entries[i] << "\"\n";
    }
    // Runs OPEN_ESKIZ on a thread of its own; `menu` answers the popup (0 dismisses it,
    // -1: no popup is expected).
    std::string open(const std::string& path, const std::string& ext, int menu)
    {
        // Both strings are copied into the thread, so it does not depend on the caller's
        // references.
        int t = rt::start([path, ext] { OPEN_ESKIZ(path, ext); });
        std::string text;
        if (menu >= 0) {
            // The popup has to be taken before it can be answered. With menu -1 this is skipped
            // and the returned text stays empty.
            text = ui->popup();
            if (menu == 0) ui->dismissPopup();
            else ui->choose(menu);
        }
        // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(rt::waitThreadEnd(t, 10s));
        return text;
    }
};

TEST_F(OpenFiles, TheLastMatchIsTheDefaultAndRunsOfNamesAreListedOnce)
{
    // The extension given below has a trailing blank and differs in case from some entries, yet
    // entries 2, 3 and 4 all match "jpg ", and the last of them, Viewer, is offered first.
    settings({entry("DOCX", "Word", "/usr/bin/word"), entry("JPG BMP", "Paint", "/usr/bin/paint"),
              entry("jpg", "Paint", "/opt/paint2"), entry("JPG", "Viewer", "/usr/bin/view")});
    // Paint, Paint, Viewer: the submenu lists Word, Paint, Viewer; Paint is entry 2.
    EXPECT_EQ(open(file, "jpg ", 1),
              "Открыть в Viewer|-|Открыть с помощью{Word|Paint|Viewer}");
    // Separators are not counted: 1 is the default, then the submenu gives Word 2, Paint 3, Viewer
    // 4. Of the two Paint entries the first one's command runs, so /opt/paint2 appears in no call.
    open(file, "jpg", 3);  // Paint
    open(file, "jpg", 0);  // dismissed: nothing
    // doc matches DOCX as a plain substring.
    open(file, "doc", 1);
    // Four opens but three calls, as the dismissed popup starts nothing.
    EXPECT_EQ(rec.calls(), (std::vector<Args>{{"/usr/bin/view", file},
                                              {"/usr/bin/paint", file},
                                              {"/usr/bin/word", file}}));
}

TEST_F(OpenFiles, WithoutADefaultTheDesktopOpensTheFile)
{
    open(file, "jpg", -1);  // no settings file at all
    settings({entry("DOCX", "Word", "/usr/bin/word")});
    open(file, "", -1);     // an empty extension matches none
    open(file, "pdf", -1);
    // One call for each open above. Only the last argument is compared below, which leaves the
    // name and options of the desktop's opener free.
    ASSERT_EQ(rec.calls().size(), 3u);
    for (const Args& a : rec.calls()) {
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a.back(), file);
    }
    EXPECT_FALSE(ui->messagePending());
}

TEST_F(OpenFiles, TheCommandIsSplitIntoWordsAndThePathIsOneArgument)
{
    // Blanks, quotes, a semicolon and a command substitution would each change the meaning of a
    // shell line; here they must arrive unchanged inside a single argument.
    const std::string odd = (work / "a b \"c\"; $(rm -rf x) 'q'.jpg").string();
    std::ofstream(odd) << "x";
    const std::string longCommand = "/opt/" + std::string(245, 'p');  // 250 characters
    settings({entry("JPG", "Paint", "\"/opt/My Paint/paint\" --new -x"),
              entry("PNG", "Long", longCommand)});
    open(odd, "JPG", 1);
    open(odd, "png", 1);
    // The quotes around the program are dropped and its blank kept, so "/opt/My Paint/paint" is
    // one word; the options follow and the file comes last. The 250-character command must come
    // through uncut.
    EXPECT_EQ(rec.calls(), (std::vector<Args>{{"/opt/My Paint/paint", "--new", "-x", odd},
                                              {longCommand, odd}}));
    // Runs of blanks separate words, a quoted part joins the text that touches it ("b c"d becomes
    // b cd), and an empty pair of quotes still yields an empty argument.
    EXPECT_EQ(files::splitCommand("  a  \"b c\"d  \"\" e"), (Args{"a", "b cd", "", "e"}));
}

TEST_F(OpenFiles, AProgramThatDoesNotStartIsToldWithItsCommand)
{
    settings({entry("JPG", "Paint", "/no/such/paint")});
    // The recorder returns this text as the outcome of the start, so the failure does not depend
    // on what is installed.
    rec.answerWith("/no/such/paint: No such file or directory");
    // Not done through open(), which waits for the thread's end: the thread cannot end until the
    // message below is answered.
    int t = rt::start([this] { OPEN_ESKIZ(file, "jpg"); });
    ui->popup();
    ui->choose(1);
    const rt::MessageSpec m = ui->message();
    // The reason is put first without the program prefix, and the full command line with the file
    // follows on a second line.
    EXPECT_EQ(m.text, "No such file or directory:\r\n/no/such/paint " + file);
    ui->answerDefault();
    EXPECT_TRUE(rt::waitThreadEnd(t, 10s));
}

TEST_F(OpenFiles, LayoutsAreToldApartAndShortEntriesReadAsEmpty)
{
    // A types field of 99 characters must still be recognised as the current layout.
    const std::string current = entry(std::string(99, 'J'), "Paint", "/bin/p");
    EXPECT_FALSE(files::isEarlierLayout({current}));
    EXPECT_TRUE(files::isEarlierLayout({"JPG  Paint               /usr/bin/paint"}));
    // One current entry is enough for the whole list to count as current, even beside one that
    // looks earlier.
    EXPECT_FALSE(files::isEarlierLayout({current, "JPG  Paint               /usr/bin/paint"}));
    // Without a command line a current entry is its padded types and name alone.
    const std::string bare = entry("JPG", "Paint", "");
    EXPECT_FALSE(files::isEarlierLayout({bare}));
    EXPECT_FALSE(files::isEarlierLayout({bare, "JPG  Paint               /usr/bin/paint"}));
    const files::Program old = files::earlierLayout("JPG  Paint               /usr/bin/paint");
    EXPECT_EQ(old.types, "JPG");
    EXPECT_EQ(old.name, "Paint");
    EXPECT_EQ(old.command, "/usr/bin/paint");
    // Three characters hold only types; the fields past the end of the text read as empty instead
    // of failing.
    const files::Program shortOne = files::currentLayout("JPG");
    EXPECT_EQ(shortOne.types, "JPG");
    EXPECT_EQ(shortOne.name, "");
    EXPECT_EQ(shortOne.command, "");
}

// Adds the settings window to the same folder and recorder, so a test can save entries and then
// open a file with them.
struct Graf : OpenFiles {
    int thread = 0;
    rt::headless::Win start()
    {
        thread = rt::start([] {
            // The response is checked on the thread that ran the window, straight after it
            // returns.
            OPEN_GRAF();
            EXPECT_EQ(glo::GLOBALRESPONSE, 2);
        });
        return ui->window("Настройка приложений Windows");
    }
    // Must be called before another start(), which overwrites the thread number.
    void end(rt::headless::Win& w)
    {
        w.press("?Close");
        EXPECT_TRUE(rt::waitThreadEnd(thread, 10s));
    }
    // The entry fields have to be showing, so press ?Insert or ?Change first. It also presses OK,
    // so a refusal is already waiting as a message when this returns.
    static void fill(rt::headless::Win& w, const std::string& types, const std::string& name,
                     const std::string& command)
    {
        w.type("?Types", types);
        w.type("?Name", name);
        w.type("?Command", command);
        w.press("?OK");
    }
};

TEST_F(Graf, EntriesRoundTripSortedByCommandWithCyrillicNames)
{
    auto w = start();
    EXPECT_EQ(w.rowCount("?List"), 0);
    w.press("?Insert");
    EXPECT_FALSE(w.hidden("?Name"));
    EXPECT_EQ(w.focus(), "?Name");
    fill(w, "jpg bmp", "Рисовалка", "/usr/bin/zz");
    w.press("?Insert");
    // The first letter is Cyrillic: upper-casing has to cover it as well as Latin letters, giving
    // ДOC.
    fill(w, "дoc", "Текст", "/usr/bin/aa");
    EXPECT_TRUE(w.hidden("?Name"));
    // Added second but listed first, because /usr/bin/aa sorts before /usr/bin/zz. The columns are
    // name, types, command.
    EXPECT_EQ(w.row("?List", 1), (std::vector<std::string>{"Текст", "ДOC", "/usr/bin/aa"}));
    end(w);
    const auto entries = files::readEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(files::currentLayout(entries[1]).name, "Рисовалка");
    EXPECT_EQ(files::currentLayout(entries[1]).types, "JPG BMP");
    EXPECT_EQ(files::currentLayout(entries[1]).command, "/usr/bin/zz");
    // Stored in upper case, the lower-case extension matches.
    open(file, "bmp", 1);
    EXPECT_EQ(rec.calls(), (std::vector<Args>{{"/usr/bin/zz", file}}));
}

TEST_F(Graf, DuplicatesAreRefusedForNewEntriesOnlyAndDeleteAsks)
{
    settings({entry("JPG", "Paint", "/bin/paint"), entry("DOC", "Word", "/bin/word")});
    auto w = start();
    w.press("?Insert");
    // The trailing blanks must not make the name count as a different one.
    fill(w, "PNG", "Paint  ", "/bin/other");
    EXPECT_EQ(ui->message().text, "Дублирование имени программы.");
    ui->answerDefault();
    // After a refusal the form stays open with what was typed, so the user can correct it.
    EXPECT_FALSE(w.hidden("?Name"));
    EXPECT_EQ(w.value("?Command"), "/bin/other");
    // The name is now new, so the check goes on to the command, again ignoring the trailing blank.
    fill(w, "PNG", "Other", "/bin/word ");
    EXPECT_EQ(ui->message().text, "Дублирование пути программы.");
    ui->answerDefault();
    w.press("?Cancel");
    // A change may take another entry's name.
    w.click("?List", 2);
    w.press("?Change");
    EXPECT_EQ(w.focus(), "?Types");
    EXPECT_EQ(w.value("?Name"), "Word");
    w.type("?Name", "Paint");
    w.press("?OK");
    EXPECT_FALSE(ui->messagePending());
    EXPECT_EQ(w.column("?List", 1), (std::vector<std::string>{"Paint", "Paint"}));
    // Delete: No keeps the row, Yes removes it and saves.
    w.click("?List", 1);
    w.press("?Delete");
    EXPECT_EQ(ui->message().text, "Удалить запись ?");
    ui->answer(rt::No);
    EXPECT_EQ(w.rowCount("?List"), 2);
    w.press("?Delete");
    ui->answer(rt::Yes);
    EXPECT_EQ(w.rowCount("?List"), 1);
    end(w);
    EXPECT_EQ(files::readEntries().size(), 1u);
}

TEST_F(Graf, AnEarlierFileIsConvertedAtTheNextSave)
{
    settings({"JPG  Paint               /usr/bin/paint", "BMP  Paint               /usr/bin/paint"});
    // start() would wait for the window, but here a message comes first and must be answered
    // before the window appears.
    int t = rt::start([] { OPEN_GRAF(); });
    EXPECT_NE(ui->message().text.find("Дубли программ удалите."), std::string::npos);
    ui->answerDefault();
    auto w = ui->window("Настройка приложений Windows");
    EXPECT_EQ(w.row("?List", 1), (std::vector<std::string>{"Paint", "JPG", "/usr/bin/paint"}));
    // Row 1, the JPG entry, is selected without a click. Deleting it saves the list, which
    // rewrites the remaining BMP entry in the current layout.
    w.press("?Delete");
    ui->answer(rt::Yes);
    w.press("?Close");
    EXPECT_TRUE(rt::waitThreadEnd(t, 10s));
    const auto entries = files::readEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_FALSE(files::isEarlierLayout(entries));
    EXPECT_EQ(files::currentLayout(entries[0]).types, "BMP");
}

TEST_F(Graf, AnEntryWithoutACommandIsReadBackAsCurrent)
{
    auto w = start();
    w.press("?Insert");
    fill(w, "jpg", "Просмотр", "");
    end(w);
    auto again = start();
    // A message here would mean that the entry without a command had been taken for the earlier
    // layout.
    EXPECT_FALSE(ui->messagePending());
    EXPECT_EQ(again.row("?List", 1), (std::vector<std::string>{"Просмотр", "JPG", ""}));
    end(again);
}

TEST_F(Graf, BrowseOffersProgramsAndKeepsTheWorkingFolder)
{
    auto w = start();
    w.press("?Insert");
    w.press("?Browse");
    const rt::FileDialogSpec spec = ui->fileDialog();
    EXPECT_EQ(spec.title, "Выбор графического файла.");
    EXPECT_EQ(spec.filters, "*.exe|*");
    EXPECT_TRUE(spec.programs);
    fs::create_directory(work / "bin");
    fs::current_path(work / "bin");  // as a dialog that walks the folders leaves it
    ui->answerFile("/usr/bin/paint");
    // Lets the window take in the answer before the field and the folder are read.
    w.settle();
    EXPECT_EQ(w.value("?Command"), "/usr/bin/paint");
    // Were the folder not put back, the relative settings name would point into bin at the next
    // save.
    EXPECT_EQ(fs::current_path(), work);
    end(w);
}

TEST_F(Graf, ASaveThatFailsKeepsTheOldFile)
{
    settings({entry("JPG", "Paint", "/bin/paint")});
    const std::string before = readAll("KARTINKA.INI");
    // A directory under the name of the side file makes writing it fail, while KARTINKA.INI itself
    // stays writable.
    fs::create_directory("KARTINKA.INI.new");  // the file cannot be written apart
    auto w = start();
    w.press("?Insert");
    fill(w, "PNG", "Other", "/bin/other");
    EXPECT_EQ(ui->message().caption, "Ошибка");
    ui->answerDefault();
    end(w);
    EXPECT_EQ(readAll("KARTINKA.INI"), before);
}

}  // namespace

// Settings files: defaults for what is missing, names without case, writes that create and
// keep, refusals that leave the file alone, and writers on two threads losing nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "runtime/core/Settings.h"

namespace fs = std::filesystem;

namespace {

// Each test works in a fresh folder, which is also the working folder, as for the users.
struct SettingsTest : testing::Test {
    fs::path dir, oldCwd;
    void SetUp() override {
        // Must be taken before the folder changes below, since TearDown returns to it.
        oldCwd = fs::current_path();
        // The process id and the test's name keep test programs running side by side, and tests
        // within one program, out of each other's files.
        dir = fs::temp_directory_path() /
              ("mirta-ini-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that crashed may have left a folder of the same name, because process ids are
        // reused.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    void TearDown() override {
        // Leave the folder before deleting it; a process standing in a removed folder can no
        // longer ask for its current path, and the next SetUp does so.
        fs::current_path(oldCwd);
        fs::remove_all(dir);
    }
    // Binary mode keeps \r\n as given. The temporary stream closes at the end of the statement, so
    // the text is in the file before the runtime opens it.
    static void write(const std::string& name, const std::string& text) {
        std::ofstream(name, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string, not as an error.
    static std::string read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST(SettingsPath, WindowsNamesBecomeLocalOnes) {
    // Backslashes become slashes and trailing blanks go, but letter case and a drive letter stay
    // as they are.
    const std::pair<const char*, const char*> cases[] = {
        {".\\MIRTA.INI", "./MIRTA.INI"},
        {".\\MIRTA.INI   ", "./MIRTA.INI"},
        {"RUBRIKA.INI", "RUBRIKA.INI"},
        {".\\17.ini", "./17.ini"},
        {"C:\\X\\A.INI", "C:/X/A.INI"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(rt::localPath(in), out) << in;
}

TEST_F(SettingsTest, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(rt::getIni(".\\NONE.INI", "TARIF_NEW", "XPos", "dflt"), "dflt");
    EXPECT_EQ(rt::getIniInt(".\\NONE.INI", "TARIF_NEW", "XPos", 77), 77);
    EXPECT_FALSE(fs::exists("NONE.INI"));  // reading creates nothing
    write("MIRTA.INI", "[TARIF_NEW]\nXPos=10\n");
    EXPECT_EQ(rt::getIni(".\\MIRTA.INI", "OTHER", "XPos", "d"), "d");
    // Here the file and the section exist and only the key is missing.
    EXPECT_EQ(rt::getIniInt(".\\MIRTA.INI", "TARIF_NEW", "YPos", -1), -1);
}

TEST_F(SettingsTest, SectionsAndKeysMatchWithoutCase) {
    write("MIRTA.INI",
          "[Tarif_New]\nxPOS=10\n[РАЗДЕЛ]\nКлюч=да\n");
    EXPECT_EQ(rt::getIniInt(".\\MIRTA.INI", "TARIF_NEW", "XPos", 0), 10);
    EXPECT_EQ(rt::getIniInt(".\\MIRTA.INI", "tarif_new", "xpos", 0), 10);
    // Folding only ASCII letters would miss both of these names.
    EXPECT_EQ(rt::getIni(".\\MIRTA.INI", "раздел", "КЛЮЧ"), "да");
    // A write in another case replaces the entry instead of adding a second one.
    ASSERT_TRUE(rt::putIni(".\\MIRTA.INI", "TARIF_NEW", "XPOS", 20));
    // Only the value changes; section and key keep the spelling already in the file.
    EXPECT_EQ(read("MIRTA.INI"), "[Tarif_New]\nxPOS=20\n[РАЗДЕЛ]\nКлюч=да\n");
}

TEST_F(SettingsTest, ValuesAreTrimmedUnquotedAndReadAsNumbers) {
    write("A.INI",
          "[S]\n"
          "  Name  =  Иванов И.И.  \n"
          "Quoted=\"  kept  \"\n"
          "Single='x'\n"
          "Empty=\n"
          "Num=  42abc\n"
          "Neg=-7\n"
          "Text=abc\n");
    EXPECT_EQ(rt::getIni("A.INI", "S", "Name"), "Иванов И.И.");
    // Blanks are trimmed outside the quotes only, so quoting is how a value keeps its own.
    EXPECT_EQ(rt::getIni("A.INI", "S", "Quoted"), "  kept  ");
    EXPECT_EQ(rt::getIni("A.INI", "S", "Single"), "x");
    EXPECT_EQ(rt::getIni("A.INI", "S", "Empty", "dflt"), "");  // present, so not the default
    // Reading stops at the first character that is not a digit.
    EXPECT_EQ(rt::getIniInt("A.INI", "S", "Num", 5), 42);
    EXPECT_EQ(rt::getIniInt("A.INI", "S", "Neg", 5), -7);
    // The default stands for a missing key only; a key that is present without a number gives 0.
    EXPECT_EQ(rt::getIniInt("A.INI", "S", "Text", 5), 0);
    EXPECT_EQ(rt::getIniInt("A.INI", "S", "Empty", 5), 0);
}

TEST_F(SettingsTest, FirstOfARepeatedSectionOrKeyWins) {
    write("A.INI", "[S]\nK=1\nK=2\n[S]\nK=3\nL=4\n");
    EXPECT_EQ(rt::getIni("A.INI", "S", "K"), "1");
    // The second [S] is not merged into the first, so L, found only there, counts as missing.
    EXPECT_EQ(rt::getIni("A.INI", "S", "L", "none"), "none");
}

TEST_F(SettingsTest, WriteCreatesTheFileAndTheSection) {
    ASSERT_TRUE(rt::putIni(".\\NEW.INI", "RESURSES", "Width", 640));
    ASSERT_TRUE(fs::exists("NEW.INI"));
    EXPECT_EQ(read("NEW.INI"), "[RESURSES]\nWidth=640\n");
    ASSERT_TRUE(rt::putIni(".\\NEW.INI", "RESURSES", "Height", 480));
    ASSERT_TRUE(rt::putIni(".\\NEW.INI", "TARIF_NEW", "Maximize", "0"));
    EXPECT_EQ(rt::getIniInt(".\\NEW.INI", "RESURSES", "Width", 0), 640);
    EXPECT_EQ(rt::getIniInt(".\\NEW.INI", "RESURSES", "Height", 0), 480);
    EXPECT_EQ(rt::getIni(".\\NEW.INI", "TARIF_NEW", "Maximize"), "0");
}

TEST_F(SettingsTest, WriteKeepsCommentsOtherEntriesAndLineEnds) {
    // The \r\n ends, the comment, the blank line and the blanks around "=" must all come through
    // the three writes below unchanged.
    const std::string before =
        "; window positions\r\n"
        "[SQL]\r\n"
        "L_NAME=Склад\r\n"
        "S_NAME=ABC\r\n"
        "\r\n"
        "[OTHER]\r\n"
        "keep = as it was \r\n";
    write("X.INI", before);
    ASSERT_TRUE(rt::putIni("X.INI", "SQL", "L_NAME", "Остатки"));  // in place
    // The new entry goes after the section's last entry and before the blank line that parts it
    // from [OTHER]. The value's leading blank is written as given.
    ASSERT_TRUE(rt::putIni("X.INI", "SQL", "SQL1", " select 1"));  // end of its section
    ASSERT_TRUE(rt::putIni("X.INI", "NEW", "K", "v"));             // new section at the end
    EXPECT_EQ(read("X.INI"),
              "; window positions\r\n"
              "[SQL]\r\n"
              "L_NAME=Остатки\r\n"
              "S_NAME=ABC\r\n"
              "SQL1= select 1\r\n"
              "\r\n"
              "[OTHER]\r\n"
              "keep = as it was \r\n"
              "[NEW]\r\n"
              "K=v\r\n");
}

TEST_F(SettingsTest, LineBreaksInAValueCannotAddEntries) {
    // Each \r and each \n becomes one blank, so the \r\n after "a" leaves two. Written as they
    // are, they would start a new section with an entry of its own.
    ASSERT_TRUE(rt::putIni("A.INI", "S", "K", "a\r\n[EVIL]\nX=1"));
    EXPECT_EQ(rt::getIni("A.INI", "S", "K"), "a  [EVIL] X=1");
    EXPECT_EQ(rt::getIni("A.INI", "EVIL", "X", "none"), "none");
}

TEST_F(SettingsTest, RefusedWritesLeaveTheFileAsItWas) {
    write("A.INI", "[S]\nK=1\n");
    // None of these names could be read back as given: "A=B" would be read as key A, "]" would end
    // the section name early, a line break would split the entry and ";" would make it a comment.
    const struct {
        const char* section;
        const char* key;
    } bad[] = {{"S", ""}, {"", "K"}, {"S", "A=B"}, {"S]", "K"}, {"S", "K\nL"}, {"S", ";K"}};
    for (const auto& b : bad) EXPECT_FALSE(rt::putIni("A.INI", b.section, b.key, "x")) << b.key;
    EXPECT_EQ(read("A.INI"), "[S]\nK=1\n");
    EXPECT_FALSE(rt::putIni("no/such/folder/A.INI", "S", "K", "x"));
}

TEST_F(SettingsTest, WritesLeaveNoTemporaryFilesBehind) {
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(rt::putIni("A.INI", "S", "K" + std::to_string(i), i));
    int files = 0;
    // Counts every entry in the folder, whatever its name, so only A.INI itself may remain.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(SettingsTest, WritesKeepTheFilesPermissionsAndLinks) {
    write("real.ini", "[S]\nK=1\n");
    // Narrower than the usual mode of a new file, so a replacement created with default
    // permissions would show.
    fs::permissions("real.ini", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("real.ini", "LINK.INI");
    ASSERT_TRUE(rt::putIni("LINK.INI", "S", "K", 2));
    // Putting a new file in place of the link's name would turn it into a plain file and leave
    // real.ini with the old value.
    EXPECT_TRUE(fs::is_symlink("LINK.INI"));
    EXPECT_EQ(read("real.ini"), "[S]\nK=2\n");
    EXPECT_EQ(fs::status("real.ini").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// A write rewrites the whole file from what it read: a file it cannot read must stay as it
// is rather than be replaced by the one new entry.
TEST_F(SettingsTest, AFileThatCannotBeReadIsNotReplaced) {
    write("MIRTA.INI", "[Keep]\nA=1\n");
    // The owner may write but not read, so a write that skips the failed read could still go
    // through.
    fs::permissions("MIRTA.INI", fs::perms::owner_write);
    // Without this the other user could not create files here, and the write would fail for the
    // wrong reason.
    fs::permissions(dir, fs::perms::all);  // others may replace files here
    // Giving up root cannot be undone, so it happens in a child process and the test program keeps
    // its rights.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Exit codes: 0 when the write was refused as expected, 1 when it was reported done, 3 when
    // the user could not be changed. _exit skips the exit handlers the child inherited from the
    // test program.
    if (child == 0) {
        // Root reads every file: the writer runs as an ordinary user, who cannot read this one.
        if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(3);
        ::_exit(rt::putIni("MIRTA.INI", "New", "B", "2") ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write was reported done";
    // Reading has to be allowed again before the content can be compared.
    fs::permissions("MIRTA.INI", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read("MIRTA.INI"), "[Keep]\nA=1\n");
}

TEST_F(SettingsTest, TwoThreadsWritingOneFileLoseNothing) {
    constexpr int kPerThread = 150;
    // Each thread writes to its own section of one file. Without a lock around the whole read and
    // rewrite, one thread could put back text it read before the other's write and so drop that
    // entry.
    auto writer = [](const std::string& prefix) {
        for (int i = 0; i < kPerThread; ++i)
            ASSERT_TRUE(rt::putIni(".\\MIRTA.INI", prefix, "Key" + std::to_string(i), i));
    };
    // A reader beside them must always find a whole file, never a half-written one.
    ASSERT_TRUE(rt::putIni(".\\MIRTA.INI", "BASE", "Kept", 1));
    std::atomic<bool> done{false};
    std::atomic<int> broken{0};
    // Kept is written before the threads start and not changed again, so anything but 1, including
    // the default -1, means the file was seen missing or incomplete.
    std::thread reader([&] {
        while (!done)
            if (rt::getIniInt(".\\MIRTA.INI", "BASE", "Kept", -1) != 1) ++broken;
    });
    std::thread a(writer, "A"), b(writer, "B");
    a.join();
    b.join();
    // Set only after both writers have ended, so that the reader runs beside all their writes.
    done = true;
    reader.join();
    EXPECT_EQ(broken, 0);
    for (int i = 0; i < kPerThread; ++i) {
        EXPECT_EQ(rt::getIniInt(".\\MIRTA.INI", "A", "Key" + std::to_string(i), -1), i);
        EXPECT_EQ(rt::getIniInt(".\\MIRTA.INI", "B", "Key" + std::to_string(i), -1), i);
    }
}

}  // namespace

// File services: errors name the file in the system's words, copies and renames replace
// the target whole, lists match names without case.
#include <sys/stat.h>

#include "TempFolder.h"
#include "runtime/os/Files.h"

namespace os = rt::os;

namespace {

// Prepares files with TempFolder's helpers, calls the services in rt::os and checks both the
// answer and what is left on disk. Removing, copying and renaming return an empty string on
// success, otherwise the name at fault with the system's reason. os::list returns the entries
// instead and reports through an optional string.
struct FilesTest : testfs::TempFolder {};

TEST_F(FilesTest, RemoveAndExists) {
    write("a.txt", "x");
    fs::create_directory("sub");
    EXPECT_TRUE(os::exists("a.txt"));
    EXPECT_TRUE(os::exists(".\\sub"));
    // Names may come in Windows spelling: the backslash becomes a slash and the trailing space is
    // dropped. The error below shows the converted name, "./a.txt".
    EXPECT_EQ(os::removeFile(".\\a.txt "), "");
    EXPECT_FALSE(os::exists("a.txt"));
    EXPECT_EQ(os::removeFile(".\\a.txt"), "./a.txt: No such file or directory");
}

TEST_F(FilesTest, ErrorsNameTheFile) {
    fs::create_directory("sub");
    EXPECT_EQ(os::removeFile("gone.txt"), "gone.txt: No such file or directory");
    EXPECT_EQ(os::removeFile("sub"), "sub: Is a directory");
    // With two names in play, the message gives the one that failed: the source here, the target
    // in the copies below.
    EXPECT_EQ(os::copyOver("gone.txt", "b.txt"), "gone.txt: No such file or directory");
    EXPECT_EQ(os::renameOver("gone.txt", "b.txt"), "gone.txt: No such file or directory");
    write("a.txt", "new");
    EXPECT_EQ(os::copyOver("a.txt", "sub"), "sub: Is a directory");
    EXPECT_EQ(os::copyOver("a.txt", "nowhere/b.txt"), "nowhere/b.txt: No such file or directory");
    // The failed calls have left neither a b.txt nor a temporary file.
    EXPECT_EQ(names(), "a.txt sub");
}

TEST_F(FilesTest, CopyAndRenameReplaceTheTargetKeepingItsPermissions) {
    write("new.txt", "new");
    write("old.txt", "old");
    ::chmod("old.txt", 0640);
    ASSERT_EQ(os::copyOver("new.txt", "old.txt"), "");
    EXPECT_EQ(read("old.txt"), "new");
    EXPECT_EQ(fs::status("old.txt").permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(read("new.txt"), "new");

    write("moved.txt", "moved");
    ASSERT_EQ(os::renameOver(".\\moved.txt", "old.txt"), "");
    EXPECT_EQ(read("old.txt"), "moved");
    EXPECT_EQ(names(), "new.txt old.txt");
}

TEST_F(FilesTest, ListByPatternWithoutCase) {
    for (const char* n : {"MIRTA.INI", "vestnik.ini", "a.ini.bak", "notes.txt", ".hidden.ini"})
        write(n, "12345");
    // A folder whose name fits VS_1* too, to show that folders are listed and flagged as such.
    fs::create_directories("pics/VS_1.JPG.d");
    for (const char* n : {"VS_1.JPG", "vs_2.jpg", "VS_10.JPG", "ORVZ_1.JPG"}) write(fs::path("pics") / n, "x");

    auto namesOf = [](const std::vector<os::Entry>& v) {
        std::string out;
        for (const auto& e : v) out += (out.empty() ? "" : " ") + e.name + (e.folder ? "/" : "");
        return out;
    };
    // The pattern must cover the whole name, which rules out a.ini.bak, and the dot file is left
    // out.
    EXPECT_EQ(namesOf(os::list("*.INI")), "MIRTA.INI vestnik.ini");
    EXPECT_EQ(os::list("*.INI")[0].size, 5u);
    // "?" stands for exactly one character, so VS_10.JPG does not fit. The names come back without
    // their folder.
    EXPECT_EQ(namesOf(os::list(".\\pics\\VS_?.JPG")), "VS_1.JPG vs_2.jpg");
    EXPECT_EQ(namesOf(os::list("pics/VS_1*")), "VS_1.JPG VS_1.JPG.d/ VS_10.JPG");
    std::string error = "unset";
    EXPECT_TRUE(os::list("nowhere/*.INI", &error).empty());
    EXPECT_EQ(error, "nowhere/: No such file or directory");
    // The string still holds the last failure; a list that succeeds must empty it.
    os::list("*.INI", &error);
    EXPECT_EQ(error, "");
}

TEST_F(FilesTest, WorkingFolder) {
    EXPECT_EQ(os::workingFolder(), dir.string() + "/");
}

}  // namespace

// Test programs run in a temporary folder of their own: what a procedure writes into its
// working folder (settings files) never lands in the folder the program was started from.
#include "runtime/core/Settings.h"
#include "support/WorkFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(WorkFolder, EachProgramWorksInATemporaryFolderOfItsOwn)
{
    const testsupport::WorkFolder* work = testsupport::currentWorkFolder();
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(fs::current_path(), work->path());
    EXPECT_NE(work->path(), work->startedFrom());
    EXPECT_TRUE(fs::equivalent(work->path().parent_path(), fs::temp_directory_path()));

    ASSERT_TRUE(rt::putIni(".\\MIRTA.INI", "TEST", "KEY", "1"));
    EXPECT_TRUE(fs::exists(work->path() / "MIRTA.INI"));
    EXPECT_FALSE(fs::exists(work->startedFrom() / "MIRTA.INI"));
}

TEST(WorkFolder, ItIsRemovedWithWhatWasWrittenInIt)
{
    fs::path folder;
    {
        testsupport::WorkFolder inner;
        folder = inner.path();
        EXPECT_EQ(fs::current_path(), folder);
        ASSERT_TRUE(rt::putIni(".\\MASTEROK.INI", "TEST", "KEY", "1"));
    }
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(fs::current_path(), testsupport::currentWorkFolder()->path());
}

}  // namespace

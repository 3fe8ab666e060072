// The host's command line and the making of its database.
#include "host/Database.h"
#include "host/Options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// For a refused line the last three fields are never compared, so those rows just carry "" and 0.
struct OptionCase {
    std::vector<std::string> args;
    bool ok;
    std::string db;
    long user;
    long site;
};

// GoogleTest finds this by argument-dependent lookup. The brackets keep an empty argument visible:
// {"--user", ""} prints as [--user][].
void PrintTo(const OptionCase& c, std::ostream* os)
{
    for (auto& a : c.args) *os << '[' << a << ']';
}

class OptionsTable : public testing::TestWithParam<OptionCase> {};

TEST_P(OptionsTable, ParsesOrRefuses)
{
    const auto& c = GetParam();
    host::Options o;
    std::string error;
    ASSERT_EQ(host::parseOptions(c.args, o, error), c.ok) << error;
    // After a refusal only the message is checked; what parseOptions left in o is not looked at.
    if (!c.ok) {
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(o.db, c.db);
    EXPECT_EQ(o.user, c.user);
    EXPECT_EQ(o.site, c.site);
}

// The rows pin the site range at both ends: 255 passes, 256 and -1 do not. 4294967297 is 2^32 + 1,
// which cut to 32 bits would become 1, the default user, so it has to be refused rather than
// narrowed.
INSTANTIATE_TEST_SUITE_P(
    Host, OptionsTable,
    testing::Values(
        OptionCase{{}, true, "mirta.fdb", 1, 0},
        OptionCase{{"--db", "/tmp/x.fdb", "--user", "42", "--site", "3"}, true, "/tmp/x.fdb", 42, 3},
        OptionCase{{"--db=srv:/data/m.fdb", "--user=7"}, true, "srv:/data/m.fdb", 7, 0},
        OptionCase{{"--site", "255"}, true, "mirta.fdb", 1, 255},
        OptionCase{{"--site", "-1"}, false, "", 0, 0},
        OptionCase{{"--site", "256"}, false, "", 0, 0},
        OptionCase{{"--user", "4294967297"}, false, "", 0, 0},
        OptionCase{{"--user"}, false, "", 0, 0},
        OptionCase{{"--user", "12x"}, false, "", 0, 0},
        OptionCase{{"--user", ""}, false, "", 0, 0},
        OptionCase{{"--db", ""}, false, "", 0, 0},
        OptionCase{{"--bogus", "1"}, false, "", 0, 0},
        OptionCase{{"/tmp/x.fdb"}, false, "", 0, 0}));

TEST(HostOptions, DefaultIsNotGiven)
{
    host::Options o;
    std::string error;
    ASSERT_TRUE(host::parseOptions({}, o, error));
    EXPECT_FALSE(o.dbGiven);
    ASSERT_TRUE(host::parseOptions({"--db", "a.fdb"}, o, error));
    EXPECT_TRUE(o.dbGiven);
}

// The folder name joins the process id and the test name, so tests running in parallel processes
// do not share files.
class HostDatabaseFiles : public testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("mirta-host-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers under a reused process id would make a target look as if it already existed.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Each call overwrites the same file, so a script must be used before the next one is written.
    std::string script(const std::string& body)
    {
        auto p = dir / "mkdb";
        // The temporary stream closes at the end of this statement, so the script is complete and
        // no longer open for writing when it is run.
        std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(p, std::filesystem::perms::owner_all);
        return p.string();
    }
    std::filesystem::path dir;
};

TEST_F(HostDatabaseFiles, MakesAMissingFileOnceAndKeepsAnExistingOne)
{
    // The tool logs one line per run and creates the file named by its first argument, so the log
    // counts the runs.
    auto tool = script("echo made >> \"" + (dir / "log").string() + "\"; : > \"$1\"");
    auto target = (dir / "m.fdb").string();
    std::string error;
    EXPECT_EQ(host::prepareDatabase(target, error, tool), target) << error;
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_EQ(host::prepareDatabase(target, error, tool), target) << error;
    std::ifstream log(dir / "log");
    std::string line;
    int made = 0;
    while (std::getline(log, line)) made += line == "made";
    EXPECT_EQ(made, 1);
}

TEST_F(HostDatabaseFiles, AFailedMakeIsReportedNotTakenForSuccess)
{
    std::string error;
    auto failing = script("exit 3");
    EXPECT_EQ(host::prepareDatabase((dir / "a.fdb").string(), error, failing), "");
    EXPECT_FALSE(error.empty());
    // Cleared so that the next check cannot pass on the message of the call before.
    error.clear();
    auto silent = script("exit 0");  // claims success, makes nothing
    EXPECT_EQ(host::prepareDatabase((dir / "b.fdb").string(), error, silent), "");
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_EQ(host::prepareDatabase((dir / "c.fdb").string(), error, (dir / "none").string()), "");
    EXPECT_FALSE(error.empty());
}

TEST_F(HostDatabaseFiles, RelativePathBecomesAbsoluteAndServerIsUntouched)
{
    std::string error;
    auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    std::ofstream("here.fdb") << "";
    auto got = host::prepareDatabase("here.fdb", error);
    // The working folder belongs to the whole process, so it is put back before the checks and
    // before TearDown deletes dir.
    std::filesystem::current_path(cwd);
    EXPECT_EQ(got, (dir / "here.fdb").string());
    EXPECT_EQ(host::prepareDatabase("srv:/no/such.fdb", error), "srv:/no/such.fdb");
}

TEST_F(HostDatabaseFiles, RealMakerBuildsADatabaseFile)
{
    auto target = (dir / "real.fdb").string();
    std::string error;
    ASSERT_EQ(host::prepareDatabase(target, error), target) << error;
    // Existence alone would prove little, since an empty file exists too.
    EXPECT_GT(std::filesystem::file_size(target), 0u);
}

}  // namespace

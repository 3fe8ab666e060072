// Program start: an argument arrives as one argument whatever it holds, a program that
// cannot start says why in the system's words, children are reaped, and the recorder
// takes the starts in tests.
#include <sys/stat.h>
#include <sys/wait.h>

#include "TempFolder.h"
#include "runtime/os/Program.h"

using namespace std::chrono_literals;
namespace os = rt::os;

namespace {

struct ProgramTest : testfs::TempFolder {};

TEST_F(ProgramTest, AnArgumentArrivesAsItStands) {
    const std::string cases[] = {
        "two words",
        "say \"hi\" and 'there'",
        "$(touch pwned) `touch pwned2` ; touch pwned3 | cat && touch pwned4",
        "*",
        "-n",
        "",
        "Иванов И.И. <ivanov@plant>",
        "back\\slash\nnew line",
    };
    for (const std::string& arg : cases) {
        SCOPED_TRACE(arg);
        const auto out = dir / "out";
        fs::remove(out);
        const auto started = os::start({"/bin/sh", "-c", "printf %s \"$1\" > \"$2\"", "sh", arg, out.string()});
        ASSERT_TRUE(started.ok()) << started.error;
        int status = -1;
        ASSERT_TRUE(os::waitExit(started.pid, 20s, &status));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(read(out), arg);
    }
    EXPECT_EQ(names(), "out");  // nothing of the arguments ran
}

TEST_F(ProgramTest, ProgramFoundOnThePathAndItsExitStatusReaped) {
    const auto started = os::start({"sh", "-c", "exit 3"});
    ASSERT_TRUE(started.ok()) << started.error;
    int status = -1;
    ASSERT_TRUE(os::waitExit(started.pid, 20s, &status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    // Reaped: the process is gone, not a zombie waiting for us.
    EXPECT_FALSE(fs::exists("/proc/" + std::to_string(started.pid)));
    EXPECT_FALSE(os::waitExit(started.pid, 0ms));  // told once
}

TEST_F(ProgramTest, AProgramThatCannotStartGivesTheSystemsText) {
    write("script", "#!/bin/sh\n");
    ::chmod("script", 0644);  // not executable, even for the superuser
    struct Case {
        os::Args args;
        std::string error;
    } cases[] = {
        {{"mirta-no-such-program"}, "mirta-no-such-program: No such file or directory"},
        {{"/nonexistent/KURIER5.EXE", "x"}, "/nonexistent/KURIER5.EXE: No such file or directory"},
        {{(dir / "script").string()}, (dir / "script").string() + ": Permission denied"},
        {{}, "no program to start"},
        {{""}, "no program to start"},
    };
    for (const auto& c : cases) {
        const auto started = os::start(c.args);
        EXPECT_EQ(started.error, c.error);
        EXPECT_EQ(started.pid, 0);
    }
}

TEST_F(ProgramTest, TheRecorderTakesStartsAndTheOpenerGetsAnAbsolutePath) {
    write("a b.xlsx", "x");
    write("-rf", "x");
    os::ScopedRecorder recorder;
    EXPECT_TRUE(os::start({"KURIER5", "--now"}).ok());
    EXPECT_TRUE(os::openFile("a b.xlsx").ok());
    EXPECT_TRUE(os::openFile("-rf").ok());
    EXPECT_TRUE(os::openFile(".\\a b.xlsx  ").ok());  // a Windows-style name, trailing blanks
    const auto missing = os::openFile("gone.xlsx");
    EXPECT_EQ(missing.error, (dir / "gone.xlsx").string() + ": No such file or directory");
    const std::vector<os::Args> expected = {
        {"KURIER5", "--now"},
        {"xdg-open", (dir / "a b.xlsx").string()},
        {"xdg-open", (dir / "-rf").string()},
        {"xdg-open", (dir / "a b.xlsx").string()},
    };
    EXPECT_EQ(recorder.calls(), expected);

    recorder.answerWith("xdg-open: No such file or directory");
    EXPECT_EQ(os::openFile("a b.xlsx").error, "xdg-open: No such file or directory");
}

TEST_F(ProgramTest, ARecorderPutsBackTheLauncherItReplaced) {
    os::Recorder outer;
    os::Launcher* before = os::setLauncher(&outer);
    {
        os::ScopedRecorder inner;
        os::start({"one"});
        EXPECT_EQ(inner.calls().size(), 1u);
    }
    os::start({"two"});
    EXPECT_EQ(outer.calls(), std::vector<os::Args>{{"two"}});
    EXPECT_EQ(os::setLauncher(before), &outer);
}

}  // namespace

// The mail hand-off: the letter's keys written into the section (the keys it does not set
// keep theirs), then the configured mail program started; without one, a clear message.
#include "TempFolder.h"
#include "runtime/core/Settings.h"
#include "runtime/os/Cp1251.h"
#include "runtime/os/Mail.h"
#include "runtime/os/Program.h"

namespace os = rt::os;

namespace {

// Runs os::handOffMail against a prepared VESTNIK.INI and checks the file and the starts the
// recorder has noted. The mail program and its code page are not parameters: they come from the
// MAIL section of MIRTA.INI in the working folder, which each test fills as it needs. The section
// is written first and the program started after, so a failed write means no start, while a failed
// start leaves the letter written.
struct MailTest : testfs::TempFolder {
    os::ScopedRecorder recorder;
    // ADDRESS_LIST is left out on purpose of these keys: the section has it already, and it must
    // survive the hand-off.
    const os::IniEntries letter = {{"SUBJECT", "Велтар"},
                                   {"MESSAGEBODY", "Высылаем Вам протокол."},
                                   {"IDSOTR", "7"},
                                   {"SPISOK_FILES", "101,102"}};
    void SetUp() override {
        // The base must go first: it makes the fresh folder and enters it, and the file below is
        // written relative to that.
        TempFolder::SetUp();
        write("VESTNIK.INI", "[RAPORT_MAIL]\nADDRESS_LIST=12, 15\nSUBJECT=old\n[OTHER]\nX=1\n");
    }
};

TEST_F(MailTest, TheSectionIsWrittenAndTheMailProgramStarted) {
    ASSERT_TRUE(rt::putIni(".\\MIRTA.INI", "MAIL", "PROGRAM", "kurier5"));
    EXPECT_EQ(os::handOffMail(".\\VESTNIK.INI", "RAPORT_MAIL", letter), "");
    EXPECT_EQ(read("VESTNIK.INI"),
              "[RAPORT_MAIL]\nADDRESS_LIST=12, 15\nSUBJECT=Велтар\n"
              "MESSAGEBODY=Высылаем Вам протокол.\nIDSOTR=7\nSPISOK_FILES=101,102\n[OTHER]\nX=1\n");
    // One start, with the program's name as its sole argument. The letter travels through the file
    // alone.
    EXPECT_EQ(recorder.calls(), std::vector<os::Args>{{"kurier5"}});
}

TEST_F(MailTest, WithoutAMailProgramTheHandOffStaysWrittenAndTheMessageSaysWhy) {
    // MIRTA.INI does not exist in this test, so no program is configured.
    EXPECT_EQ(os::handOffMail(".\\VESTNIK.INI", "RAPORT_MAIL", letter), os::kNoMailProgram);
    EXPECT_EQ(rt::getIni("VESTNIK.INI", "RAPORT_MAIL", "SUBJECT"), "Велтар");
    EXPECT_TRUE(recorder.calls().empty());
}

TEST_F(MailTest, AProgramThatCannotStartIsTold) {
    ASSERT_TRUE(rt::putIni("MIRTA.INI", "MAIL", "PROGRAM", "/nonexistent/kurier5"));
    // Sets what the start will answer. handOffMail passes that text on unchanged.
    recorder.answerWith("/nonexistent/kurier5: No such file or directory");
    EXPECT_EQ(os::handOffMail("VESTNIK.INI", "RAPORT_MAIL", letter),
              "/nonexistent/kurier5: No such file or directory");
    // IDSOTR is not in the prepared file, so finding it proves that the letter was written before
    // the start failed.
    EXPECT_EQ(rt::getIni("VESTNIK.INI", "RAPORT_MAIL", "IDSOTR"), "7");
}

TEST_F(MailTest, AFileThatCannotBeWrittenStartsNothing) {
    // A program is configured here, so the empty list of calls can be put down to the failed
    // write.
    ASSERT_TRUE(rt::putIni("MIRTA.INI", "MAIL", "PROGRAM", "kurier5"));
    EXPECT_EQ(os::handOffMail("nowhere/VESTNIK.INI", "RAPORT_MAIL", letter),
              "nowhere/VESTNIK.INI: No such file or directory");
    EXPECT_TRUE(recorder.calls().empty());
}

TEST_F(MailTest, AWindowsMailProgramGetsItsCodePage) {
    ASSERT_TRUE(rt::putIni("MIRTA.INI", "MAIL", "PROGRAM", "kurier5"));
    ASSERT_TRUE(rt::putIni("MIRTA.INI", "MAIL", "CHARSET", "CP1251"));
    write("VESTNIK.INI", os::toCp1251("[VELTAR_MAIL]\nSPISOK=Иванов И.И.\n"));
    EXPECT_EQ(os::handOffMail("VESTNIK.INI", "VELTAR_MAIL", {{"SUBJECT", "Велтар"}}), "");
    EXPECT_EQ(read("VESTNIK.INI"), os::toCp1251("[VELTAR_MAIL]\nSPISOK=Иванов И.И.\nSUBJECT=Велтар\n"));
    const os::IniEntries expected = {{"SPISOK", "Иванов И.И."}, {"SUBJECT", "Велтар"}};
    // No charset is passed: the reader follows the same CHARSET setting as the hand-off and
    // returns UTF-8.
    EXPECT_EQ(os::readHandOff("VESTNIK.INI", "VELTAR_MAIL"), expected);
}

}  // namespace

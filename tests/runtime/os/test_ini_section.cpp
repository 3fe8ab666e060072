// Sections written whole or key by key: the other sections stay byte for byte, the file is
// replaced at once, CP1251 files are written and read in their code page, and refusals
// leave the file as it was.
#include <thread>

#include "TempFolder.h"
#include "runtime/core/Settings.h"
#include "runtime/os/Cp1251.h"
#include "runtime/os/IniSection.h"

namespace os = rt::os;

namespace {

// Lays down an INI file byte by byte, changes it and compares the whole file or reads it back.
// writeIniSection replaces a section entirely, while putIniEntries changes the given keys and
// keeps the rest; both return an empty string or an error. rt::getIni and rt::putIni work on the
// same files, so the tests mix the two interfaces. For a CP1251 file the caller passes the charset
// to the writer and to the reader alike.
struct IniSectionTest : testfs::TempFolder {};

TEST_F(IniSectionTest, ASectionRewrittenWholeKeepsTheOthers) {
    write("V.INI",
          "; shared with the mail program\r\n"
          "[OTHER]\r\nA=1\r\n\r\n"
          "[raport_mail]\r\n; old comment\r\nSUBJECT=old\r\nGONE=x\r\n\r\n"
          "[LAST]\r\nB=\xC0\r\n");
    ASSERT_EQ(os::writeIniSection(".\\V.INI", "RAPORT_MAIL",
                                  {{"SUBJECT", "Велтар"}, {"MESSAGEBODY", "две\r\nстроки"}}),
              "");
    // The header takes the caller's spelling, and the old comment and GONE disappear with the old
    // section. New lines end in CRLF like the rest of the file. The line break inside the value
    // becomes two spaces, one for each character, as it would otherwise start a new line of the
    // file. The lone 0xC0 is not valid UTF-8 and must pass unchanged.
    EXPECT_EQ(read("V.INI"),
              "; shared with the mail program\r\n"
              "[OTHER]\r\nA=1\r\n\r\n"
              "[RAPORT_MAIL]\r\nSUBJECT=Велтар\r\nMESSAGEBODY=две  строки\r\n\r\n"
              "[LAST]\r\nB=\xC0\r\n");
    EXPECT_EQ(rt::getIni("V.INI", "Raport_Mail", "messagebody"), "две  строки");
    EXPECT_EQ(rt::getIni("V.INI", "RAPORT_MAIL", "GONE", "none"), "none");
    EXPECT_EQ(names(), "V.INI");  // no temporary file left beside it
}

TEST_F(IniSectionTest, AMissingSectionOrFileIsMade) {
    ASSERT_EQ(os::writeIniSection("NEW.INI", "S", {{"K", "v"}}), "");
    EXPECT_EQ(read("NEW.INI"), "[S]\nK=v\n");
    // No entries still makes the section: a bare header is added at the end.
    ASSERT_EQ(os::writeIniSection("NEW.INI", "T", {}), "");
    EXPECT_EQ(read("NEW.INI"), "[S]\nK=v\n[T]\n");
}

TEST_F(IniSectionTest, KeysPutInPlaceKeepTheSectionsOtherKeys) {
    write("V.INI", "[M]\nADDRESS_LIST=12, 15\n; note\nSUBJECT=old\n\n[N]\nX=1\n");
    ASSERT_EQ(os::putIniEntries("V.INI", "m", {{"subject", "new"}, {"IDSOTR", "7"}}), "");
    // Unlike a whole rewrite, the header and the key keep the spelling they have in the file,
    // although "m" and "subject" were passed. The new key goes after the section's last line and
    // before the blank one, so it does not drift towards [N].
    EXPECT_EQ(read("V.INI"), "[M]\nADDRESS_LIST=12, 15\n; note\nSUBJECT=new\nIDSOTR=7\n\n[N]\nX=1\n");
    ASSERT_EQ(os::putIniEntries("V.INI", "P", {{"A", "1"}}), "");
    EXPECT_EQ(rt::getIni("V.INI", "P", "A"), "1");
}

TEST_F(IniSectionTest, Cp1251FilesAreWrittenAndReadInTheirCodePage) {
    write("V.INI", os::toCp1251("[ДРУГОЙ]\nИМЯ=Пётр\n"));
    ASSERT_EQ(os::writeIniSection("V.INI", "VELTAR_MAIL",
                                  {{"SPISOK", "Иванов И.И., Петров П.П."}, {"SUBJECT", "日本"}},
                                  os::Charset::Cp1251),
              "");
    EXPECT_EQ(read("V.INI"),
              os::toCp1251("[ДРУГОЙ]\nИМЯ=Пётр\n[VELTAR_MAIL]\nSPISOK=Иванов И.И., Петров П.П.\n") +
                  "SUBJECT=??\n");
    const os::IniEntries expected = {{"SPISOK", "Иванов И.И., Петров П.П."}, {"SUBJECT", "??"}};
    EXPECT_EQ(os::readIniSection("V.INI", "veltar_mail", os::Charset::Cp1251), expected);
    // A section named in Cyrillic is found in the file's code page too.
    ASSERT_EQ(os::putIniEntries("V.INI", "другой", {{"имя", "Анна"}}, os::Charset::Cp1251), "");
    // The key was passed in small letters and found without case. The value changed in place, and
    // the stored spelling of the key stayed.
    EXPECT_EQ(os::readIniSection("V.INI", "ДРУГОЙ", os::Charset::Cp1251),
              (os::IniEntries{{"ИМЯ", "Анна"}}));
}

TEST_F(IniSectionTest, RefusalsLeaveTheFileAlone) {
    const std::string before = "[S]\nK=v\n";
    write("V.INI", before);
    fs::create_directory("DIR.INI");
    struct Case {
        std::string file, section;
        // The refused keys would not read back as themselves: "A=B" would split at its first
        // equals sign, "; c" would turn into a comment, and a line break would make two lines.
        os::IniEntries entries;
        std::string error;
    } cases[] = {
        {"V.INI", "S", {{"A=B", "x"}}, "invalid settings key \"A=B\""},
        {"V.INI", "S", {{"", "x"}}, "invalid settings key \"\""},
        {"V.INI", "S", {{"; c", "x"}}, "invalid settings key \"; c\""},
        {"V.INI", "S", {{"K\nL", "x"}}, "invalid settings key \"K\nL\""},
        {"V.INI", "[S]", {{"K", "x"}}, "invalid settings section name \"[S]\""},
        {"V.INI", " ", {{"K", "x"}}, "invalid settings section name \" \""},
        {"DIR.INI", "S", {{"K", "x"}}, "DIR.INI: Input/output error"},
        {"nowhere/V.INI", "S", {{"K", "x"}}, "nowhere/V.INI: No such file or directory"},
    };
    for (const auto& c : cases) {
        // Each case goes through both writers, which must refuse with the same words. The file is
        // compared once after the loop, so one write slipping through is enough to fail.
        EXPECT_EQ(os::writeIniSection(c.file, c.section, c.entries), c.error) << c.file << c.section;
        EXPECT_EQ(os::putIniEntries(c.file, c.section, c.entries), c.error) << c.file << c.section;
    }
    EXPECT_EQ(read("V.INI"), before);
    EXPECT_EQ(names(), "DIR.INI V.INI");
}

TEST_F(IniSectionTest, ReadingAMissingFileOrSectionGivesNothing) {
    EXPECT_TRUE(os::readIniSection("NONE.INI", "S").empty());
    write("V.INI", "[S]\nK = \" quoted \" \n");
    EXPECT_TRUE(os::readIniSection("V.INI", "T").empty());
    // Spaces around the key and the value are dropped, then the quotes; the spaces within the
    // quotes belong to the value.
    EXPECT_EQ(os::readIniSection("V.INI", "S"), (os::IniEntries{{"K", " quoted "}}));
}

// A key written through one interface must survive a section write through the other done
// at the same moment: both read, change and replace the whole file, under one turn per
// file, whichever way its name is spelled.
TEST_F(IniSectionTest, SettingsAndSectionWritersOnTwoThreadsLoseNothing) {
    // Being constexpr, it can be used in the lambdas without a capture.
    constexpr int kRounds = 150;
    std::thread settings([] {
        for (int i = 0; i < kRounds; ++i)
            ASSERT_TRUE(rt::putIni(".\\V.INI", "SETTINGS", "Key" + std::to_string(i), i));
    });
    // This thread spells the file "V.INI" and the other ".\\V.INI". If the turn were kept by
    // spelling, each could overwrite the other's latest key with its older copy of the file.
    std::thread sections([] {
        for (int i = 0; i < kRounds; ++i)
            ASSERT_EQ(os::putIniEntries("V.INI", "MAIL", {{"Key" + std::to_string(i), "v"}}), "");
    });
    settings.join();
    sections.join();
    const os::IniEntries mail = os::readIniSection("V.INI", "MAIL");
    // An assertion that stops the test here, since mail[i] below would otherwise run past the end
    // of a shorter list.
    ASSERT_EQ(mail.size(), std::size_t{kRounds});
    for (int i = 0; i < kRounds; ++i) {
        const std::string key = "Key" + std::to_string(i);
        EXPECT_EQ(rt::getIniInt("V.INI", "SETTINGS", key, -1), i) << key;
        // New keys are added behind the existing ones, so the entry at index i is the one written
        // in round i.
        EXPECT_EQ(mail[i], (std::pair<std::string, std::string>{key, "v"}));
    }
    EXPECT_EQ(names(), "V.INI");
}

}  // namespace

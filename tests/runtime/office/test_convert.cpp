// The exports' conversion: a tab-separated work file becomes the workbook the user chose,
// numbers as numbers and everything else as the text it was, formatted as asked, then the
// work file goes and the desktop shows the workbook. A conversion that fails keeps the work
// file and any old workbook.
#include "../os/TempFolder.h"
#include "XlsxRead.h"
#include "runtime/core/Dates.h"
#include "runtime/office/Convert.h"
#include "runtime/office/Workbook.h"
#include "runtime/os/Program.h"

namespace office = rt::office;
namespace os = rt::os;

namespace {

// Each test works in its own folder, and relative names given to the conversion resolve there. The
// opener records the programs that would be started, so no desktop is needed and a test can check
// both the call and its absence.
struct ConvertTest : testfs::TempFolder {
    os::ScopedRecorder opener;
    void TearDown() override {
        // The failure point is set through a free function, not through this object, so it
        // outlives a test. Turning it off here keeps one test's failure out of the next.
        office::testing::failAfterRows(-1);
        TempFolder::TearDown();
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // A work file of LINES, each a list of fields.
    void work(const std::string& name, const std::vector<std::vector<std::string>>& lines,
              const char* eol = "\n") {
        std::string text;
        for (const auto& fields : lines) {
            // Tabs stand between fields, with none after the last, and nothing is quoted or
            // escaped. A line with no fields becomes an empty line, which still counts as a row.
            for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? "\t" : "") + fields[i];
            text += eol;
        }
        write(name, text);
    }
};

TEST_F(ConvertTest, DecimalNumbersBecomeNumbersAndTheRestStaysText) {
    // The cell is written as the reader prints it: "n:" for a number, "s:" for text. A field
    // becomes a number when it has no needless leading zero, at most 15 digits, and at most one
    // comma or point with digits on both sides; a minus and leading blanks are allowed. So "0,25"
    // is 0.25, while "005", ",5" and "1 000" keep their characters, and a leading "=" does not
    // make a formula.
    struct Case {
        std::string field, cell;
    } cases[] = {
        {"12,5", "n:12.5"},
        {"12.5", "n:12.5"},
        {"-3", "n:-3"},
        {"0", "n:0"},
        {"-0", "n:0"},
        {"0,25", "n:0.25"},
        {"        12,500000", "n:12.5"},  // a stored report's number picture
        {"123456789012345", "n:123456789012345"},
        {"005", "s:005"},
        {"00,5", "s:00,5"},
        {"+3", "s:+3"},
        {"1234567890123456", "s:1234567890123456"},  // a double would change its digits
        {"12.", "s:12."},
        {",5", "s:,5"},
        {"1,2,3", "s:1,2,3"},
        {"1 000", "s:1 000"},
        {"1e5", "s:1e5"},
        {"-", "s:-"},
        {"=1+1", "s:=1+1"},
        {"=HYPERLINK(\"http://x\")", "s:=HYPERLINK(\"http://x\")"},
        {"\"Велтар СБ СИ\". 05.03.2026, 14:07", "s:\"Велтар СБ СИ\". 05.03.2026, 14:07"},
        {"05.03.2026", "s:05.03.2026"},
        {"               ", "s:               "},
        {"", ""},
    };
    std::vector<std::vector<std::string>> lines;
    // Case i lands in cell B(i + 1). The first column is kept for the byte-order mark, so that no
    // case is affected by it.
    for (const auto& c : cases) lines.push_back({"x", c.field});
    lines[0][0] = "\xEF\xBB\xBFx";  // a byte-order mark at the start is not text
    work("cases.xls.$$$", lines);
    const auto r = office::convert(path("cases.xls.$$$"), 0, 0);
    ASSERT_EQ(r.error, "");
    // The sheet takes its name from the workbook without folder and extension, hence the "cases!"
    // in the lookups below.
    ASSERT_EQ(r.workbook, path("cases.xlsx"));
    const auto c = xlsx::read(r.workbook);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(xlsx::at(c, "cases!B" + std::to_string(i + 1)), cases[i].cell) << cases[i].field;
    EXPECT_EQ(xlsx::at(c, "cases!A1"), "s:x");
}

TEST_F(ConvertTest, WithAColumnCountAndAHeaderLine) {
    // As a norm-change protocol writes it: stamp, title, empty line, the header on line 4.
    std::vector<std::vector<std::string>> lines = {
        {"\"Велтар СБ СИ\". 05.03.2026, 14:07"},
        {"Протокол"},
        {},
        {"№ ТП", "№ опер.", "", "Обозначение", "Наименование", "Применяемость", "ID ТСЕ", "Дата"},
    };
    for (int i = 0; i < 30; ++i) {
        std::vector<std::string> row;
        for (int col = 0; col < 50; ++col) row.push_back(std::to_string(i * 100 + col));
        lines.push_back(row);
    }
    // With CRLF line ends the carriage return must not stay in the last field, or "2949" would no
    // longer read as a number.
    work("Протокол 05_03_26.xls.$$$", lines, "\r\n");
    const auto r = office::convert(".\\Протокол 05_03_26.xls.$$$", 8, 4);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.workbook, "./Протокол 05_03_26.xlsx");
    EXPECT_EQ(names(), "Протокол 05_03_26.xlsx");  // the work file is gone
    // The desktop is given the full path, although the conversion was called with a relative one.
    EXPECT_EQ(opener.calls(), (std::vector<os::Args>{{"xdg-open", path("Протокол 05_03_26.xlsx")}}));

    const auto c = xlsx::read(path("Протокол 05_03_26.xlsx"));
    const std::string s = "Протокол 05_03_26";
    EXPECT_EQ(xlsx::at(c, "sheets"), s);
    EXPECT_EQ(xlsx::at(c, s + "!A1"), "s:\"Велтар СБ СИ\". 05.03.2026, 14:07");
    EXPECT_EQ(xlsx::at(c, s + "!A3"), "");
    EXPECT_EQ(xlsx::at(c, s + "!A4"), "s:№ ТП");
    EXPECT_EQ(xlsx::at(c, s + "!A5"), "n:0");
    EXPECT_EQ(xlsx::at(c, s + "!AX34"), "n:2949");  // 50 columns, 30 rows
    for (const char* col : {"A", "B", "C", "D", "E", "F", "G", "H"}) {
        EXPECT_EQ(xlsx::at(c, s + " width " + col), "15.7109") << col;  // 15 characters
        EXPECT_EQ(xlsx::at(c, s + "!" + col + "4 look"), "wrap") << col;
        EXPECT_EQ(xlsx::at(c, s + "!" + col + "5 look"), "") << col;
    }
    EXPECT_EQ(xlsx::at(c, s + " width I"), "");
    EXPECT_EQ(xlsx::at(c, s + "!I4 look"), "");
    EXPECT_EQ(xlsx::at(c, s + " filter"), "A4:H34");
    EXPECT_EQ(xlsx::at(c, s + " freeze"), "A5");
    EXPECT_EQ(xlsx::at(c, s + " active"), "A1");
}

TEST_F(ConvertTest, WithoutBothValuesNothingIsFormatted) {
    // Formatting needs both a column count and a header line; each of these pairs lacks at least
    // one.
    const std::pair<int, int> cases[] = {{0, 0}, {0, 3}, {9, 0}};
    for (const auto& [columns, header] : cases) {
        SCOPED_TRACE(std::to_string(columns) + " " + std::to_string(header));
        // Written anew in each round, because a successful conversion removes the work file. From
        // the second round on, the workbook of the round before is replaced as well.
        work("Остатки.xls.$$$", {{"stamp"}, {"title"}, {"Наименование", "Ревизия"}, {"Болт", "005"}});
        const auto r = office::convert("Остатки.xls.$$$", columns, header);
        ASSERT_EQ(r.error, "");
        const auto c = xlsx::read(path("Остатки.xlsx"));
        EXPECT_EQ(xlsx::at(c, "Остатки!B4"), "s:005");
        EXPECT_EQ(xlsx::at(c, "Остатки!A3 look"), "");
        EXPECT_EQ(xlsx::at(c, "Остатки width A"), "");
        EXPECT_EQ(xlsx::at(c, "Остатки filter"), "");
        EXPECT_EQ(xlsx::at(c, "Остатки freeze"), "");
        EXPECT_EQ(xlsx::at(c, "Остатки active"), "A1");
        EXPECT_EQ(names(), "Остатки.xlsx");
    }
}

TEST_F(ConvertTest, TheCallersRulePerColumn) {
    work("rules.txt.$$$", {{"12,5", "005", "05.03.2026", "12,5"},
                           {"text", "x5", "31.02.2026", "-3"}});
    // Rules go by column position. Number turns "005" into 5, which the automatic choice leaves as
    // text, and Text keeps "12,5", which the automatic choice would turn into 12.5, as the fourth
    // column shows.
    const std::vector<office::ColumnRule> rules = {
        {office::Field::Text, {}},
        {office::Field::Number, {}},
        {office::Field::Date, "@D06."},
    };
    const auto r = office::convert("rules.txt.$$$", 0, 0, rules);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.workbook, "rules.txt");  // the name chosen, holding a workbook
    const auto c = xlsx::read(path("rules.txt"));
    EXPECT_EQ(xlsx::at(c, "rules!A1"), "s:12,5");
    EXPECT_EQ(xlsx::at(c, "rules!B1"), "n:5");
    EXPECT_EQ(xlsx::at(c, "rules!C1"), "d:2026-03-05");
    EXPECT_EQ(xlsx::at(c, "rules!C1 look"), "fmt=dd.mm.yyyy");
    EXPECT_EQ(xlsx::at(c, "rules!D1"), "n:12.5");  // no rule: Auto
    EXPECT_EQ(xlsx::at(c, "rules!B2"), "s:x5");
    // A value that does not fit its rule stays as text and does not fail the conversion: there is
    // no 31 February, and "x5" is no number.
    EXPECT_EQ(xlsx::at(c, "rules!C2"), "s:31.02.2026");
    EXPECT_EQ(xlsx::at(c, "rules!D2"), "n:-3");
}

TEST_F(ConvertTest, AnExistingWorkbookIsReplacedWhole) {
    write("out.xlsx", "OLD");
    work("out.xls.$$$", {{"new"}});
    ASSERT_EQ(office::convert("out.xls.$$$", 0, 0).error, "");
    // "OLD" is not a workbook, so the reader could not open the file if any of it were left in
    // front.
    EXPECT_EQ(xlsx::at(xlsx::read(path("out.xlsx")), "out!A1"), "s:new");
}

TEST_F(ConvertTest, AFailureKeepsTheWorkFileAndTheOldWorkbook) {
    write("out.xlsx", "OLD");
    std::vector<std::vector<std::string>> lines(200, {"row", "1"});
    work("out.xls.$$$", lines);
    const std::string workText = read("out.xls.$$$");
    // The failure comes halfway through the 200 rows, when a part of the output has already been
    // produced.
    office::testing::failAfterRows(100);
    const auto r = office::convert(path("out.xls.$$$"), 2, 1);
    EXPECT_FALSE(r.saved());
    EXPECT_EQ(r.error, path("out.xlsx") + ": Input/output error");
    // The old content survives a failure in the middle, which rules out writing straight over the
    // target.
    EXPECT_TRUE(read("out.xlsx") == "OLD");
    EXPECT_EQ(read("out.xls.$$$"), workText);
    // The list of names is exact, so a half-written file left in the folder would fail here.
    EXPECT_EQ(names(), "out.xls.$$$ out.xlsx");
    EXPECT_TRUE(opener.calls().empty());
}

TEST_F(ConvertTest, WhatCannotBeConvertedIsTold) {
    write("report.xls", "not a work file");
    // A folder stands where the workbook of dir.xls.$$$ would go. The work file itself is good, so
    // the error has to name the target.
    fs::create_directory("dir.xlsx");
    write("dir.xls.$$$", "x\n");
    struct Case {
        std::string work, error;
    } cases[] = {
        {"report.xls", "report.xls: not a work file (its name must end in .$$$)"},
        {".$$$", ".$$$: not a work file (its name must end in .$$$)"},
        {"gone.xls.$$$", "gone.xls.$$$: No such file or directory"},
        {"dir.xls.$$$", "dir.xlsx: Is a directory"},
    };
    for (const auto& c : cases) {
        // Each name is refused for its own reason: the wrong ending, nothing before the ending, no
        // such file, or a target that cannot be replaced. In no case is a file added or removed,
        // nor the desktop called.
        const auto r = office::convert(c.work, 0, 0);
        EXPECT_EQ(r.error, c.error);
        EXPECT_FALSE(r.saved());
    }
    EXPECT_EQ(names(), "dir.xls.$$$ dir.xlsx report.xls");
    EXPECT_TRUE(opener.calls().empty());
}

TEST_F(ConvertTest, AnOpenerThatCannotStartIsToldWithTheWorkbookSaved) {
    work("out.xls.$$$", {{"1"}});
    opener.answerWith("xdg-open: No such file or directory");
    const auto r = office::convert("out.xls.$$$", 0, 0);
    // Here both results are filled: the workbook is stored and the work file is gone, and the
    // error tells just of the opener. An error text alone therefore does not mean that nothing was
    // saved.
    EXPECT_EQ(r.workbook, "out.xlsx");
    EXPECT_EQ(r.error, "xdg-open: No such file or directory");
    EXPECT_EQ(names(), "out.xlsx");
}

TEST_F(ConvertTest, WorkbookNames) {
    // The ".$$$" ending is dropped, and a remaining .xls gains an x in its own letter case, so
    // .XLS becomes .XLSX; .txt and .xlsx stay as they are. Backslashes become slashes and trailing
    // blanks go. A name without the whole ending gives an empty result.
    const std::pair<const char*, const char*> cases[] = {
        {"/d/Остатки.xls.$$$", "/d/Остатки.xlsx"},
        {"/d/A.XLS.$$$", "/d/A.XLSX"},
        {"/d/a.txt.$$$", "/d/a.txt"},
        {"/d/a.xlsx.$$$", "/d/a.xlsx"},
        {"C:\\OUT\\a.xls.$$$  ", "C:/OUT/a.xlsx"},
        {"/d/a.xls", ""},
        {"/d/a.xls.$$", ""},
    };
    for (const auto& [work, book] : cases) EXPECT_EQ(office::workbookName(work), book) << work;
}

}  // namespace

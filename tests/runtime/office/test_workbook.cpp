// Workbooks as another reader sees them: cells of each kind, texts that stay texts, looks,
// widths, filter, panes and cursor, several sheets; and failures that name the file and
// leave the old one in place.
#include <sys/stat.h>

#include <cmath>
#include <functional>

#include "../os/TempFolder.h"
#include "XlsxRead.h"
#include "runtime/core/Dates.h"
#include "runtime/office/Workbook.h"

namespace office = rt::office;

namespace {

// Writes workbooks through office::Workbook, reads the saved file back with xlsx::read and
// compares what xlsx::at answers for keys such as "S!A1", "S!A1 look" or "Second filter". The
// other half of the tests makes the workbook fail and checks the error text, the old file's bytes
// and the names left in the folder. The test folder is the working folder, so path("out.xlsx") and
// a bare "out.xlsx" mean the same file. The row failure set through failAfterRows is not tied to a
// workbook object, so TearDown switches it off with -1 before the next test runs.
struct WorkbookTest : testfs::TempFolder {
    void TearDown() override {
        office::testing::failAfterRows(-1);
        TempFolder::TearDown();
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
};

TEST_F(WorkbookTest, CellsKeepTheirKind) {
    office::Workbook book(path("cells.xlsx"));
    office::Sheet& s = book.addSheet("Лист");
    struct Case {
        std::string cell, expected;
    };
    // Each expected text starts with the kind the reader found: s: for text, n: for number, d: for
    // date. An empty one means that no value is there.
    std::vector<Case> cases;
    int row = 0;
    // The writer counts rows from 0 and the cell name from 1. The first call writes row 0, then
    // ++row makes it 1 and the name "Лист!A1". The step also moves the next value one row down,
    // which keeps the rows in the order the writer demands.
    auto text = [&](const std::string& t, const std::string& expected) {
        s.text(row, 0, t);
        cases.push_back({"Лист!A" + std::to_string(++row), expected});
    };
    text("=1+1", "s:=1+1");
    text("=SUM(A1:A2)", "s:=SUM(A1:A2)");
    text("12,5", "s:12,5");     // a text stays a text, even one that reads as a number
    text("005", "s:005");
    text("Иванов И.И. — «Велтар»", "s:Иванов И.И. — «Велтар»");
    text("two\nlines\tand a tab", "s:two\nlines\tand a tab");
    // 0xFF never occurs in UTF-8, 0xD0 opens a two-byte letter whose second byte is absent, and
    // XML 1.0 has no place for 0x01. Each turns into one "?", and the text around it stays.
    text("bad \xFF byte, \xD0 cut, \x01 control", "s:bad ? byte, ? cut, ? control");
    s.number(row, 0, 12.5);
    cases.push_back({"Лист!A" + std::to_string(++row), "n:12.5"});
    s.number(row, 0, -3);
    cases.push_back({"Лист!A" + std::to_string(++row), "n:-3"});
    s.number(row, 0, std::nan(""));  // no value a workbook can hold: no cell
    cases.push_back({"Лист!A" + std::to_string(++row), ""});
    s.date(row, 0, rt::dateOf(2026, 3, 5));
    cases.push_back({"Лист!A" + std::to_string(++row), "d:2026-03-05"});
    // Excel counts a 29 February 1900 that never was, so this day has serial 59 and 1 March has
    // 61. The two dates on either side of the gap catch a conversion that is one day off.
    s.date(row, 0, rt::dateOf(1900, 2, 28));
    cases.push_back({"Лист!A" + std::to_string(++row), "d:1900-02-28"});
    s.date(row, 0, rt::dateOf(1900, 3, 1));
    cases.push_back({"Лист!A" + std::to_string(++row), "d:1900-03-01"});
    s.date(row, 0, rt::dateOf(1850, 1, 2));  // before Excel's calendar: kept as text
    cases.push_back({"Лист!A" + std::to_string(++row), "s:02.01.1850"});
    s.date(row, 0, 0);  // no date: no cell
    cases.push_back({"Лист!A" + std::to_string(++row), ""});
    // A cell holds at most 32767 characters. The longer text is cut to that length and the save
    // still succeeds.
    s.text(row, 0, std::string(40000, 'x'));
    cases.push_back({"Лист!A" + std::to_string(++row), "s:" + std::string(32767, 'x')});
    ASSERT_TRUE(book.save()) << book.error();

    const auto c = xlsx::read(path("cells.xlsx"));
    for (const auto& k : cases) EXPECT_EQ(xlsx::at(c, k.cell), k.expected) << k.cell;
    // A11 is the first date: seven texts and three numbers stand above it, the NaN having used up
    // row 10 without a cell. It was written with no format, so this is the look a plain date gets.
    EXPECT_EQ(xlsx::at(c, "Лист!A11 look"), "fmt=dd.mm.yyyy");
    // The folder holds the workbook alone, so no temporary file outlives the save.
    EXPECT_EQ(names(), "cells.xlsx");
}

TEST_F(WorkbookTest, LooksAndNumberFormats) {
    office::Workbook book(path("looks.xlsx"));
    office::Sheet& s = book.addSheet("S");
    office::Style bold;
    bold.bold = true;
    office::Style fancy;
    fancy.font = "Arial";
    fancy.size = 14;
    fancy.italic = true;
    fancy.colour = 0xFF0000;
    fancy.wrap = true;
    fancy.align = office::Align::Center;
    fancy.valign = office::VAlign::Top;
    office::Style money;
    money.numberFormat = "0.00";
    money.align = office::Align::Right;
    office::Style dated;
    dated.numberFormat = "dd/mm/yy";
    const office::Format b = book.format(bold);
    // Asking again for an equal style must not make a second format, so callers may ask for one
    // per cell.
    EXPECT_EQ(book.format(bold), b);  // the same style, the same format
    s.text(0, 0, "Итого", b);
    s.text(0, 1, "fancy", book.format(fancy));
    s.number(0, 2, 1234.5, book.format(money));
    s.date(0, 3, rt::dateOf(2026, 12, 25), book.format(dated));
    // The format has no number format of its own. The date must gain dd.mm.yyyy and keep the bold,
    // or the cell would show a bare serial number.
    s.date(0, 4, rt::dateOf(2026, 12, 25), b);  // bold, shown as a date
    // A blank cell carries a look without a value: F1 reads back as empty, yet its look is bold.
    s.blank(0, 5, b);
    ASSERT_TRUE(book.save()) << book.error();

    const auto c = xlsx::read(path("looks.xlsx"));
    // A look lists what the style sets and stays silent on the rest, so an unwanted font, size or
    // alignment would show up here.
    EXPECT_EQ(xlsx::at(c, "S!A1 look"), "bold");
    EXPECT_EQ(xlsx::at(c, "S!B1 look"), "italic wrap font=Arial size=14 colour=FF0000 align=center valign=top");
    EXPECT_EQ(xlsx::at(c, "S!C1"), "n:1234.5");
    EXPECT_EQ(xlsx::at(c, "S!C1 look"), "align=right fmt=0.00");
    EXPECT_EQ(xlsx::at(c, "S!D1"), "d:2026-12-25");
    EXPECT_EQ(xlsx::at(c, "S!D1 look"), "fmt=dd/mm/yy");
    EXPECT_EQ(xlsx::at(c, "S!E1"), "d:2026-12-25");
    EXPECT_EQ(xlsx::at(c, "S!E1 look"), "bold fmt=dd.mm.yyyy");
    EXPECT_EQ(xlsx::at(c, "S!F1"), "");
    EXPECT_EQ(xlsx::at(c, "S!F1 look"), "bold");
}

TEST_F(WorkbookTest, FiftyColumnsTwoSheetsWidthsFilterPanesCursor) {
    office::Workbook book(path("two.xlsx"));
    office::Sheet& first = book.addSheet("Остатки ДСЕ");
    office::Sheet& second = book.addSheet("Second");
    for (int r = 0; r < 5; ++r)
        for (int col = 0; col < 50; ++col) {
            first.text(r, col, "r" + std::to_string(r) + "c" + std::to_string(col));
            // The value tells its own place: row 4, column 49 holds 4 * 100 + 49 = 449, checked
            // below as AX5. Column 49 is AX, since 26 single letters come first and 49 - 26 = 23
            // is X.
            second.number(r, col, r * 100 + col);  // the sheets are written turn about
        }
    // Both column bounds are included: 0 to 2 covers A, B and C, and D keeps the default width.
    // The width is accepted after the cells have been written.
    first.columnWidth(0, 2, 15);
    first.columnWidth(49, 49, 30.5);
    // First row, first column, last row, last column, counted from 0 and inclusive: 1, 0, 4, 49
    // becomes A2:AX5.
    first.autoFilter(1, 0, 4, 49);
    // This is a count of rows, not an index: 2 holds rows 1 and 2 still, and A3 is the first cell
    // that scrolls.
    first.freezeRows(2);
    // Row before column, both from 0, so 3, 2 is C4.
    first.activeCell(3, 2);
    ASSERT_TRUE(book.save()) << book.error();

    const auto c = xlsx::read(path("two.xlsx"));
    EXPECT_EQ(xlsx::at(c, "sheets"), "Остатки ДСЕ|Second");
    EXPECT_EQ(xlsx::at(c, "Остатки ДСЕ!AX5"), "s:r4c49");
    EXPECT_EQ(xlsx::at(c, "Second!AX5"), "n:449");
    // The file holds a width with Excel's padding: 15 characters are stored as 15.7109375.
    for (const char* col : {"A", "B", "C"})
        EXPECT_EQ(xlsx::at(c, std::string("Остатки ДСЕ width ") + col), "15.7109");
    EXPECT_EQ(xlsx::at(c, "Остатки ДСЕ width D"), "");
    // At 7 pixels a character 30.5 comes to 213.5, rounded to 214, plus 5 of padding: 219 / 7, cut
    // to a 256th, is 31.28515625.
    EXPECT_EQ(xlsx::at(c, "Остатки ДСЕ width AX"), "31.2852");
    EXPECT_EQ(xlsx::at(c, "Остатки ДСЕ filter"), "A2:AX5");
    EXPECT_EQ(xlsx::at(c, "Остатки ДСЕ freeze"), "A3");
    EXPECT_EQ(xlsx::at(c, "Остатки ДСЕ active"), "C4");
    // The settings made on the first sheet must not spill over to the second, which keeps the
    // default cursor at A1.
    EXPECT_EQ(xlsx::at(c, "Second filter"), "");
    EXPECT_EQ(xlsx::at(c, "Second freeze"), "");
    EXPECT_EQ(xlsx::at(c, "Second active"), "A1");
}

TEST_F(WorkbookTest, ASaveReplacesTheOldFileAndKeepsItsPermissions) {
    write("out.xlsx", "OLD");
    ::chmod("out.xlsx", 0640);
    office::Workbook book(path("out.xlsx"));
    book.addSheet("S").text(0, 0, "new");
    EXPECT_TRUE(read("out.xlsx") == "OLD");  // not dumped: it may be a zip  // untouched until the save
    ASSERT_TRUE(book.save()) << book.error();
    EXPECT_EQ(xlsx::at(xlsx::read(path("out.xlsx")), "S!A1"), "s:new");
    // A new file under the common umask 022 would get 0644, so 0640 shows that the mode was taken
    // from the file replaced.
    EXPECT_EQ(fs::status("out.xlsx").permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(names(), "out.xlsx");
    EXPECT_FALSE(book.save());  // once only
    EXPECT_EQ(book.error(), path("out.xlsx") + ": the workbook was saved already");
}

TEST_F(WorkbookTest, AFolderThatCannotBeWrittenIsNamedAtOnce) {
    write("file", "x");
    fs::create_directory("locked");
    write("locked/out.xlsx", "OLD");
    // The folder can still be listed and entered but takes no new entries. The old file inside
    // stays readable for the check after the loop.
    fs::permissions("locked", fs::perms(0555));
    struct Case {
        std::string target, reason;
    } cases[] = {
        {path("missing/out.xlsx"), "No such file or directory"},
        {path("file/out.xlsx"), "Not a directory"},
        {path("locked/out.xlsx"), "Permission denied"},  // not for the superuser
    };
    for (const auto& c : cases) {
        if (c.reason == "Permission denied" && ::geteuid() == 0) continue;
        office::Workbook book(c.target);
        // The error is there straight after construction, so a caller can learn of a bad target
        // before filling any sheet.
        EXPECT_EQ(book.error(), c.target + ": " + c.reason);
        // Sheets and cells may still be asked for on a failed workbook. These calls must neither
        // crash nor replace the first error, which the save then repeats.
        book.addSheet("S").text(0, 0, "x");
        EXPECT_FALSE(book.save());
        EXPECT_EQ(book.error(), c.target + ": " + c.reason);
    }
    EXPECT_TRUE(read("locked/out.xlsx") == "OLD");
    fs::permissions("locked", fs::perms::owner_all);
    EXPECT_EQ(names(dir / "locked"), "out.xlsx");
}

TEST_F(WorkbookTest, AFailureMidwayKeepsTheOldFile) {
    write("out.xlsx", "OLD");
    office::Workbook book(path("out.xlsx"));
    office::Sheet& s = book.addSheet("S");
    // Set once the workbook exists, and well below the 1000 rows that follow, so the failure
    // strikes while cells are being written.
    office::testing::failAfterRows(50);
    for (int r = 0; r < 1000; ++r) s.text(r, 0, "row " + std::to_string(r));
    // The failure is known before the save. Writing a cell does not stop the loop, so a long
    // export can ask ok() on its way.
    EXPECT_FALSE(book.ok());
    EXPECT_FALSE(book.save());
    EXPECT_EQ(book.error(), path("out.xlsx") + ": Input/output error");
    EXPECT_TRUE(read("out.xlsx") == "OLD");  // not dumped: it may be a zip
    EXPECT_EQ(names(), "out.xlsx");  // the temporary file is gone too
}

TEST_F(WorkbookTest, CallsThatWouldLoseCellsFailTheSave) {
    struct Case {
        std::string what;
        std::function<void(office::Workbook&)> run;
        // The start of the message after the file name. Messages count rows and columns from 1:
        // index 16384 is reported as column 16385, the first beyond the sheet, and index 1048576
        // as row 1048577.
        std::string reason;
    } cases[] = {
        {"rows out of order",
         [](office::Workbook& b) {
             // Row 5 is Excel's row 6, and row 2, column 1 is B3. The cell that comes too late is
             // refused and named, not dropped in silence.
             auto& s = b.addSheet("S");
             s.text(5, 0, "later");
             s.text(2, 1, "earlier");
         },
         "cell B3 comes after row 6: rows are written in order"},
        {"a sheet name Excel refuses",
         [](office::Workbook& b) { b.addSheet("a/b"); }, "sheet name \"a/b\": "},
        {"a sheet name used twice",
         [](office::Workbook& b) {
             // The two names differ in case alone. Excel takes them as the same name, so Cyrillic
             // letters have to be compared without case as well.
             b.addSheet("Итог");
             b.addSheet("итог");
         },
         "sheet name \"итог\": "},
        {"a column beyond the sheet",
         [](office::Workbook& b) { b.addSheet("S").number(0, 16384, 1); },
         "no cell at row 1, column 16385"},
        {"a row beyond the sheet",
         [](office::Workbook& b) { b.addSheet("S").number(1048576, 0, 1); },
         "row 1048577 is beyond the sheet's 1048576 rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("out.xlsx", "OLD");
        office::Workbook book(path("out.xlsx"));
        c.run(book);
        EXPECT_FALSE(book.save());
        // Compares the beginning only, where 2 is the length of ": ". For the sheet names the
        // expected reason ends at the colon, which leaves the explanation after it open.
        EXPECT_EQ(book.error().substr(0, path("out.xlsx").size() + 2 + c.reason.size()),
                  path("out.xlsx") + ": " + c.reason);
        EXPECT_TRUE(read("out.xlsx") == "OLD");  // not dumped: it may be a zip
        EXPECT_EQ(names(), "out.xlsx");
    }
}

TEST_F(WorkbookTest, AWorkbookNeverSavedLeavesNothing) {
    {
        // The inner block ends the workbook's life before the folder is looked at, so its
        // destructor must have cleared away whatever was written on the way.
        office::Workbook book(path("out.xlsx"));
        book.addSheet("S").text(0, 0, "x");
    }
    EXPECT_EQ(names(), "");
    // The target is the test folder itself, which can't be replaced by a file; this too is told at
    // construction.
    office::Workbook folder(dir.string());
    EXPECT_EQ(folder.error(), dir.string() + ": Is a directory");
}

}  // namespace

// Excel workbooks (.xlsx) written with libxlsxwriter, streamed: a row goes to disk once a
// later row is begun, so memory stays flat however many rows a sheet has. A workbook is
// written beside its target under a temporary name and renamed over the target on save,
// so the target is either the old file or the whole new one, never a part.
//
// @code
//   rt::office::Workbook book("/data/out.xlsx");
//   rt::office::Sheet& s = book.addSheet("Остатки");
//   rt::office::Style heading;
//   heading.bold = true;
//   const auto bold = book.format(heading);
//   s.text(0, 0, "Наименование", bold);
//   s.number(1, 0, 12.5);
//   s.freezeRows(1);
//   if (!book.save()) show(book.error());   // "/data/out.xlsx: Permission denied"
// @endcode
//
// Rows and columns count from 0 (A1 is 0, 0). Within a sheet rows are written in order (the
// cells of one row in any order). A text is always a text: "=1+1" is written as those four
// characters, never as a formula. The first failure is kept: later calls do nothing and
// save() answers false with it, leaving the target as it was. One thread uses a workbook.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rt::office {

enum class Align { General, Left, Center, Right };
enum class VAlign { Bottom, Top, Center };

inline constexpr std::uint32_t kAutomatic = 0xFFFFFFFF;  // the colour Excel picks

// What a cell looks like. Colours are 0xRRGGBB.
struct Style {
    std::string font;                 // "" the workbook's default font
    double size = 0;                  // points; 0 the default size
    bool bold = false;
    bool italic = false;
    std::uint32_t colour = kAutomatic;  // the text's colour
    bool wrap = false;                // text wraps within the cell's width
    Align align = Align::General;
    VAlign valign = VAlign::Bottom;
    std::string numberFormat;         // Excel's format code ("0.00", "dd.mm.yyyy"); "" General
    bool operator==(const Style&) const = default;
};

using Format = int;  // a style made known to the workbook; 0 is the default look

class Workbook;

class Sheet {
public:
    // Cells. A text longer than Excel's 32,767 characters is cut there; bytes that are not
    // UTF-8 become "?".
    void text(int row, int col, std::string_view text, Format format = 0);
    // A number a workbook cannot hold (NaN, infinity) is an empty cell.
    void number(int row, int col, double value, Format format = 0);
    // A date given as a day number (runtime/core/Dates.h). A format without a number format
    // shows it as dd.mm.yyyy. Day 0, "no date", is an empty cell; a day before 1 January
    // 1900, which Excel cannot hold, is written as the text dd.mm.yyyy.
    void date(int row, int col, std::int32_t day, Format format = 0);
    void blank(int row, int col, Format format);  // an empty cell with a look of its own (0: none)

    // Columns first..last (inclusive) get this width, in characters as Excel counts them,
    // and the format for their empty cells.
    void columnWidth(int first, int last, double width, Format format = 0);
    // The auto-filter's buttons on the first row of the range, filtering the rows below it.
    void autoFilter(int firstRow, int firstCol, int lastRow, int lastCol);
    // Rows 0..rows-1 stay in view while the rest scrolls.
    void freezeRows(int rows);
    // The cell the cursor stands on when the sheet is opened.
    void activeCell(int row, int col);

private:
    friend class Workbook;
    struct Impl;
    explicit Sheet(Impl* impl) : impl_(impl) {}
    Impl* impl_;
};

class Workbook {
public:
    // TARGET is the file save() replaces. The temporary file is made at once beside it, so an
    // unwritable folder shows at once in error().
    explicit Workbook(std::string target);
    ~Workbook();  // unsaved: the temporary file goes, the target stays as it was
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // A new sheet at the end. Excel's rules for names hold (at most 31 characters, none of
    // []:*?/\, not used twice, case aside); a name that breaks them is an error.
    Sheet& addSheet(std::string_view name);
    // The format for a style; the same style gives the same format.
    Format format(const Style& style);

    bool ok() const;
    // "TARGET: what went wrong"; "" while all is well.
    const std::string& error() const;
    const std::string& target() const;

    // Writes the workbook and renames it over the target (which keeps its permissions when
    // it existed). True when the target now holds this workbook. Once only: the workbook
    // takes no more cells afterwards.
    bool save();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

namespace testing {
// From the next row begun in any workbook, fail after `rows` more rows with an I/O error, as
// a full disk would; -1 (the start value) turns it off. For the tests of failures midway.
void failAfterRows(long rows);
}  // namespace testing

}  // namespace rt::office

// The workbook writer over libxlsxwriter in its constant-memory mode. The checks that keep a
// bad call from writing a damaged or incomplete file (rows out of order, places outside the
// sheet, over-long or ill-formed texts) are made here, before libxlsxwriter sees the cell.
#include "runtime/office/Workbook.h"

#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <vector>

#include "runtime/core/Dates.h"
#include "runtime/core/Settings.h"
#include "runtime/core/Utf8.h"

namespace fs = std::filesystem;

namespace rt::office {
namespace {

// Turns calls for cells, widths and panes into libxlsxwriter calls on a temporary file, which
// save() renames over the target. A Sheet is a handle on its Sheet::Impl, and that points back to
// the Workbook::Impl holding the library's workbook, the formats and the first error. A cell to be
// written passes place(), which checks the order of rows, before the library sees it. Error codes
// from the library go to fail(), after which the sheet methods return early. discard() releases
// the library's workbook and the temporary file, from save() on failure or from the destructor.
std::atomic<long> faultRows{-1};
// Shared by all workbooks of the process, so atomic; together with the process id it keeps their
// temporary names apart.
std::atomic<unsigned> serial{0};

constexpr std::size_t kMaxText = 32767;  // characters in one cell

// Uses the GNU strerror_r, which returns a pointer to the text. That may be a fixed string instead
// of buf, so the return value is what counts.
std::string errnoText(int code) {
    char buf[256];
    return strerror_r(code, buf, sizeof buf);
}

// Column letters have no zero digit, hence c - 1 in both steps. For col 27, c is 28: 27 % 26 = 1
// gives 'B', then c = 27 / 26 = 1 gives 'A', so row 0 there is "AB1".
std::string cellName(int row, int col) {
    std::string letters;
    for (int c = col + 1; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), 'A' + (c - 1) % 26);
    return letters + std::to_string(row + 1);
}

// The text as Excel may hold it: well-formed UTF-8 (anything else "?"), no control
// characters but tab and line ends (XML cannot carry them), at most kMaxText characters.
// Returns false when the text is already so and `out` was left alone.
bool cleanText(std::string_view s, std::string& out) {
    std::size_t i = 0;
    std::size_t chars = 0;
    const auto ok = [&](unsigned char c) { return c >= 0x20 || c == '\t' || c == '\n' || c == '\r'; };
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80 && ok(s[i])) ++i;
    if (i == s.size() && s.size() <= kMaxText) return false;
    // The part scanned so far is ASCII, one byte per character, so it can be cut by bytes and its
    // size starts the character count.
    out.assign(s.substr(0, std::min(i, kMaxText)));
    chars = out.size();
    while (i < s.size() && chars < kMaxText) {
        const auto c = static_cast<unsigned char>(s[i]);
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
        int len = c < 0x80 ? 1 : c >= 0xC2 && c < 0xE0 ? 2 : c >= 0xE0 && c < 0xF0 ? 3
                : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        // Tested before any following byte is read, so b(i + k) stays inside the text.
        bool good = len > 0 && i + len <= s.size();
        for (int k = 1; good && k < len; ++k) good = (b(i + k) & 0xC0) == 0x80;
        if (good && len == 3) {
            // The first two bytes suffice to tell over-long forms and surrogates: E0 9F gives
            // 0x7C0, below 0x800, and ED A0 gives 0xD800; both are refused.
            const unsigned v = ((c & 0x0F) << 12) | ((b(i + 1) & 0x3F) << 6);
            good = v >= 0x800 && (v < 0xD800 || v > 0xDFFF);
        }
        if (good && len == 4) {
            // Same test for four bytes: F0 8F gives 0xF000, too small for this length, and F4 90
            // gives 0x110000, past the last code point.
            const unsigned v = ((c & 0x07) << 18) | ((b(i + 1) & 0x3F) << 12);
            good = v >= 0x10000 && v <= 0x10FFFF;
        }
        if (good && len == 1 && !ok(c)) good = false;
        if (good) {
            out.append(s.substr(i, len));
            i += len;
        } else {
            out += '?';
            // Only one byte is given up, so good text right after a broken start survives: C3 41
            // becomes "?A".
            ++i;
        }
        ++chars;
    }
    return true;
}

}  // namespace

struct Sheet::Impl {
    Workbook::Impl* book;
    lxw_worksheet* ws;
    long row = -1;  // the row being written
    bool place(int r, int c);
};

struct Workbook::Impl {
    std::string target, temp, error;
    lxw_workbook* wb = nullptr;
    // This vector and the next two run in parallel, indexed by Format. Entry 0 is the default
    // look, which the library is given as a null format.
    std::vector<Style> styles{Style{}};
    std::vector<lxw_format*> formats{nullptr};
    std::vector<int> dateFormats{-1};  // per format: its variant with a date's number format
    // Deques, because push_back leaves the addresses of their elements valid: each Sheet points to
    // its Impl, and callers keep the reference addSheet() returned.
    std::deque<Sheet::Impl> sheetImpls;
    std::deque<Sheet> sheets;
    std::vector<std::string> sheetNames;
    std::string buffer;  // a text made NUL-terminated or cleaned
    bool closed = false;

    // Later reasons are dropped, so the error names the cause and not what followed from it.
    void fail(const std::string& why) {
        if (error.empty()) error = target + ": " + why;
    }
    bool failed() const { return !error.empty(); }
    // Can be called again at any time: what is released is also cleared.
    void discard() {
        if (wb) lxw_workbook_free(wb);
        wb = nullptr;
        if (!temp.empty()) std::remove(temp.c_str());
        temp.clear();
    }
    lxw_format* fmt(Format f) {
        return f > 0 && static_cast<std::size_t>(f) < formats.size() ? formats[f] : nullptr;
    }
    // F itself when it has a number format; else F with the date's own, made once.
    Format dateFormat(Format f) {
        if (f < 0 || static_cast<std::size_t>(f) >= styles.size()) f = 0;
        if (!styles[f].numberFormat.empty()) return f;
        if (dateFormats[f] < 0) {
            Style s = styles[f];
            s.numberFormat = "dd.mm.yyyy";
            // format() may find an equal style or append to all three vectors, so the slot is
            // indexed again only after it returns.
            const Format d = owner->format(s);
            dateFormats[f] = d;
        }
        return dateFormats[f];
    }
    Workbook* owner = nullptr;  // for formats made on the way
};

bool Sheet::Impl::place(int r, int c) {
    if (book->failed()) return false;
    if (r != row) {
        // In constant-memory mode the library holds just the current row; an earlier one has
        // already been written out and cannot be reopened.
        if (r < row) {
            book->fail("cell " + cellName(r, c) + " comes after row " + std::to_string(row + 1) +
                       ": rows are written in order");
            return false;
        }
        if (r >= LXW_ROW_MAX) {
            book->fail("row " + std::to_string(r + 1) + " is beyond the sheet's " +
                       std::to_string(LXW_ROW_MAX) + " rows");
            return false;
        }
        // Counts down once per row begun. After failAfterRows(2) two rows pass (2 to 1, 1 to 0);
        // the third finds 0, fails and leaves -1, which is off again.
        if (faultRows.load(std::memory_order_relaxed) >= 0 && faultRows.fetch_sub(1) == 0) {
            book->fail(errnoText(EIO));
            return false;
        }
        row = r;
    }
    // Also catches row -1 on a new sheet: it equals the start value of `row` and so skips the
    // checks above.
    if (r < 0 || c < 0 || c >= LXW_COL_MAX) {
        book->fail("no cell at row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1));
        return false;
    }
    return true;
}

void Sheet::text(int row, int col, std::string_view text, Format format) {
    if (!impl_->place(row, col)) return;
    Workbook::Impl& b = *impl_->book;
    // The copy supplies the NUL that a string_view need not have. A NUL inside the text has been
    // made "?" by cleanText(), so c_str() does not end early.
    if (!cleanText(text, b.buffer)) b.buffer.assign(text);
    const lxw_error rc = worksheet_write_string(impl_->ws, row, col, b.buffer.c_str(), b.fmt(format));
    if (rc != LXW_NO_ERROR) b.fail(lxw_strerror(rc));
}

void Sheet::number(int row, int col, double value, Format format) {
    if (!std::isfinite(value)) {
        blank(row, col, format);
        return;
    }
    if (!impl_->place(row, col)) return;
    const lxw_error rc = worksheet_write_number(impl_->ws, row, col, value, impl_->book->fmt(format));
    if (rc != LXW_NO_ERROR) impl_->book->fail(lxw_strerror(rc));
}

void Sheet::date(int row, int col, std::int32_t day, Format format) {
    static const std::int32_t k1900 = dateOf(1900, 1, 1);
    static const std::int32_t kMarch1900 = dateOf(1900, 3, 1);
    // Excel counts 1 January 1900 as 1 and has a 29 February 1900 (serial 60) that never was.
    static const std::int32_t kEpoch = dateOf(1899, 12, 30);
    // With format 0 this returns before place(): no row is begun and the order is not checked.
    if (day == 0) {
        if (format != 0) blank(row, col, format);
        return;
    }
    // Days past kLastValidDay take this way too. The caller's format is used as it is, without a
    // date's number format.
    if (day < k1900 || day > kLastValidDay) {
        const Ymd d = ymdOf(day);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
        text(row, col, buf, format);
        return;
    }
    // 1 January 1900 is kEpoch + 2, less 1 gives 1; 28 February gives 59. 1 March is kEpoch + 61
    // and stays 61, which leaves 60 for the day that never was.
    const double serial = day >= kMarch1900 ? day - kEpoch : day - kEpoch - 1;
    number(row, col, serial, impl_->book->dateFormat(format));
}

void Sheet::blank(int row, int col, Format format) {
    // place() comes first, so even a blank without a format begins its row and counts for the
    // order.
    if (!impl_->place(row, col) || format == 0) return;
    const lxw_error rc = worksheet_write_blank(impl_->ws, row, col, impl_->book->fmt(format));
    if (rc != LXW_NO_ERROR) impl_->book->fail(lxw_strerror(rc));
}

void Sheet::columnWidth(int first, int last, double width, Format format) {
    Workbook::Impl& b = *impl_->book;
    if (b.failed()) return;
    if (first < 0 || last < first || last >= LXW_COL_MAX || width < 0) {
        b.fail("bad column range " + std::to_string(first + 1) + ".." + std::to_string(last + 1));
        return;
    }
    const lxw_error rc = worksheet_set_column(impl_->ws, first, last, width, b.fmt(format));
    if (rc != LXW_NO_ERROR) b.fail(lxw_strerror(rc));
}

void Sheet::autoFilter(int firstRow, int firstCol, int lastRow, int lastCol) {
    Workbook::Impl& b = *impl_->book;
    if (b.failed()) return;
    if (firstRow < 0 || firstCol < 0 || lastRow < firstRow || lastCol < firstCol ||
        lastRow >= LXW_ROW_MAX || lastCol >= LXW_COL_MAX) {
        b.fail("bad filter range");
        return;
    }
    const lxw_error rc = worksheet_autofilter(impl_->ws, firstRow, firstCol, lastRow, lastCol);
    if (rc != LXW_NO_ERROR) b.fail(lxw_strerror(rc));
}

void Sheet::freezeRows(int rows) {
    if (impl_->book->failed() || rows <= 0) return;
    if (rows >= LXW_ROW_MAX) {
        impl_->book->fail("bad pane row " + std::to_string(rows));
        return;
    }
    worksheet_freeze_panes(impl_->ws, rows, 0);
}

void Sheet::activeCell(int row, int col) {
    if (impl_->book->failed()) return;
    if (row < 0 || col < 0 || row >= LXW_ROW_MAX || col >= LXW_COL_MAX) {
        impl_->book->fail("no cell at row " + std::to_string(row + 1) + ", column " +
                          std::to_string(col + 1));
        return;
    }
    worksheet_set_selection(impl_->ws, row, col, row, col);
}

Workbook::Workbook(std::string target) : impl_(std::make_unique<Impl>()) {
    Impl& b = *impl_;
    b.owner = this;
    b.target = localPath(target);
    std::error_code ec;
    if (b.target.empty()) {
        // Set directly, since fail() would put the empty target and ": " in front.
        b.error = "no file name for the workbook";
        return;
    }
    // A rename cannot put a file in a folder's place, so this is told now and not after all rows
    // are written.
    if (fs::is_directory(b.target, ec)) {
        b.fail(errnoText(EISDIR));
        return;
    }
    // Reserved now, so that no other writer takes the name and a folder we cannot write to
    // shows before any row is made.
    const std::string temp = b.target + ".~" + std::to_string(::getpid()) + "-" +
                             std::to_string(serial++) + ".xlsx";
    // O_EXCL makes an existing file of this name an error instead of overwriting it.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        b.fail(errnoText(errno));
        return;
    }
    ::close(fd);
    // Recorded only once the file was made here, so discard() cannot remove one that belongs to
    // someone else.
    b.temp = temp;
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    b.wb = workbook_new_opt(b.temp.c_str(), &options);
    if (!b.wb) {
        b.fail(errnoText(ENOMEM));
        b.discard();
    }
}

Workbook::~Workbook() {
    impl_->discard();
}

Sheet& Workbook::addSheet(std::string_view name) {
    Impl& b = *impl_;
    lxw_worksheet* ws = nullptr;
    if (!b.failed() && !b.closed) {
        const std::string n(name);
        bool used = false;  // Excel compares names without case, Cyrillic included
        for (const auto& other : b.sheetNames) used = used || utf8::equalNoCase(other, n);
        if (used)
            b.fail("sheet name \"" + n + "\": " + lxw_strerror(LXW_ERROR_SHEETNAME_ALREADY_USED));
        else if (const lxw_error rc = workbook_validate_sheet_name(b.wb, n.c_str()); rc != LXW_NO_ERROR)
            b.fail("sheet name \"" + n + "\": " + lxw_strerror(rc));
        else if (!(ws = workbook_add_worksheet(b.wb, n.c_str())))
            b.fail("sheet name \"" + n + "\" refused");
    }
    if (ws) b.sheetNames.emplace_back(name);
    // After a failure the sheet is still added, with a null ws: the caller gets a valid reference,
    // and its calls stop at failed() before using ws.
    b.sheetImpls.push_back(Sheet::Impl{&b, ws});
    b.sheets.push_back(Sheet(&b.sheetImpls.back()));
    return b.sheets.back();
}

Format Workbook::format(const Style& style) {
    Impl& b = *impl_;
    // Runs before the check for failure, so known styles keep their numbers even then. A default
    // Style matches entry 0 and gives 0.
    for (std::size_t i = 0; i < b.styles.size(); ++i)
        if (b.styles[i] == style) return static_cast<Format>(i);
    if (b.failed() || b.closed) return 0;
    lxw_format* f = workbook_add_format(b.wb);
    if (!f) {
        b.fail(errnoText(ENOMEM));
        return 0;
    }
    if (!style.font.empty()) format_set_font_name(f, style.font.c_str());
    if (style.size > 0) format_set_font_size(f, style.size);
    if (style.bold) format_set_bold(f);
    if (style.italic) format_set_italic(f);
    if (style.colour != kAutomatic) format_set_font_color(f, style.colour & 0xFFFFFF);
    if (style.wrap) format_set_text_wrap(f);
    switch (style.align) {
    case Align::General: break;
    case Align::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
    case Align::Center: format_set_align(f, LXW_ALIGN_CENTER); break;
    case Align::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
    }
    switch (style.valign) {
    case VAlign::Bottom: break;
    case VAlign::Top: format_set_align(f, LXW_ALIGN_VERTICAL_TOP); break;
    case VAlign::Center: format_set_align(f, LXW_ALIGN_VERTICAL_CENTER); break;
    }
    if (!style.numberFormat.empty()) format_set_num_format(f, style.numberFormat.c_str());
    // The three grow together; a push missing from one would shift every later Format.
    b.styles.push_back(style);
    b.formats.push_back(f);
    b.dateFormats.push_back(-1);
    return static_cast<Format>(b.styles.size() - 1);
}

bool Workbook::ok() const { return impl_->error.empty(); }
const std::string& Workbook::error() const { return impl_->error; }
const std::string& Workbook::target() const { return impl_->target; }

bool Workbook::save() {
    Impl& b = *impl_;
    // A second call after a good save answers false, yet the target keeps the saved workbook:
    // nothing is left for discard() to remove.
    if (b.closed && !b.failed()) b.fail("the workbook was saved already");
    b.closed = true;
    if (b.failed()) {
        b.discard();
        return false;
    }
    if (b.sheets.empty()) addSheet("Sheet1");  // a workbook holds at least one sheet
    // Cleared so that a value left by some earlier call is not reported as the cause; read right
    // after the close, before other calls change it.
    errno = 0;
    const lxw_error rc = workbook_close(b.wb);
    const int code = errno;
    // workbook_close() frees the workbook even when it fails; keeping the pointer would make
    // discard() free it twice.
    b.wb = nullptr;
    if (rc != LXW_NO_ERROR) {
        b.fail(code != 0 ? errnoText(code) + " (" + lxw_strerror(rc) + ")" : lxw_strerror(rc));
        b.discard();
        return false;
    }
    std::error_code ec;
    // Done before the rename, so the new file never stands under the target's name with other
    // permissions. A failure here does not stop the save.
    if (const auto old = fs::status(b.target, ec); fs::exists(old))
        fs::permissions(b.temp, old.permissions(), ec);
    if (std::rename(b.temp.c_str(), b.target.c_str()) != 0) {
        b.fail(errnoText(errno));
        b.discard();
        return false;
    }
    // The file now lives under the target's name, so the destructor has nothing to remove.
    b.temp.clear();
    return true;
}

namespace testing {
void failAfterRows(long rows) { faultRows.store(rows < 0 ? -1 : rows); }
}  // namespace testing

}  // namespace rt::office

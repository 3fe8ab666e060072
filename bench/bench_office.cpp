// Workbook writing: 100,000 rows of 10 columns (texts, numbers, dates; widths, filter, frozen
// panes, cursor) through runtime/office against libxlsxwriter alone on the same cells and
// options. Prints the ratio (target 1.3x) and the writer's peak memory for 10,000 and
// 100,000 rows, each measured in a child process of its own (flat: the rows are streamed).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/core/Dates.h"
#include "runtime/office/Workbook.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kColumns = 10;

// The cells lie flat, so row r starts at r * 4 in texts and numbers and at r * 2 in days: row 3
// has its texts at 12 to 15 and its dates at 6 and 7. Both writers index by these strides, so a
// change in cells per row must be made in makeData and in both of them.
struct Data {
    std::vector<std::string> headers;
    std::vector<std::string> texts;   // 4 per row
    std::vector<double> numbers;      // 4 per row
    std::vector<std::int32_t> days;   // 2 per row
    int rows = 0;
};

// Each value is worked out from the row number alone, so repeated calls give the same cells. Row 5
// gets the numbers 5, 12.55, 62.75 and 6, and dates 5 and 19 days after the start.
Data makeData(int rows) {
    Data d;
    d.rows = rows;
    d.headers = {"Наименование", "Обозначение", "Ревизия", "Ед.изм.", "Наличие", "Цена",
                 "Сумма", "№ склада", "Дата прихода", "Дата расхода"};
    const char* names[] = {"Болт М8х20 ГОСТ 7798-70", "Гайка М8 ГОСТ 5915-70",
                           "Шайба 8 ГОСТ 11371-78", "Заклёпка 3,5х10 ОСТ 1 34040-79"};
    const std::int32_t start = rt::dateOf(2024, 1, 1);
    for (int r = 0; r < rows; ++r) {
        d.texts.push_back(names[r % 4]);
        d.texts.push_back("ДСЕ-" + std::to_string(100000 + r) + "-" + std::to_string(r % 97));
        // Rows 0, 3, 6 and so on get an empty text here, which both writers leave out as a cell.
        d.texts.push_back(r % 3 ? "А" : "");
        d.texts.push_back(r % 2 ? "шт" : "кг");
        d.numbers.push_back(r % 1000);
        // The remainder is taken before the multiplication, so the value runs from 12.50 to 13.49
        // and repeats every 100 rows.
        d.numbers.push_back(12.5 + r % 100 * 0.01);
        d.numbers.push_back((r % 1000) * (12.5 + r % 100 * 0.01));
        d.numbers.push_back(r % 12 + 1);
        d.days.push_back(start + r % 700);
        d.days.push_back(start + r % 700 + 14);
    }
    return d;
}

double seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

bool viaOffice(const Data& d, const std::string& path) {
    rt::office::Workbook book(path);
    rt::office::Sheet& s = book.addSheet("Остатки");
    rt::office::Style head;
    head.bold = true;
    head.wrap = true;
    rt::office::Style money;
    money.numberFormat = "0.00";
    const auto h = book.format(head);
    const auto m = book.format(money);
    for (int c = 0; c < kColumns; ++c) s.text(0, c, d.headers[c], h);
    for (int r = 0; r < d.rows; ++r) {
        // Row 0 holds the headers, so data row r goes to sheet row r + 1.
        const int row = r + 1;
        for (int c = 0; c < 4; ++c) {
            const std::string& t = d.texts[r * 4 + c];
            if (!t.empty()) s.text(row, c, t);
        }
        // Only sheet columns 5 and 6 (c of 1 and 2) take the two-decimal format; the others pass 0
        // where the bare writer passes a null format.
        for (int c = 0; c < 4; ++c) s.number(row, 4 + c, d.numbers[r * 4 + c], c == 1 || c == 2 ? m : 0);
        for (int c = 0; c < 2; ++c) s.date(row, 8 + c, d.days[r * 2 + c]);
    }
    s.columnWidth(0, kColumns - 1, 15);
    // The last row is d.rows, not d.rows - 1, because the header shifts the data down by one.
    s.autoFilter(0, 0, d.rows, kColumns - 1);
    s.freezeRows(1);
    s.activeCell(0, 0);
    if (!book.save()) std::fprintf(stderr, "%s\n", book.error().c_str());
    return book.ok();
}

bool viaLibxlsxwriter(const Data& d, const std::string& path) {
    lxw_workbook_options options{};
    // In this mode the library flushes a row once a later one is begun, so cells have to be
    // written in row order, as the loops below do.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Остатки");
    lxw_format* h = workbook_add_format(wb);
    format_set_bold(h);
    format_set_text_wrap(h);
    lxw_format* m = workbook_add_format(wb);
    format_set_num_format(m, "0.00");
    lxw_format* date = workbook_add_format(wb);
    // A worksheet date is stored as a plain number; without this format the cell would show the
    // day count.
    format_set_num_format(date, "dd.mm.yyyy");
    for (int c = 0; c < kColumns; ++c) worksheet_write_string(ws, 0, c, d.headers[c].c_str(), h);
    for (int r = 0; r < d.rows; ++r) {
        const int row = r + 1;
        for (int c = 0; c < 4; ++c) {
            const std::string& t = d.texts[r * 4 + c];
            if (!t.empty()) worksheet_write_string(ws, row, c, t.c_str(), nullptr);
        }
        for (int c = 0; c < 4; ++c)
            worksheet_write_number(ws, row, 4 + c, d.numbers[r * 4 + c], c == 1 || c == 2 ? m : nullptr);
        for (int c = 0; c < 2; ++c) {
            const rt::Ymd ymd = rt::ymdOf(d.days[r * 2 + c]);
            lxw_datetime dt = {ymd.year, ymd.month, ymd.day, 0, 0, 0};
            worksheet_write_datetime(ws, row, 8 + c, &dt, date);
        }
    }
    worksheet_set_column(ws, 0, kColumns - 1, 15, nullptr);
    worksheet_autofilter(ws, 0, 0, d.rows, kColumns - 1);
    worksheet_freeze_panes(ws, 1, 0);
    worksheet_set_selection(ws, 0, 0, 0, 0);
    // Closing assembles the file and frees the workbook with its sheet and formats, so none of
    // those pointers may be used after it.
    return workbook_close(wb) == LXW_NO_ERROR;
}

// The same rows made one at a time, so that only the writer's memory can grow with them.
bool streamOffice(int rows, const std::string& path) {
    // There is no header row here: data starts at row 0, and the filter therefore ends at rows -
    // 1.
    rt::office::Workbook book(path);
    rt::office::Sheet& s = book.addSheet("Остатки");
    for (int r = 0; r < rows; ++r) {
        const Data d = makeData(1);
        // The row number makes every text distinct, so a writer that kept its strings in memory
        // would show it as growth. It also fills the third text, which is empty in row 0 of
        // makeData.
        for (int c = 0; c < 4; ++c) s.text(r, c, d.texts[c] + std::to_string(r));
        for (int c = 0; c < 4; ++c) s.number(r, 4 + c, d.numbers[c] + r);
        for (int c = 0; c < 2; ++c) s.date(r, 8 + c, d.days[c] + r % 1000);
    }
    s.columnWidth(0, kColumns - 1, 15);
    s.autoFilter(0, 0, rows - 1, kColumns - 1);
    s.freezeRows(1);
    return book.save();
}

// The peak resident memory (MB) of a child that writes ROWS rows.
double peakMegabytes(int rows, const std::string& path) {
    const pid_t pid = ::fork();
    // The child leaves through _exit so that it neither runs the parent's exit handlers nor
    // flushes its copy of the parent's output buffers.
    if (pid == 0) _exit(streamOffice(rows, path) ? 0 : 1);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    // Linux gives ru_maxrss in kilobytes, hence the single division by 1024.
    return usage.ru_maxrss / 1024.0;
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    // mkdtemp writes the final name over the X characters, so this has to be a writable array.
    char tmpl[] = "/tmp/mirta-bench-office-XXXXXX";
    if (!::mkdtemp(tmpl)) return 1;
    const fs::path dir = tmpl;
    const std::string ours = (dir / "office.xlsx").string();
    const std::string theirs = (dir / "libxlsxwriter.xlsx").string();

    // First, while this process is small: a child starts with its parent's pages.
    const double m10 = peakMegabytes(10000, ours);
    const double m100 = peakMegabytes(100000, ours);
    const double m300 = peakMegabytes(300000, ours);

    const Data small = makeData(1000);  // warms the allocator and the page cache for both
    viaOffice(small, ours);
    viaLibxlsxwriter(small, theirs);

    const int rows = 100000;
    const Data data = makeData(rows);
    auto t0 = Clock::now();
    const bool okTheirs = viaLibxlsxwriter(data, theirs);
    auto t1 = Clock::now();
    const bool okOurs = viaOffice(data, ours);
    auto t2 = Clock::now();
    if (!okOurs || !okTheirs) return 1;
    // Each time spans a whole call, from creating the workbook to closing the file; t1 ends the
    // library's run and starts the other.
    const double base = seconds(t0, t1), office = seconds(t1, t2);
    std::printf("workbook, %d rows x %d columns (texts, numbers, dates; widths, filter, panes)\n",
                rows, kColumns);
    std::printf("  libxlsxwriter alone  %.3f s  %7.1f KB\n", base, fs::file_size(theirs) / 1024.0);
    std::printf("  runtime/office       %.3f s  %7.1f KB\n", office, fs::file_size(ours) / 1024.0);
    std::printf("  runtime/office against libxlsxwriter: %.2fx (target 1.3x)\n", office / base);

    std::printf("  peak memory of the writing process: 10,000 rows %.1f MB, 100,000 rows %.1f MB, "
                "300,000 rows %.1f MB\n", m10, m100, m300);
    fs::remove_all(dir);
    return 0;
}

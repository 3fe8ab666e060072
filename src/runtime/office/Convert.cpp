// The conversion reads the work file a line at a time into a streamed workbook, so its
// memory does not grow with the export's size.
#include "runtime/office/Convert.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "runtime/core/Picture.h"
#include "runtime/core/Settings.h"
#include "runtime/core/Utf8.h"
#include "runtime/office/Workbook.h"
#include "runtime/os/Files.h"
#include "runtime/os/Program.h"

namespace rt::office {
namespace {

// Turns a tab-separated work file into a workbook and opens it. workbookName derives the target
// from the work file's name, and convert streams each line into a row, choosing each cell's type
// by the column's rule, with text as the fallback for what does not parse. The order at the end
// matters: the workbook is saved first, then the work file is removed, and only then is the result
// opened. Errors come back as text in Converted.
constexpr std::string_view kWorkSuffix = ".$$$";

bool endsWithNoCase(std::string_view s, std::string_view tail) {
    // The size is compared first, since the subtraction would wrap round for a shorter text.
    return s.size() >= tail.size() && utf8::equalNoCase(s.substr(s.size() - tail.size()), tail);
}

// A decimal number as Auto reads one: digits, no leading zero but a lone one before the
// mark, one '.' or ',' with digits after it, a leading '-'; at most 15 significant digits, so
// that a long code never loses digits to a double.
bool readDecimal(std::string_view s, bool strict, double& value) {
    // Strict reading leaves "007" as text, while the other way reads it as 7 and also accepts
    // "+5". Both refuse ".5", "5." and "1 000", and read "1,5" as 1.5.
    s = utf8::trim(s);
    if (s.empty()) return false;
    std::string text;
    std::size_t i = 0;
    if (s[0] == '-' || (!strict && s[0] == '+')) {
        // The '+' is passed over but not copied, because from_chars does not accept one.
        if (s[0] == '-') text += '-';
        ++i;
    }
    const std::size_t intStart = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    const std::size_t intDigits = i - intStart;
    if (intDigits == 0) return false;
    if (strict && intDigits > 1 && s[intStart] == '0') return false;
    text.append(s.substr(intStart, intDigits));
    if (i < s.size()) {
        if (s[i] != '.' && s[i] != ',') return false;
        const std::size_t fracStart = ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        if (i == fracStart || i != s.size()) return false;
        text += '.';
        text.append(s.substr(fracStart, i - fracStart));
    }
    std::size_t significant = 0;
    bool leading = true;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        // Leading zeros do not count, also after the mark: "0.00120" has three significant digits,
        // 1, 2 and 0.
        if (leading && c == '0') continue;
        leading = false;
        ++significant;
    }
    if (significant > 15) return false;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc()) return false;
    if (value == 0) value = 0;  // never a "-0"
    return true;
}

// The sheet's name as Excel gives it to an opened text file: the file's name without its
// extension, cut to 31 characters, with the characters a sheet name cannot hold made "_".
std::string sheetName(const std::string& workbook) {
    std::string name = workbook.substr(workbook.rfind('/') + 1);
    // A dot in first place is part of the name and not the start of an extension, so the name is
    // never cut to nothing.
    if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    for (char& c : name)
        if (std::strchr("[]:*?/\\", c)) c = '_';
    name = utf8::left(name, 31);
    // Excel allows no apostrophe at either end of a sheet name. This comes after the cut, which
    // may itself leave one at the end.
    if (!name.empty() && name.front() == '\'') name.front() = '_';
    if (!name.empty() && name.back() == '\'') name.back() = '_';
    return name.empty() ? "Sheet1" : name;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::string workbookName(std::string_view workFile) {
    const std::string path = localPath(workFile);
    if (!endsWithNoCase(path, kWorkSuffix) || path.size() == kWorkSuffix.size()) return {};
    std::string name = path.substr(0, path.size() - kWorkSuffix.size());
    // The added x follows the case of the extension: "A.XLS.$$$" gives "A.XLSX" and "a.xls.$$$"
    // gives "a.xlsx". Other names only lose the suffix.
    if (endsWithNoCase(name, ".xls")) name += name.back() == 'S' ? 'X' : 'x';
    return name;
}

Converted convert(std::string_view workFile, int columns, int headerRow,
                  const std::vector<ColumnRule>& rules) {
    const std::string work = localPath(workFile);
    const std::string target = workbookName(work);
    if (target.empty()) return {{}, work + ": not a work file (its name must end in .$$$)"};
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(work.c_str(), "rb"));
    if (!in) return {{}, work + ": " + std::strerror(errno)};

    Workbook book(target);
    Sheet& sheet = book.addSheet(sheetName(target));
    // Both numbers must be positive for the header style, filter and frozen rows; otherwise only
    // the cells are written.
    const bool formatted = columns > 0 && headerRow > 0;
    Style wrapped;
    wrapped.wrap = true;
    const Format wrap = formatted ? book.format(wrapped) : 0;
    const int header = headerRow - 1;  // its row in the sheet
    static const ColumnRule kAuto;

    // getline allocates this buffer and enlarges it as lines need, so it is released with free
    // after the loop.
    char* line = nullptr;
    std::size_t capacity = 0;
    int row = 0;
    for (ssize_t n; book.ok() && (n = ::getline(&line, &capacity, in.get())) >= 0; ++row) {
        std::string_view text(line, static_cast<std::size_t>(n));
        if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (row == 0 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a BOM
        const bool isHeader = formatted && row == header;
        int col = 0;
        // An empty field still takes its column: "a", two tabs and "b" fill columns 0 and 2.
        for (std::size_t start = 0;; ++col) {
            const std::size_t tab = text.find('\t', start);
            const std::string_view field =
                text.substr(start, tab == std::string_view::npos ? text.size() - start : tab - start);
            const Format f = isHeader && col < columns ? wrap : 0;
            const ColumnRule& rule = static_cast<std::size_t>(col) < rules.size() ? rules[col] : kAuto;
            double value = 0;
            if (field.empty()) {
                if (f) sheet.blank(row, col, f);
            } else if (rule.kind == Field::Text) {
                sheet.text(row, col, field, f);
            } else if (rule.kind == Field::Date) {
                const auto day = pic::tryDeformat(field, rule.picture);
                // Text the picture does not read, or that gives day 0, is written as it stands, so
                // the content is not lost.
                if (day && std::holds_alternative<std::int64_t>(*day) && std::get<std::int64_t>(*day) != 0)
                    sheet.date(row, col, static_cast<std::int32_t>(std::get<std::int64_t>(*day)), f);
                else
                    sheet.text(row, col, field, f);
            } else if (readDecimal(field, rule.kind == Field::Auto, value)) {
                sheet.number(row, col, value, f);
            } else {
                sheet.text(row, col, field, f);
            }
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        // The loop was left without its ++col, so col is still the last field's column. With 5
        // columns and 3 header fields it is 2, and blanks go to 3 and 4.
        if (isHeader)
            for (++col; col < columns; ++col) sheet.blank(row, col, wrap);
    }
    const bool readFailed = std::ferror(in.get()) != 0;
    // Saved before free and the closing of the file, which may change errno.
    const int readError = errno;
    std::free(line);
    in.reset();
    if (readFailed && book.ok()) return {{}, work + ": " + std::strerror(readError)};

    if (formatted) {
        sheet.columnWidth(0, columns - 1, 15);
        // After the loop row is the number of lines, so row - 1 is the last one. With headerRow 3
        // and 10 lines the filter spans rows 2 to 9; a file that ends before its header gets the
        // header row alone.
        sheet.autoFilter(header, 0, std::max(header, row - 1), columns - 1);
        sheet.freezeRows(headerRow);
    }
    sheet.activeCell(0, 0);
    if (!book.save()) return {{}, book.error()};

    Converted done{target, {}};
    // If the work file can't be removed, the workbook is not opened, but its name is still
    // returned beside the error.
    if (std::string e = os::removeFile(work); !e.empty()) done.error = e;
    else if (auto shown = os::openFile(target); !shown.ok()) done.error = shown.error;
    return done;
}

}  // namespace rt::office

// The exports' last step: their tab-separated work file made into a workbook under the name
// the user chose, which the desktop then shows. The exports write their lines into
// "CHOSEN.$$$" (UTF-8, one row per line, one column per field, fields apart by tabs) and call
//
// @code
//   const auto r = rt::office::convert(workFile, 8, 4);   // 8 columns, header on line 4
//   if (!r.error.empty()) SOOB(r.error);
// @endcode
//
// With a column count and a header line (both above 0): columns A to the count are 15 wide,
// the header line's cells in them wrap their text and carry the auto-filter over the rows
// below, and the lines down to the header line stay in view while the rest scrolls. A1 is the
// active cell either way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt::office {

// How the fields of a column become cells.
enum class Field {
    Auto,    // a decimal number becomes a number ("12,5", "12.5", "-3", blanks around it
             // allowed); anything else, "005" or "+3" or more than 15 digits, stays text
    Text,    // always text
    Number,  // any number, "005" too; what is not one stays text
    Date,    // a date written in `picture`; what is not one stays text
};
struct ColumnRule {
    Field kind = Field::Auto;
    std::string picture = "@D06.";  // for Date: dd.mm.yyyy
};

struct Converted {
    std::string workbook;  // the file saved; "" when none was
    std::string error;     // "" when all went well; else why, naming the file
    bool saved() const { return !workbook.empty(); }
};

// The workbook's name for a work file: the name less ".$$$", with ".xls" made ".xlsx" (the
// file is of that format; any other name is kept). "" when the name does not end in ".$$$".
std::string workbookName(std::string_view workFile);

// Converts WORKFILE (`columns` and `headerRow`, counted from 1, as above; 0 for none) and
// RULES for its columns from A on (columns without a rule: Auto). The workbook replaces any
// file of its name only when it is whole. Once it is there, the work file is removed and the
// workbook handed to the desktop's opener (runtime/os). When no workbook could be saved, the
// work file stays and the error says why. A failure to remove the work file or to start the
// opener is told in `error` with `workbook` set.
Converted convert(std::string_view workFile, int columns, int headerRow,
                  const std::vector<ColumnRule>& rules = {});

}  // namespace rt::office

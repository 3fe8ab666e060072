// The export work file BASIC of the common-services library: a record of 50 text fields
// (BAS:F1 .. BAS:F50, 998 characters each) per thread, written as one line of the text file
// whose path is in GBASIC by ADD_BASIC(). OPENLOG, called before the program is ended.
#pragma once

#include <array>
#include <string>

namespace svc {

inline constexpr int kBasicFields = 50;
inline constexpr std::size_t kBasicFieldSize = 998;

// BAS:RECORD of the calling thread. Fields longer than 998 characters are cut on writing.
struct BasicRecord {
    std::array<std::string, kBasicFields> f;
    void clear();
};
BasicRecord& basic();

// The error of the last ADD_BASIC of this thread that failed (empty after a success).
const std::string& basicError();

}  // namespace svc

// Appends the thread's BASIC record to the file named by GBASIC as one UTF-8 line: the 50
// fields joined by tabs, each cut to 998 characters, a tab, CR or LF inside a field written
// as a blank so that every line keeps its 50 columns. Answers false when the file cannot be
// written (no GBASIC, a folder that is missing): the reason is then in svc::basicError().
bool ADD_BASIC();

// Stand-in: the outside library writes its session log here; nothing a caller sees.
void OPENLOG(int mode);

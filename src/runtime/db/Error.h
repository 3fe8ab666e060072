// The runtime's error state: one result object filled in one place from Firebird's status.
// `code`/`text` are the runtime's (33 not available, 35 not found, 40 duplicate key,
// 89 changed by another station, 90 and 100 the driver's own errors); `driverCode` and
// `driverText` are Firebird's (SQLCODE-like gds code and its message).
#pragma once

#include <string>

namespace rt {

struct Error {
    int code = 0;
    std::string text;
    int driverCode = 0;
    std::string driverText;
    std::string sql;   // the failing statement, when there was one

    bool ok() const { return code == 0; }
    void clear() { *this = Error{}; }
};

}  // namespace rt

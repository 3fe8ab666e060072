// The runtime's error state: one result object filled in one place from Firebird's status.
// `code`/`text` are the runtime's (the table below); `driverCode` and `driverText` are
// Firebird's (the first gds code of the status, isc_..., and its formatted message). For the
// driver's own errors, 90 and 100, the driver's pair is what a message should show.
#pragma once

#include <string>

namespace rt {

// The runtime's error codes (Error::code), with their texts as errorText(code) gives them.
enum ErrorCode : int {
    kNoError = 0,
    kFileNotFound = 2,        // "File Not Found": open of a table the database lacks
    kFileNotOpen = 37,        // "File Not Open"
    kNotAvailable = 33,       // "Record Not Available": end of data, or no current row
    kNotFound = 35,           // "Record Not Found": get/reget found no row
    kDuplicateKey = 40,       // "Creates Duplicate Key": a unique key or constraint refused
    kChangedByOther = 89,     // "Record Changed By Another Station": watched put found no row
    kDriverError = 90,        // "File System Error": any other driver error (driver code/text)
    kTransactionError = 100,  // "Transaction Error": frame or lock failed (driver code/text)
    kBadField = 47,           // "Invalid Record Declaration": a field the table does not have
    kInvalidKey = 52,         // "Invalid Key": no key given / unknown key
};
const char* errorText(int code);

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

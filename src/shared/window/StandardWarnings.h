// The numbered standard warnings of the file layer: one table of number, caption, text
// (fixed pieces and the places of the error and of the caller's parts), buttons, default
// and icon, and standardWarning() that shows one through the front end. The error shown is
// the kept error when one is kept (KeptError.h, then forgotten), else the caller's.
#pragma once

#include "runtime/db/Error.h"
#include "runtime/ui/Frontend.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace wnd {

// A piece of a warning's text: fixed text, the error, or the caller's part number n.
struct WarningPiece {
    enum Kind { Fixed, ErrorText, Part, PartLower } kind = Fixed;
    std::string text;   // Fixed
    int part = 0;       // Part, PartLower (the part in lower case): 1-based index
};

struct Warning {
    int number = 0;
    std::string caption;
    std::vector<WarningPiece> pieces;
    unsigned buttons = rt::Ok;
    rt::Button defaultButton = rt::Ok;
    rt::Icon icon = rt::Icon::Exclamation;
};

// Warnings 14, 15, 16, 17, 18, 24, 34, 35, 36, 38.
const std::vector<Warning>& standardWarnings();
const Warning* findWarning(int number);  // nullptr when there is no such warning

// The error as the warnings show it: the runtime's text, a blank and the code in brackets,
// "Record Not Found (35)"; for the driver's own errors (codes 90 and 100) the driver's
// text and code instead.
std::string errorText(const rt::Error& error);

// The text of warning `number` with `error` and the caller's `parts` put in (missing parts
// read as ""). Warning 15 says "This record was changed by another station." for error 89
// and when there is no error code. Empty for an unknown number.
std::string warningText(int number, const rt::Error& error,
                        const std::vector<std::string>& parts = {});

// Shows the warning and answers the button pressed. Uses the kept error instead of `error`
// when one is kept, and forgets it. Parts per warning:
//   14 -; 15 the text passed (the table's name); 16, 18 -; 17 the table's name;
//   24 the key's name; 34 the operation ("Delete"/"Update"), the table's name;
//   35 the table's name; 36 -; 38 -.
rt::Button standardWarning(int number, const rt::Error& error,
                           std::initializer_list<std::string_view> parts = {});
// The same with the thread's current error of the file layer (rt::Table::error()).
rt::Button standardWarning(int number, std::initializer_list<std::string_view> parts = {});

}  // namespace wnd

// Check-and-open of a table: open it, and after a failure (a disk error) try once more;
// when the second try fails too, the runtime's stop message with the table's name and the
// file error lets the user go on or end the application.
#pragma once

#include "runtime/db/Table.h"

namespace wnd {

// True when the table is open (also when it was open already). False after the stop
// message: the user chose to go on without the table, or to end the application.
bool checkAndOpen(rt::Table& table);

// The text of that stop message.
std::string openFailureText(const rt::Table& table, const rt::Error& error);

}  // namespace wnd

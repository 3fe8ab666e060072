// Check-and-open of a table with one retry, and the stop message when the retry fails.
#include "shared/window/CheckOpen.h"

#include "runtime/ui/Dialogs.h"
#include "shared/window/StandardWarnings.h"

namespace wnd {

std::string openFailureText(const rt::Table& table, const rt::Error& error)
{
    return "Error: (" + errorText(error) + ") attempting to open the " +
           std::string(table.def().name) + " file.";
}

bool checkAndOpen(rt::Table& table)
{
    if (table.isOpen()) return true;
    if (table.open()) return true;
    // A disk error may pass: one more try before the user is told.
    if (table.open()) return true;
    rt::Error error = rt::Table::error();
    rt::stop(openFailureText(table, error));
    return false;
}

}  // namespace wnd

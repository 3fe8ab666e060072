// The table of the numbered standard warnings and their showing through the front end.
#include "shared/window/StandardWarnings.h"

#include "runtime/db/Table.h"
#include "runtime/ui/Dialogs.h"
#include "shared/window/KeptError.h"

#include <algorithm>
#include <cctype>

namespace wnd {

namespace {

// Keeps the warnings as data, the text of each being a list of pieces that is joined only when the
// warning is shown. standardWarning() finds the entry, takes the kept error if there is one, and
// has warningText() fill the error and the caller's parts into the pieces; rt::message() then
// shows the result with the entry's buttons. The short helpers build one piece each, so that the
// table reads like the finished sentences. An unknown number shows nothing.
WarningPiece fx(std::string t) { return {WarningPiece::Fixed, std::move(t), 0}; }
WarningPiece err() { return {WarningPiece::ErrorText, {}, 0}; }
WarningPiece part(int n) { return {WarningPiece::Part, {}, n}; }
WarningPiece lower(int n) { return {WarningPiece::PartLower, {}, n}; }

constexpr unsigned kYesNoCancel = rt::Yes | rt::No | rt::Cancel;

// The values of an entry go by position, in the member order of Warning, so the default button
// comes before the icon. Pieces are joined with nothing between them: blanks, brackets and full
// stops must stand in the fixed pieces.
std::vector<Warning> makeTable()
{
    using rt::Icon;
    return {
        {14, "Record Insert Error",
         {fx("An error was experienced during the update of record.  Error: "), err(), fx(".")},
         rt::Ok, rt::Ok, Icon::Exclamation},
        // For error 89 (or none) warning 15 has its own text: see warningText().
        {15, "Update Operation Error",
         {fx("An error ("), err(), fx(") was experienced"),
          fx(" when attempting to update a record from the file.  Probable Cause: "), part(1),
          fx(".")},
         rt::Ok, rt::Ok, Icon::Exclamation},
        {16, "Record Update Error",
         {fx("An error was experienced changing this record.  Do you want to try to save again?")},
         kYesNoCancel, rt::Cancel, Icon::Exclamation},
        {17, "Delete Operation Error",
         {fx("An error ("), err(), fx(") was experienced"),
          fx(" when attempting to delete a record from the file "), part(1), fx(".")},
         rt::Ok, rt::Ok, Icon::Exclamation},
        {18, "Record Update Error",
         {fx("An error was experienced deleting this record.  Do you want to try to save again?")},
         kYesNoCancel, rt::Cancel, Icon::Exclamation},
        {24, "Duplicate Key Error",
         {fx("Adding this record creates a duplicate entry for the key:"), part(1)}, rt::Ok,
         rt::Ok, Icon::Exclamation},
        {34, "Transaction Framing Error",
         {fx("Error: ("), err(), fx(") attempting to frame the "), lower(1),
          fx(" transaction on "), part(2), fx(".  "), part(1), fx(" transaction cancelled.")},
         rt::Ok, rt::Ok, Icon::Exclamation},
        {35, "Record Retrieval Error",
         {fx("Error: ("), err(), fx(") attempting to access a "), fx("record from the "), part(1),
          fx(" file.  Returning to "), fx("previous window.")},
         rt::Ok, rt::Ok, Icon::Exclamation},
        {36, "View Open Error",
         {fx("Error: ("), err(), fx(") attempting to open the "),
          fx("current VIEW. Filter and Range Limits ignored.")},
         rt::Ok, rt::Ok, Icon::Exclamation},
        {38, "Record Was Not Updated",
         {fx("This record was changed by another station. Those changes will now be displayed. "
             "Use the Ditto Button or Ctrl+' to recall your changes.")},
         rt::Ok, rt::Ok, Icon::Exclamation},
    };
}

// Serves warning 34, which uses one part twice: "Delete" reads "frame the delete transaction" in
// the middle of a sentence and "Delete transaction cancelled." at the start of the next.
std::string asciiLower(std::string s)
{
    // The character is taken as unsigned char because std::tolower is undefined for negative
    // values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

const std::vector<Warning>& standardWarnings()
{
    // Built on the first call and kept until the program ends, so the pointers findWarning() gives
    // out stay valid.
    static const std::vector<Warning> table = makeTable();
    return table;
}

const Warning* findWarning(int number)
{
    // Goes through the table by reference: the address returned must be that of the table's entry,
    // not of a loop copy.
    for (auto& w : standardWarnings())
        if (w.number == number) return &w;
    return nullptr;
}

std::string errorText(const rt::Error& error)
{
    if (error.code == rt::kDriverError || error.code == rt::kTransactionError)
        return error.driverText + " (" + std::to_string(error.driverCode) + ")";
    // The error's own text comes first; the runtime's text for the code stands in only when it is
    // empty.
    std::string text = error.text.empty() ? std::string(rt::errorText(error.code)) : error.text;
    return text + " (" + std::to_string(error.code) + ")";
}

std::string warningText(int number, const rt::Error& error, const std::vector<std::string>& parts)
{
    const Warning* w = findWarning(number);
    if (!w) return {};
    if (number == 15 && (error.code == rt::kChangedByOther || error.code == 0))
        return "This record was changed by another station.";
    auto partAt = [&](int n) {
        // n is checked before 1 is taken off: with one part passed, n = 2 gives an empty string
        // instead of reading past the vector.
        return n >= 1 && n <= static_cast<int>(parts.size()) ? parts[n - 1] : std::string();
    };
    std::string out;
    for (auto& p : w->pieces) {
        switch (p.kind) {
        case WarningPiece::Fixed: out += p.text; break;
        case WarningPiece::ErrorText: out += errorText(error); break;
        case WarningPiece::Part: out += partAt(p.part); break;
        case WarningPiece::PartLower: out += asciiLower(partAt(p.part)); break;
        }
    }
    return out;
}

rt::Button standardWarning(int number, const rt::Error& error,
                           std::initializer_list<std::string_view> parts)
{
    const Warning* w = findWarning(number);
    if (!w) return rt::NoButton;
    // Taken only once the number is known, so a call with an unknown number leaves the kept error
    // for the next warning.
    std::optional<rt::Error> kept = takeKeptError();
    std::vector<std::string> ps(parts.begin(), parts.end());
    std::string text = warningText(number, kept ? *kept : error, ps);
    return rt::message(text, w->caption, w->icon, w->buttons, w->defaultButton);
}

rt::Button standardWarning(int number, std::initializer_list<std::string_view> parts)
{
    rt::Error current = rt::Table::error();
    return standardWarning(number, current, parts);
}

}  // namespace wnd

// Reads beside a list or a form: statements with bound values that fill no table's buffer,
// so the row a form edits and the row a list shows stay as they are. A failed read is told
// once, in the way the caller names: SQLERR's box or warning 35 naming the table. The drop lists of SPRAV rows and the duplicate tests of the forms are read here.
#pragma once

#include "runtime/db/Session.h"
#include "runtime/db/Value.h"
#include "runtime/ui/Window.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace book {

// How a failed read is told.
struct Told {
    enum How { Sqlerr, Warning35 } how = Sqlerr;
    std::string table;  // named by warning 35
    static Told sqlerr() { return {Sqlerr, {}}; }
    static Told warning35(std::string table) { return {Warning35, std::move(table)}; }
};

// Runs `sql` with `params`, each row to `onRow` (false stops the fetch). False after a
// failure, which has been told.
bool sideRead(std::string_view sql, const std::vector<rt::Value>& params,
              const std::function<bool(rt::Row&)>& onRow, const Told& told = Told::sqlerr());

// The first column of the first row; `fallback` without a row or after a told failure.
rt::Value sideValue(std::string_view sql, const std::vector<rt::Value>& params,
                    const rt::Value& fallback = {}, const Told& told = Told::sqlerr());

// A duplicate test: whether a row other than `own` answers `sql` (its first column the id).
// A test that cannot run is told (SQLERR) and answers Unknown: the caller then writes
// nothing, as for a duplicate.
enum class Found { No, Yes, Unknown };
Found otherRow(std::string_view sql, const std::vector<rt::Value>& params, std::int64_t own);

// A SPRAV row of a drop list.
struct SpravEntry {
    std::string name;      // S_NAME
    std::int32_t id = 0;   // ID_SPR
    int klass = 0;         // KLASS_SPR
    int kind = 0;          // PRIZ_SPR
    std::string longName;  // L_NAME
};

// The SPRAV rows of the given kinds in the order of kind, name and id. False after a read
// error (warning 35 naming SPRAV has been shown); `out` then holds what was read.
bool readSprav(const std::vector<int>& kinds, std::vector<SpravEntry>& out);

// Puts the entries' names into the drop list `use` and selects the first entry named `name`
// (none, and an empty text, when `name` is empty or not there). Answers its number or 0.
int showSprav(rt::Window& w, std::string_view use, const std::vector<SpravEntry>& entries,
              const std::string& name);

}  // namespace book

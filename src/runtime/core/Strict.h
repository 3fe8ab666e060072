// Names a procedure uses (the controls of a window, the fields of a record) must exist: a
// name that does not is a fault in the code, not in the data. In strict mode (a debug build,
// or MIRTA_STRICT=1 in the environment, which the tests set) such a name stops the program
// with a message naming it; otherwise the message is logged once and the call does nothing.
#pragma once

#include <string_view>

namespace rt {

// On when NDEBUG is not defined or MIRTA_STRICT=1 is set (read once).
bool strictNames();
// Reports an unknown name, `what` telling which and where (`window "X" has no control ?Y`).
// Strict: writes it to the standard error and aborts. Else: logs it there, once per text.
void unknownName(std::string_view what);

}  // namespace rt

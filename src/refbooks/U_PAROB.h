// U_PAROB: the form of one parameter value of a tooling position (a PARAMOSN row); called by
// the catalogue's parameters tab, which prepares the buffer and checks the rights.
#pragma once

#include <string_view>

void U_PAROB();

namespace paramval {
// Whether a value is a number for a parameter with a unit: blanks around an optional sign
// and digits with at most one point or comma. An empty value is no number.
bool isNumber(std::string_view text);
}  // namespace paramval

// FAKTOR_P, window "Факторы останова": the stop reasons (SPRAV kind 46) for a choice. Under
// request 4 the user picks a reason: GLOBALRESPONSE 1 and the row in the thread's SPRAV
// buffer; otherwise 2. Reasons of class 23 are not offered; a reason without a class is.
#pragma once

namespace pickers {
inline constexpr const char* kFactorTitle = "Факторы останова";
inline constexpr int kStopReasonKind = 46;
inline constexpr int kHiddenReasonClass = 23;
}  // namespace pickers

void FAKTOR_P();

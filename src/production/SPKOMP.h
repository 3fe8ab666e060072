// SPKOMP, window "Комплектующие": searches the operation card's kit by a piece of the
// designation and hands the chosen designation back to the card (VYBOR_KOMP and the
// notification event); it stays open for more. Started by the card on a thread of its own
// with the card's thread number as text; on closing it hands over "Ком_спр".
#pragma once

#include <string>

namespace production {
inline constexpr const char* kSearchTitle = "Комплектующие";
}  // namespace production

void SPKOMP(const std::string& caller);

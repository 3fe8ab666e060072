// SPR_OPERA, window "Справка по операции": the card of one work item in production with its
// operation, brigade and dates, its component kit with the deficit, and its production-stop
// factors with a comment each. The host sets ID_IS (and TREADSPRAV) and starts the card on a
// thread of its own; later it points the open card at another work item by setting ID_IS and
// posting the notification event to TREADSPRAV. The card starts the phrase book and the
// component search beside it; both hand their texts back through the same event.
#pragma once

namespace production {
inline constexpr const char* kCardTitle = "Справка по операции";
}  // namespace production

// GLOBALRESPONSE: 1 after the close button (2 when entered for a selection), 2 otherwise.
void SPR_OPERA();

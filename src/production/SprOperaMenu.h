// The host menu's SPR_OPERA entry: asks for the work item (the demo's are offered), then
// either starts the card on a thread of its own, TREADSPRAV set before it runs, or, with a
// card open, points that card at the item (ID_IS and the notification event).
#pragma once

namespace production {

inline constexpr const char* kCardMenuTitle = "Справка по операции: работа";

void SPR_OPERA_MENU();

// The host's two ways into the card, for the menu and for tests: the card on a new thread
// (answers its thread number), or the open card pointed at another work item (false when
// no card runs).
int startCard(int workItem);
bool pointCard(int workItem);

}  // namespace production

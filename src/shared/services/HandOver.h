// The hand-over of a text between windows on two threads (the phrase book's TR, the component
// search's VYBOR_KOMP): the sender leaves the text in a shared global and posts the
// notification event; the receiver takes the text when the event arrives. One event stands
// for whatever the global holds when it is read, so a second text sent before the receiver
// has read the first replaces it without a second event: the newest wins, and no event
// finds the global empty.
#pragma once

#include "shared/Globals.h"

#include <string>
#include <string_view>

namespace svc {

// Puts `text` into `slot` for the window of thread `receiver` and posts the notification
// event when the slot was empty. Nothing happens for an empty text or a receiver that is
// not running (or is the calling thread); answers whether the text was left.
bool handOver(glo::SharedText& slot, std::string_view text, int receiver);

// The receiver's side: the text handed over, the slot left empty.
std::string takeHandOver(glo::SharedText& slot);

}  // namespace svc

// What the pickers over one page-loaded list wire alike: the step locator on a text field of
// the list's order, and the window's own events on the list (opened, resized, a character
// typed). A picker keeps its buttons, its search and its choice; the list's share is here.
#pragma once

#include "runtime/db/Value.h"
#include "runtime/ui/Event.h"
#include "runtime/ui/Window.h"
#include "shared/list/PagedList.h"

#include <string_view>
#include <utility>
#include <vector>

namespace lst {

// The step locator on `field`, a kept text field of the order: a typed character is put into
// it and each of `others` (the order's other fields) takes its value, so that the locate
// stands on the first row at or after the character. Call once `spec.primary` and `spec.keep`
// are set.
void locateOnText(ListSpec& spec, std::string_view field,
                  std::vector<std::pair<std::string_view, rt::Value>> others);

// The list's own events (PagedList::handle) and the picker window's share of them: opened
// (the view opened, the first page read, the focus on the list), resized (the page follows
// the list's height), a character alerted on the list (the step locator). False for any
// other event, which the picker handles.
bool handlePicker(PagedList& list, rt::Window& win, const rt::Event& e);

}  // namespace lst

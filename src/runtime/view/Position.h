// A view row's position: the values of the view's order columns (which end with the primary
// key) written into one opaque string, so that equal rows give equal strings and the view can
// stand on the row again. Nothing but the view reads inside it.
#pragma once

#include "runtime/db/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

std::string encodePosition(const std::vector<Value>& values);
// nullopt when `text` is not a position of `columns` values.
std::optional<std::vector<Value>> decodePosition(std::string_view text, std::size_t columns);

}  // namespace rt

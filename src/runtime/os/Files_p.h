// Inside the os layer: a whole file written beside its target and renamed over it, and the
// temporary names used for that.
#pragma once

#include <string>
#include <string_view>

namespace rt::os::detail {

// A name beside TARGET that no other writer of this or another process picks.
std::string besideName(const std::string& target);

// Replaces the file PATH (through a symbolic link, its target) by CONTENTS: written beside
// it, given the old file's permissions, renamed over it. "" or "PATH: error".
std::string replaceFile(const std::string& path, std::string_view contents);

}  // namespace rt::os::detail

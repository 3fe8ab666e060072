// CHECK_VER_DLL of the common-services library: the compatibility test of an outside library
// against the version a caller needs. Stand-in: the libraries it names are ours, built with
// the caller, so every version test passes.
#pragma once

#include <cstdint>
#include <string_view>

// Answers 1 (compatible) for every name and version.
int CHECK_VER_DLL(std::string_view library, std::int32_t version);

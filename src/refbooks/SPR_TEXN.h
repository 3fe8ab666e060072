// SPR_TEXN(id, kind), the where-used search of an object in the technology (called by
// OBJECT with kind 6). Stand-in until the where-used search is built: it tells how many kit
// rows use the object.
#pragma once

#include <cstdint>

// Always leaves GLOBALRESPONSE 2; returns when the user closes the window.
void SPR_TEXN(std::int32_t id, std::int32_t kind);

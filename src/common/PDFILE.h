// PDFILE: the attached files of one owner row, opened, deleted or renamed from the list.
// U_FILEESK: the rename form of the FILEESK row the calling thread holds.
#pragma once

#include <cstdint>

void PDFILE(std::int32_t kind, std::int32_t owner, std::int32_t x, std::int32_t y,
            std::int32_t menu, std::int32_t fileKind = 0);
void U_FILEESK();

// The objects book's spreadsheet button: the popup "Перечень с применяемостью". Stand-in
// until the export of the objects with their applicability is built: it writes no file.
#pragma once

#include <cstdint>
#include <string>

// The popup for the chosen type (0 all types, with its drop-list name).
void objectSpreadsheetPopup(std::int32_t type, const std::string& typeName);

// The notice shown in place of the export.
inline constexpr const char* kExportLater =
    "Выгрузка перечня с применяемостью в Excel будет добавлена в следующей версии.";

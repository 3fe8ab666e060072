// Stand-in for the applicability export: the popup, the refusal for all types, and a notice
// that the export comes later.
#include "refbooks/ObjectSpreadsheet.h"

#include "runtime/ui/Dialogs.h"
#include "shared/services/Messages.h"

void objectSpreadsheetPopup(std::int32_t type, const std::string&)
{
    if (rt::popup("Перечень с применяемостью") != 1) return;
    if (type == 0) {
        SOOB("Не выбран тип.");
        return;
    }
    SOOB(kExportLater);
}

// SOTR: the subdivisions by name.
#include "shared/pickers/SOTR.h"

#include "shared/pickers/LibraryPicker.h"
#include "shared/records/SPRAV.h"

// Narrows SPRAV to kind 30 and leaves the choice, answer and buffer restore to pick::run.
void SOTR()
{
    pick::run({"SOTR", "Подразделения", &db::SPRAV, "SPR:I_PR_SNAME", "A.PRIZ_SPR = 30",
               {"Подразделение", "Наименование"}, {"S_NAME", "L_NAME"}});
}

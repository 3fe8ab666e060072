// IZDEL: the products by name.
#include "shared/pickers/IZDEL.h"

#include "shared/pickers/LibraryPicker.h"
#include "shared/records/SPRAV.h"

// Hands pick::run the kind-12 SPRAV rows; headers and fields pair up by position.
void IZDEL()
{
    pick::run({"IZDEL", "Изделия", &db::SPRAV, "SPR:I_PR_SNAME", "A.PRIZ_SPR = 12",
               {"Изделие", "Наименование"}, {"S_NAME", "L_NAME"}});
}

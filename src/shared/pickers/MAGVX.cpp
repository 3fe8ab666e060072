// MAGVX: the documents by designation.
#include "shared/pickers/MAGVX.h"

#include "shared/pickers/LibraryPicker.h"
#include "shared/records/KTS.h"

// Restricts KTS to rows whose type is a kind-15 SPRAV row named DOC; IN accepts several such
// types.
void MAGVX()
{
    pick::run({"MAGVX", "Документы", &db::KTS, "KTS:KOBOZ",
               "A.ID_TIP IN (SELECT T.ID_SPR FROM SPRAV T WHERE T.PRIZ_SPR = 15 AND T.L_NAME = 'DOC')",
               {"Обозначение", "Наименование"}, {"OBOZN", "NAME_KTS"}});
}

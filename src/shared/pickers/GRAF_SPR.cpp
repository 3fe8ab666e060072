// GRAF_SPR: the assembly objects by name.
#include "shared/pickers/GRAF_SPR.h"

#include "shared/pickers/LibraryPicker.h"
#include "shared/records/KTS.h"

// Lists KTS rows through pick::run; EXISTS keeps an object used by several MODUL rows to a single
// line.
void GRAF_SPR()
{
    pick::run({"GRAF_SPR", "Объекты сборки", &db::KTS, "KTS:KNAME",
               "EXISTS (SELECT 1 FROM MODUL M WHERE M.ID_KTS = A.ID_KTS)",
               {"Наименование", "Обозначение"}, {"NAME_KTS", "OBOZN"}});
}

// The one list of the dictionary's tables.
#include "shared/records/Tables.h"

#include "shared/records/CEXOB.h"
#include "shared/records/COMMENT.h"
#include "shared/records/DOKSKL.h"
#include "shared/records/PARTIA.h"
#include "shared/records/REKVIZIT.h"
#include "shared/records/TREBOV.h"
#include "shared/records/COORD.h"
#include "shared/records/DEFECT.h"
#include "shared/records/ESKIZ.h"
#include "shared/records/FACTOR.h"
#include "shared/records/FILEESK.h"
#include "shared/records/KALEN.h"
#include "shared/records/KOMPL.h"
#include "shared/records/KTS.h"
#include "shared/records/KTS_IZD.h"
#include "shared/records/MODUL.h"
#include "shared/records/NASTR.h"
#include "shared/records/OBOR.h"
#include "shared/records/PARAMOSN.h"
#include "shared/records/PEROB.h"
#include "shared/records/PERSLUG.h"
#include "shared/records/RASXOD.h"
#include "shared/records/RELGR.h"
#include "shared/records/RELTP.h"
#include "shared/records/SIGNALS.h"
#include "shared/records/SOTR.h"
#include "shared/records/SPRAV.h"
#include "shared/records/TCE.h"
#include "shared/records/TERM.h"
#include "shared/records/UMASS.h"
#include "shared/records/VOBOR.h"
#include "shared/records/VIZA.h"
#include "shared/records/ZAMENA.h"
// The operation card's tables.
#include "shared/records/NORMA.h"
#include "shared/records/OPER.h"
#include "shared/records/RZ.h"
#include "shared/records/TEXPR.h"

namespace db {

// Gathers pointers to the table definitions into one function-local vector and finds a definition
// in it by record name. findTable walks the vector that allTables returns, so a definition left
// out of the list cannot be found by name either. The entries are addresses of namespace-scope
// constants: nothing is copied or owned, and callers may keep the pointers while the program runs.
const std::vector<const rt::TableDef*>& allTables()
{
    // Built on first use, after every definition above has been constructed.
    static const std::vector<const rt::TableDef*> tables{
        &SPRAV, &ASPRAV, &SOTR,  &NASTR,  &KALEN, &MODUL,    &UMASS,   &KTS,
        &AKTS,  &PARAMOSN, &OBOR, &SIGNALS, &ZAKAZ, &DEFECT, &COMMENT, &COMMENTS,
        &FILEESK, &RELTP, &RELGR, &FACTOR, &KOMPL, &ZAMENA, &RASXOD, &COORD,
        &PERSLUG, &KTS_IZD,
        &TCE,
        &VIZA,
        &TERM,
        &ESKIZ,
        &DOKSKL, &REKVIZIT,
        &CEXOB, &PEROB, &VOBOR,
        &TEXPR, &OPER, &NORMA, &RZ, &TREBOV, &PARTIA,
    };
    return tables;
}

// Compares record names, not the database table read: SPRAV and ASPRAV are separate entries over
// one table, and each name gives the definition with its own prefix. A pass-through name such as
// FSTR runs through the whole list and ends in nullptr, so test the result before using it.
const rt::TableDef* findTable(std::string_view name)
{
    for (const rt::TableDef* t : allTables())
        if (rt::sameName(t->name, name)) return t;
    return nullptr;
}

}  // namespace db

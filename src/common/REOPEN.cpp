// REOPEN: every table of this runtime is open for shared reading and writing, so a table
// that is open stays exactly as it is (buffer, walk, counter); one whose counter says it is
// in use but that was closed is opened again. Names the dictionary lacks are passed over.
#include "common/REOPEN.h"

#include "common/TableByName.h"
#include "runtime/db/Table.h"

namespace reopen {

const std::vector<std::string_view>& tableNames()
{
    static const std::vector<std::string_view> names{
        "ARELTP", "AFINT",   "AFSTR",   "ASPRAV",  "SPRAV",    "FINT",    "SOTR",  "PRIMEN",
        "VIZA",   "PERSLUG", "MESSAG",  "RAZDEL",  "SERD",     "ASERD",   "KTS",   "AKTS",
        "KOMPL",  "RELTP",   "TEXPR",   "NORMK",   "FSTR",     "FILEESK", "UMASS", "MODUL",
        "RELGR",  "NORMA",   "OPER",    "COMMENTS", "V_KOMPL", "V_PEROB", "KTS_IZD",
        "PLANTEX", "A0SPRAV", "CEXOB",  "OBOR",    "ESKIZ",    "ZZZ",     "ZZZ2",  "ZZZ3",
    };
    return names;
}

}  // namespace reopen

void REOPEN()
{
    for (std::string_view name : reopen::tableNames()) {
        const rt::TableDef* def = common::tableByName(name);
        if (!def) continue;
        rt::Table& t = rt::Table::of(*def);
        // The outcome is not examined: a failed open leaves the table as it was.
        if (t.uses() != 0 && !t.isOpen()) t.open();
    }
}

// The pass-through tables: record buffers that take an SQL text as their property and return
// its rows by column position. FINT/AFINT carry one number, FSTR/AFSTR a text and a number,
// ZZZ/ZZZ2/ZZZ3 up to 100 text columns (the three levels of a technology search).
#pragma once

#include "runtime/db/TableDef.h"

namespace db {
extern const rt::TableDef FINT;   // FIN:RVAL
extern const rt::TableDef AFINT;  // AFN:RVAL
extern const rt::TableDef FSTR;   // FST:RSTR, FST:RINT
extern const rt::TableDef AFSTR;  // AFS:RSTR, AFS:RINT
extern const rt::TableDef ZZZ;    // Z:A1 .. Z:A100
extern const rt::TableDef ZZZ2;   // Z2:A1 .. Z2:A100
extern const rt::TableDef ZZZ3;   // Z3:A1 .. Z3:A100
}  // namespace db

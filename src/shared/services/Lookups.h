// Single-value look-ups of the common-services library: a statement's first value, a column of
// a SPRAV row, a site parameter, an employee's short name, a sequence's next value.
// Each runs on the calling thread's session (inside its transaction when one is open).
// On a database failure each answers its empty value (empty text, 0) and leaves the failure
// in lastServiceError(); GET_STRING also tells the user, as SQLERR does.
#pragma once

#include "runtime/db/Error.h"

#include <cstdint>
#include <string>
#include <string_view>

// Runs one statement (SELECT of one value, INSERT, UPDATE, DELETE, MERGE ... RETURNING) as it
// stands and answers the first column of the first row as text; empty when there is no row or
// the value is null. The text is run as given: it must be built by the code, and a value typed
// by the user may stand in it only through svc::sqlLiteral() (its quotes doubled). `mode` is
// accepted for the callers' form GET_STRING(statement, 1) and has no other effect.
std::string GET_STRING(std::string_view statement, int mode = 1);

// The value of column `column` of the SPRAV row `id`, the columns numbered in record order
// from 1 (5 the short name S_NAME, 6 the name L_NAME, 7 KOD_SPR ...), as text; empty for an
// unknown row, an unknown column or a null value.
std::string GET_SPRAV(std::int32_t id, int column);

// The site value VAL of the NASTR row whose PARAM is `name`; empty when there is none.
std::string GET_PARAM(std::string_view name);

// The employee's surname with initials ("Иванов И.П."); empty for an unknown employee.
std::string FIO(std::int32_t id);

// The next value of the database sequence `name` (S_SPRAV, S_KTS ...); 0 on failure,
// including a name that is not a plain identifier.
std::int32_t F_SEQ(std::string_view name);

namespace svc {

// The failure of the last look-up of this thread that failed; cleared by the next success.
const rt::Error& lastServiceError();

// Records a look-up's outcome for lastServiceError(): the error on failure, cleared otherwise.
void noteServiceResult(const rt::Error& error);

}  // namespace svc

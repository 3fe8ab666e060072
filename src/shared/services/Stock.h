// NAL_DSE, the common-services library's stock figure of a part, over the database procedure
// of the same name with every argument bound. Statements that show it per row (the operation
// card's kit) call the procedure in their select list.
#pragma once

#include <cstdint>
#include <string_view>

// The stock on hand of `part` over the warehouses named in `warehouses` (empty, or a 0 among
// them: all; else warehouse ids separated by commas, blanks allowed; a text that names none
// counts none), counting only the lots for the aircraft `serial` when it is not 0. A lot
// counts what is left of it when that is kept (KOL_OST), else what was received less the
// rejects and the issues made from it. `passport` is accepted for the callers' form and
// unused. Part 0 answers 0 without asking the database; a failure answers 0 and leaves the
// error in svc::lastServiceError(), as the other look-ups do.
double NAL_DSE(std::int32_t part, std::string_view warehouses, std::int32_t serial = 0,
               std::int32_t passport = 0);

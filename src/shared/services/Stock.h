// NAL_DSE, the common-services library's stock figure of a part, over the database procedure
// of the same name with every argument bound; and the choice of lots it makes, as a condition
// for statements that sum the lots themselves (the operation card's kit).
#pragma once

#include "runtime/db/Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The stock on hand of `part` over the warehouses named in `warehouses` (empty, or a 0 among
// them: all; else warehouse ids separated by commas, blanks allowed; a text that names none
// counts none), counting only the lots for the aircraft `serial` when it is not 0. A lot
// counts what is left of it when that is kept (KOL_OST), else what was received less the
// rejects and the issues made from it. `passport` is accepted for the callers' form and
// unused. Part 0 answers 0 without asking the database; a failure answers 0 and leaves the
// error in svc::lastServiceError(), as the other look-ups do.
double NAL_DSE(std::int32_t part, std::string_view warehouses, std::int32_t serial = 0,
               std::int32_t passport = 0);

namespace svc {
// NAL_DSE's choice of lots as a condition on the PARTIA alias `alias`, to stand behind a
// WHERE (" AND ..." or ""), with its bound values; `none` when no lot can count.
struct StockCondition {
    std::string sql;
    std::vector<rt::Value> params;
};
StockCondition stockCondition(std::string_view warehouses, std::int32_t serial,
                              std::string_view alias);
}  // namespace svc

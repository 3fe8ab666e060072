// The stock figure of the store: what is left of a part's lots (PARTIA), in a choice of
// warehouses and, where asked, kept for one aircraft.
#pragma once

#include "runtime/db/Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The quantity left in the lots of `part`. `warehouses` lists warehouse numbers separated by
// commas (blanks allowed); "" or a 0 among them counts every warehouse, and a text that holds
// no number counts none. `serial` not 0 counts only the lots kept for that aircraft serial
// number. `passport` is the part's PAS_KTS, taken for the callers' form and not needed here.
// 0 on a database failure (told to the user).
double NAL_DSE(std::int32_t part, std::string_view warehouses, std::int32_t serial,
               std::int32_t passport);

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

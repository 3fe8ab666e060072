// NAL_DSE over the database procedure NAL_DSE (db/schema/75_stock.sql).
#include "shared/services/Stock.h"

#include "runtime/db/Session.h"
#include "shared/services/Lookups.h"

#include <string>

double NAL_DSE(std::int32_t part, std::string_view warehouses, std::int32_t serial,
               std::int32_t passport)
{
    // Leaves before noteServiceResult(), so lastServiceError() still tells the outcome of an
    // earlier look-up.
    if (part == 0) return 0;
    rt::Session& s = rt::Session::current();
    double stock = 0;
    const bool ok = s.exec("SELECT NAL FROM NAL_DSE(?, ?, ?, ?)",
                           {rt::Value(std::int64_t{part}), rt::Value(std::string(warehouses)),
                            rt::Value(std::int64_t{serial}), rt::Value(std::int64_t{passport})},
                           [&](const rt::Row& r) {
                               // A null figure, like a missing row, leaves the 0 set above.
                               if (!r.cols.empty() && !r.cols[0].isNull()) stock = r.cols[0].toReal();
                               return false;
                           });
    svc::noteServiceResult(ok ? rt::Error{} : s.error());
    // A figure read before a failure is dropped; only lastServiceError() tells that 0 from an
    // empty stock.
    return ok ? stock : 0;
}

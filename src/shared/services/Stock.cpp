// NAL_DSE over the database procedure NAL_DSE (db/schema/75_stock.sql), and the choice of
// lots as a condition of the callers' own statements.
#include "shared/services/Stock.h"

#include "runtime/db/Session.h"
#include "shared/services/Lookups.h"

#include <cctype>
#include <charconv>
#include <string>

double NAL_DSE(std::int32_t part, std::string_view warehouses, std::int32_t serial,
               std::int32_t passport)
{
    if (part == 0) return 0;
    rt::Session& s = rt::Session::current();
    double stock = 0;
    const bool ok = s.exec("SELECT NAL FROM NAL_DSE(?, ?, ?, ?)",
                           {rt::Value(std::int64_t{part}), rt::Value(std::string(warehouses)),
                            rt::Value(std::int64_t{serial}), rt::Value(std::int64_t{passport})},
                           [&](const rt::Row& r) {
                               if (!r.cols.empty() && !r.cols[0].isNull()) stock = r.cols[0].toReal();
                               return false;
                           });
    svc::noteServiceResult(ok ? rt::Error{} : s.error());
    return ok ? stock : 0;
}

namespace svc {

StockCondition stockCondition(std::string_view warehouses, std::int32_t serial,
                              std::string_view alias)
{
    StockCondition c;
    const std::string a(alias);
    std::string list;
    bool all = warehouses.find_first_not_of(' ') == std::string_view::npos;
    std::vector<rt::Value> numbers;
    std::size_t i = 0;
    while (i < warehouses.size()) {
        while (i < warehouses.size() && !std::isdigit(static_cast<unsigned char>(warehouses[i])))
            ++i;
        std::size_t j = i;
        while (j < warehouses.size() && std::isdigit(static_cast<unsigned char>(warehouses[j])))
            ++j;
        if (j > i) {
            std::int32_t n = 0;
            std::from_chars(warehouses.data() + i, warehouses.data() + j, n);
            if (n == 0) all = true;
            list += list.empty() ? "?" : ", ?";
            numbers.emplace_back(n);
        }
        i = j;
    }
    if (!all) {
        if (numbers.empty()) {
            c.sql = " AND 1 = 0";
        } else {
            c.sql = " AND " + a + ".NSKL IN (" + list + ")";
            c.params = std::move(numbers);
        }
    }
    if (serial != 0) {
        c.sql += " AND " + a + ".SN_SAM = ?";
        c.params.emplace_back(serial);
    }
    return c;
}

}  // namespace svc

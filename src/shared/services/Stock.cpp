// The stock figure (see Stock.h): one bound statement over the part's lots.
#include "shared/services/Stock.h"

#include "runtime/db/Session.h"
#include "shared/services/Messages.h"

#include <cctype>
#include <charconv>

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

double NAL_DSE(std::int32_t part, std::string_view warehouses, std::int32_t serial,
               std::int32_t)
{
    const svc::StockCondition c = svc::stockCondition(warehouses, serial, "P");
    const std::string sql = "SELECT SUM(P.KOL_OST) FROM PARTIA P WHERE P.ID_KTS = ?" + c.sql;
    std::vector<rt::Value> params{rt::Value(part)};
    params.insert(params.end(), c.params.begin(), c.params.end());
    double total = 0;
    rt::Session& s = rt::Session::current();
    if (!s.exec(sql, params, [&](rt::Row& r) {
            total = r.cols[0].isNull() ? 0 : r.cols[0].toReal();
            return false;
        }))
        svc::reportSqlFailure(s.error(), sql);
    return total;
}

// The host's side of the RAS_FACT menu entry: the aircraft list, the call, the answer text.
#include "production/RasFactHost.h"

#include "production/RAS_FACT.h"
#include "runtime/core/Picture.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Session.h"
#include "shared/Globals.h"
#include "shared/services/Messages.h"

namespace production {

std::vector<Aircraft> listAircraft()
{
    // ID_MDL as the second sort key gives machines with equal numbers a fixed order.
    static constexpr std::string_view sql =
        "SELECT ID_MDL, SN_MDL, ID_KTS, NM_MDL FROM MODUL WHERE TIP_MDL = 10"
        " ORDER BY SN_MDL, ID_MDL";
    std::vector<Aircraft> list;
    rt::Session& db = rt::Session::current();
    const bool ok = db.exec(sql, {}, [&](const rt::Row& row) {
        list.push_back({static_cast<std::int32_t>(row.cols[0].toInt()),
                        std::string(rt::utf8::clip(row.cols[1].toString())),
                        static_cast<std::int32_t>(row.cols[2].toInt()),
                        std::string(rt::utf8::clip(row.cols[3].toString()))});
        return true;
    });
    // After a failure the rows read so far are still returned. The caller can't tell a failed read
    // from an empty table by the list alone.
    if (!ok) svc::reportSqlFailure(db.error(), sql);
    return list;
}

std::int32_t runRasFact(const Aircraft& aircraft, std::int32_t origin, std::int32_t planDate,
                        bool show)
{
    // Must come before the call: rasFactTitle reads the aircraft number from SN_MD, not from a
    // parameter.
    glo::SN_MD.set(aircraft.serial);
    RAS_FACT(aircraft.object, origin, planDate, show ? 1 : 0);
    return glo::DAT_FAKT;
}

std::string forecastText(std::int32_t datFakt)
{
    // 0 is what RAS_FACT leaves when the origin is 0, when the links form a cycle or when nothing
    // is forecast.
    if (datFakt == 0) return "Прогноз готовности не рассчитан.";
    return "Прогнозируемая дата готовности: " + rt::pic::format(datFakt, "@D06.");
}

}  // namespace production

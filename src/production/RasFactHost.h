// What the host's menu entry RAS_FACT needs around the procedure: the aircraft to offer
// (MODUL rows of kind 10), the call itself with SN_MD set, and the text shown afterwards.
// The host asks, in a small dialog of its own, for the aircraft, the origin (today by
// default), the planned readiness date and whether to show the chains.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace production {

struct Aircraft {
    std::int32_t id = 0;      // ID_MDL
    std::string serial;       // SN_MDL
    std::int32_t object = 0;  // ID_KTS: what RAS_FACT schedules
    std::string name;         // NM_MDL
};

// The aircraft in machine-number order (a failed read is told through SQLERR's box).
std::vector<Aircraft> listAircraft();

// Sets SN_MD to the aircraft's number and runs RAS_FACT on the calling thread (a procedure
// thread: it may show messages and, with `show`, the chains window). Answers DAT_FAKT.
std::int32_t runRasFact(const Aircraft& aircraft, std::int32_t origin, std::int32_t planDate,
                        bool show);

// "Прогнозируемая дата готовности: dd.mm.yyyy", or that there is no forecast (date 0).
std::string forecastText(std::int32_t datFakt);

}  // namespace production

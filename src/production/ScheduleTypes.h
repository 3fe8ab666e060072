// The in-memory queues of the assembly schedule forecast (RAS_FACT): the module queue QOF,
// the critical-link queue QRF, the loaded calendar rows, and the chain queues Q2 and Q4.
// Every computation owns its own copies of them, so two threads never share scratch space.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace production {

// The stop-factor reason that never holds up the schedule (SPRAV row 2347): the forecast's
// marks and the chart's notice of reasons both leave it out.
inline constexpr std::int32_t kReasonNeverCounted = 2347;

// Work is kept exactly, in ten-thousandths of an hour: a labour norm has two decimal
// places and the done share is a whole percent, so TRUD * (100 - PROC) is always whole.
using Work = std::int64_t;
inline constexpr Work kWorkPerHour = 10000;

// One module of the aircraft (QOF). Hours count from 00:00 of the origin date; dates are
// day numbers. Every field starts at 0, as a new queue entry does.
struct QofEntry {
    std::int32_t IDET = 0;        // module id (ID_MDL)
    std::string NAIM;             // parent's NN_MDL "." own NN_MDL " " own NM_MDL
    std::int32_t IDROD = 0;       // structural parent
    std::int32_t LEVEL = 0;       // not filled
    std::uint8_t NSB = 0;         // not filled
    std::int64_t TRUD = 0;        // work per worker, in hundredths of an hour
    std::int32_t XP = 0;          // planned start hour
    std::int32_t XK = 0;          // planned end hour
    std::int32_t SLUG = 0;        // the module's service
    std::uint8_t UCH = 0;         // parent's service row has a class
    std::int32_t DATN = 0;        // planned start date
    std::uint8_t TIMN = 0;
    std::int32_t DATK = 0;        // planned end date
    std::uint8_t TIMK = 0;
    std::int32_t DATF = 0;        // actual end date, 0 while not finished
    std::uint8_t TIMF = 0;
    std::int32_t PLDATF = 0;      // latest planned removal of its open stop factors
    std::int32_t XPF = 0;         // forecast start hour
    std::int32_t XPR = 0;         // resume hour of a module in progress
    std::int32_t XKF = 0;         // forecast end hour
    std::uint8_t SMEN = 0;        // 8-hour shifts a day, 1..3
    std::uint8_t PRZ = 0;         // module kind TIP_MDL
    std::uint8_t PVD = 0;         // works through days off
    std::uint8_t PROC = 0;        // percent done
    std::uint8_t NALFAC = 0;      // has an open stop factor
};

// A critical link (QRF): the successor IDCH may begin only after the predecessor IDROD ends.
struct QrfEntry {
    std::int32_t IDROD = 0;
    std::int32_t IDCH = 0;
    std::int32_t RM = 0;  // the predecessor's service when its parent's service has a class
};

// One KALEN row as the forecast sees it: a NULL day type reads as 0 (working day).
struct KalenDay {
    std::int32_t DAT = 0;
    std::uint8_t TIP_DN = 0;
};

// One critical chain (Q2): priority, the chain's first (earliest holding) module and its end.
struct ChainEntry {
    std::int32_t NOM = 0;
    std::string NAIM;
    std::int32_t IDO2 = 0;
    std::int32_t IDOROD = 0;
};

// One chart row of a chosen chain (Q4): the module and its order of discovery (1 = the end).
struct ChainRow {
    std::int32_t IDO4 = 0;
    std::int16_t NOM = 0;
};

}  // namespace production

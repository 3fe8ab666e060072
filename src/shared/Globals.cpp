// The shared globals' storage, and the reset to the host's starting state.
#include "shared/Globals.h"

#include "runtime/core/Utf8.h"

namespace glo {

// Holds the globals and the locking of the texts. Each SharedText call takes that text's own mutex
// for one whole read or write and passes values by copy, so a caller keeps no reference into
// shared storage. A get() followed by a set() is two steps; exchange() does both in one.
std::string SharedText::get() const {
    std::lock_guard lock(mutex_);
    return value_;
}

void SharedText::set(std::string_view value) {
    // Cutting before taking the lock keeps the copying out of the guarded part, so other threads
    // wait only for the move.
    std::string cut = rt::utf8::left(value, capacity_);
    std::lock_guard lock(mutex_);
    value_ = std::move(cut);
}

std::string SharedText::exchange(std::string_view value) {
    std::string cut = rt::utf8::left(value, capacity_);
    std::lock_guard lock(mutex_);
    std::swap(value_, cut);
    return cut;
}

bool SharedText::empty() const {
    std::lock_guard lock(mutex_);
    return value_.empty();
}

Long IDSOTR{0}, PRIZ{0}, IDKTS{0}, ID_MODUL{0}, IDCEX{0}, IDREL{0}, ID_IS{0}, CP{0};
Byte N_PRED{0}, TEXNOLNEWMESSENGER{0}, MESSAGESTHREAD{0};
Long SDAT{0}, PDAT{0}, DAT_FAKT{0};
Long THREAD_DOST{0}, THREAD_BUFER{0}, TREAD_ANAL{0}, TREAD_OBES{0}, TREADSPRAV{0},
    TREADTERM{0}, TREADTP{0}, TREAD_K{0};

SharedText SN_MD{30}, NMGR{200}, FILPROM{5000}, TR{300}, PATH_GRAF{1024}, E_TEXT{10000},
    GBASIC{1024}, GRAPLIC{200}, STROK{100}, SKLAD{1000}, GTOP{1024}, GTOOL{100}, SNL{20},
    USERINI{255};

thread_local constinit std::int32_t GLOBALREQUEST = 0;
thread_local constinit std::int32_t GLOBALRESPONSE = 0;
thread_local constinit std::int32_t VCRREQUEST = 0;

// Each global is reset on its own, so a thread running meanwhile can see old and new values mixed.
// A global added above must join these lists too.
void resetAll() {
    for (Long* n : {&IDSOTR, &PRIZ, &IDKTS, &ID_MODUL, &IDCEX, &IDREL, &ID_IS, &CP, &SDAT, &PDAT,
                    &DAT_FAKT, &THREAD_DOST, &THREAD_BUFER, &TREAD_ANAL, &TREAD_OBES,
                    &TREADSPRAV, &TREADTERM, &TREADTP, &TREAD_K})
        n->store(0);
    for (Byte* b : {&N_PRED, &TEXNOLNEWMESSENGER, &MESSAGESTHREAD}) b->store(0);
    for (SharedText* t : {&SN_MD, &NMGR, &FILPROM, &TR, &PATH_GRAF, &E_TEXT, &GBASIC, &GRAPLIC,
                          &STROK, &SKLAD, &GTOP, &GTOOL, &SNL, &USERINI})
        t->clear();
    GLOBALREQUEST = GLOBALRESPONSE = VCRREQUEST = 0;
}

}  // namespace glo

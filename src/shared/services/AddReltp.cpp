// ADD_RELTP: the id from the sequence, then one bound INSERT on the caller's session.
#include "shared/services/AddReltp.h"

#include "runtime/db/Session.h"
#include "shared/Globals.h"
#include "shared/services/Lookups.h"

std::int32_t ADD_RELTP(std::int32_t parent, std::int32_t kind, svc::NodeParent whenNone)
{
    rt::Session& s = rt::Session::current();
    const std::int32_t under = parent != 0                             ? parent
                               : whenNone == svc::NodeParent::FromIdrel ? glo::IDREL.load()
                                                                        : 0;
    const std::int32_t id = F_SEQ("S_RELTP");
    if (id == 0) {
        // The look-up keeps its failure apart; the caller reads the file layer's error.
        rt::Error e = svc::lastServiceError();
        if (e.ok()) {
            e.code = rt::kDriverError;
            e.text = rt::errorText(rt::kDriverError);
            e.driverText = "S_RELTP gave no value";
        }
        s.setError(e);
        return 0;
    }
    const rt::Value rod = under != 0 ? rt::Value(under) : rt::Value{};
    if (!s.exec("INSERT INTO RELTP (ID_RTP, ID_ROD, PRIZ) VALUES (?, ?, ?)",
                {rt::Value(id), rod, rt::Value(kind)}))
        return 0;
    return id;
}

// The host's stand-ins for the catalogue's callers of U_PAROB and U_TIPOSN: the buffers
// prepared as the catalogue prepares them, a stored row read by its key first.
#include "refbooks/CatalogueStandIns.h"

#include "refbooks/U_PAROB.h"
#include "refbooks/U_TIPOSN.h"
#include "runtime/db/Table.h"
#include "shared/Globals.h"
#include "shared/records/PARAMOSN.h"
#include "shared/records/SPRAV.h"

namespace standin {

namespace {

// Reads the stored row whose key fields the caller set; the buffer keeps what was read.
void readStored(rt::Table& t)
{
    t.open();
    t.get(*t.def().primaryKey());
    t.close();
}

std::int32_t call(void (*form)(), std::int32_t request)
{
    glo::GLOBALREQUEST = request;
    glo::VCRREQUEST = 0;
    form();
    return glo::GLOBALRESPONSE;
}

}  // namespace

std::int32_t valueForm(std::int32_t request, std::int32_t position, std::int32_t parameter)
{
    rt::Table& t = rt::Table::of(db::PARAMOSN);
    t.rec().clear();
    t.rec().set("PRO:ID_OB", position);
    if (request != 1) {
        t.rec().set("PRO:ID_PAROB", parameter);
        readStored(t);
    }
    return call(U_PAROB, request);
}

std::int32_t classForm(std::int32_t request, std::int32_t kind, std::int32_t id)
{
    rt::Table& t = rt::Table::of(db::SPRAV);
    t.rec().clear();
    if (request == 1) {
        t.rec().set("SPR:PRIZ_SPR", kind);
        t.rec().set("SPR:ID_SPAR", id);
    } else {
        t.rec().set("SPR:ID_SPR", id);
        readStored(t);
    }
    return call(U_TIPOSN, request);
}

}  // namespace standin

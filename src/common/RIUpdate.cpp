// The update rule of SPRAV, PARAMOSN, OBOR and KTS: writes the changed buffer over its row in
// a transaction of its own; a row changed by another station since it was read is read
// again, with a watch, so that the user sees it and the next write can succeed.
#include "common/RIFrame_p.h"
#include "common/RIRule_p.h"

#include "runtime/db/Table.h"
#include "shared/window/StandardWarnings.h"

#include <string>

namespace ri {

namespace {

// The row's position, kept per thread until the next update.
thread_local std::string keptPosition;

}  // namespace

int updateRow(const RuleTable& rule, int fromForm)
{
    rt::Table& table = rt::Table::of(rule.def);
    Frame frame({&table});
    if (!frame.began()) {
        wnd::standardWarning(34, {"Update", rule.name});
        return 1;
    }
    keptPosition = table.position(rule.def.key(rule.primaryKey));
    if (table.put() && frame.commit()) return 0;

    const int code = rt::Table::error().code;
    frame.fail();
    if (code == rt::kChangedByOther) {
        if (fromForm)
            wnd::standardWarning(38);
        else
            wnd::standardWarning(15, {"Record Changed by Another Station"});
        table.watch();
        table.reget(keptPosition);
        return 2;
    }
    wnd::standardWarning(15, {rule.name});
    return 1;
}

}  // namespace ri

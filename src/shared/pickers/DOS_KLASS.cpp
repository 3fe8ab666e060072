// DOS_KLASS: the class and its ancestors, each asked of DOSSPRAV with level 2.
#include "shared/pickers/DOS_KLASS.h"

#include "runtime/db/Session.h"
#include "shared/services/Rights.h"

#include <set>

std::int32_t DOS_KLASS(std::int32_t klass, int)
{
    std::set<std::int32_t> seen;
    std::int32_t id = klass;
    // An id already in the set fails to insert, which ends a cycle: 12, 7, 12 stops at the second
    // 12. An id of 0 ends the walk at the top.
    while (id != 0 && seen.insert(id).second) {
        if (DOSSPRAV(id, 2)) return 1;
        // Starting from 0 each round ends the walk when the query finds no row.
        std::int32_t up = 0;
        rt::Session::current().exec("SELECT ID_SPAR FROM SPRAV WHERE ID_SPR = ?", {rt::Value(id)},
                                    [&](const rt::Row& r) {
                                        up = static_cast<std::int32_t>(r.cols[0].toInt());
                                        return false;
                                    });
        id = up;
    }
    return 0;
}

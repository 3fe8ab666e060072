// The four tables of the integrity rules, their keys and children, and the entry points that
// the update forms call.
#include "common/RI.h"
#include "common/RIRule_p.h"

#include "shared/records/DEFECT.h"
#include "shared/records/KTS.h"
#include "shared/records/OBOR.h"
#include "shared/records/PARAMOSN.h"
#include "shared/records/SIGNALS.h"
#include "shared/records/SPRAV.h"

namespace ri {

// Describes each of the four tables in a static built on first use, and binds the public entry
// points to the shared deleteRow and updateRow by handing them that description. deleteRow opens
// and walks the listed children in their order, while updateRow never looks at them.
const RuleTable& spravRule()
{
    static const RuleTable rule{db::SPRAV, "SPRAV", "PrimaryKey",
                                {{db::SIGNALS, "SIGNALS", "FK_SIGNALS_RELATIONS_SPRAV"},
                                 {db::ZAKAZ, "ZAKAZ", "FK_ZAKAZ_RELATIONS_SPRAV"}}};
    return rule;
}

const RuleTable& paramosnRule()
{
    // With no children the delete transaction covers this table alone and no rows are walked.
    static const RuleTable rule{db::PARAMOSN, "PARAMOSN", "PK_PARAMOSN", {}};
    return rule;
}

const RuleTable& oborRule()
{
    static const RuleTable rule{db::OBOR, "OBOR", "PrimaryKey", {}};
    return rule;
}

const RuleTable& ktsRule()
{
    // The key names must match those in the table definitions: walkChild fails on an unknown
    // foreign key, and every delete would then stop with warning 35.
    static const RuleTable rule{db::KTS, "KTS", "PK_KTS",
                                {{db::DEFECT, "DEFECT", "FK_DEFECT_RELATIONS_KTS"}}};
    return rule;
}

}  // namespace ri

int RIDelete_SPRAV() { return ri::deleteRow(ri::spravRule()); }
int RIDelete_PARAMOSN() { return ri::deleteRow(ri::paramosnRule()); }
int RIDelete_OBOR() { return ri::deleteRow(ri::oborRule()); }
int RIDelete_KTS() { return ri::deleteRow(ri::ktsRule()); }

// fromForm only selects the warning for a row changed elsewhere, 38 or 15; the result is 2 either
// way.
int RIUpdate_SPRAV(int fromForm) { return ri::updateRow(ri::spravRule(), fromForm); }
int RIUpdate_PARAMOSN(int fromForm) { return ri::updateRow(ri::paramosnRule(), fromForm); }
int RIUpdate_OBOR(int fromForm) { return ri::updateRow(ri::oborRule(), fromForm); }
int RIUpdate_KTS(int fromForm) { return ri::updateRow(ri::ktsRule(), fromForm); }

void RISnap_SPRAV() {}
void RISnap_PARAMOSN() {}
void RISnap_OBOR() {}
void RISnap_KTS() {}

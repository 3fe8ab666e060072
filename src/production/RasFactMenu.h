// The host menu's RAS_FACT entry: a small dialog that asks for the aircraft, the origin
// (today by default), the planned readiness date and whether to show the chains, runs the
// forecast and tells DAT_FAKT. Runs on a procedure thread like any export.
#pragma once

namespace production {

void RAS_FACT_MENU();

}  // namespace production

// Loading one assembly object's schedule from the database: its modules into QOF, its
// critical links into QRF, the stop-factor marks, and the KALEN reader of the day table.
// Every value reaches SQL as a bound parameter; each statement is read once, row by row.
// A failed statement is told through the report callback and the load goes on with the
// rows it read.
#pragma once

#include "production/Schedule.h"
#include "runtime/db/Error.h"

#include <functional>
#include <string_view>

namespace production {

using SqlReport = std::function<void(const rt::Error& error, std::string_view statement)>;

// The statements, for tests and the benchmark's comparison.
extern const std::string_view kModulesSql;
extern const std::string_view kLinksSql;
extern const std::string_view kFactorMarksSql;
extern const std::string_view kKalenSql;

// QOF in the statement's order; a module that comes twice (two structural parents) is
// taken once, with its first parent. Modules without a planned start lie on the origin.
void loadModules(Schedule& s, std::int32_t object, const SqlReport& report);
// QRF as read (unsorted); RM from the predecessor's entry when its parent's service has a
// class. Call after loadModules.
void loadLinks(Schedule& s, std::int32_t object, const SqlReport& report);
// NALFAC and PLDATF of the modules of kinds 2 and 4 with an open stop factor. Call after
// loadModules.
void markFactors(Schedule& s, std::int32_t object, const SqlReport& report);
// Reads KALEN's rows of a date range (a NULL day type reads as 0).
KalenReader kalenReader(SqlReport report);

}  // namespace production

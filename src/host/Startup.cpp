// Putting the command line into effect. Kept apart from the window code: the database
// layer and the window model each have a type named rt::Row.
#include "host/Startup.h"

#include "runtime/db/Session.h"
#include "shared/Globals.h"

namespace host {

void applyStartup(const std::string& connection, long user, long site)
{
    rt::Session::configure(connection);
    glo::IDSOTR = static_cast<std::int32_t>(user);
    glo::N_PRED = static_cast<std::uint8_t>(site);
}

}  // namespace host

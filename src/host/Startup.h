// Putting the command line into effect before the frame opens: the database every
// procedure thread attaches to, the current employee and the site.
#pragma once

#include <string>

namespace host {

void applyStartup(const std::string& connection, long user, long site);

}  // namespace host

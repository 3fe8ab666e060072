// The graphics folder of the session: PATH_GRAF names a folder the host makes beside the
// database's working folder, holding the demo's attached files and sketch pictures.
#pragma once

#include <string>

namespace host {

// Makes <working folder>/graf/, writes the demo files that are missing, and sets PATH_GRAF
// to it (ending with "/") unless it is already set. Answers "" or why the folder failed.
std::string prepareGraphicsFolder();

}  // namespace host

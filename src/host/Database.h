// Finding and, for a local file, making the database the host works on.
// A missing local file is made from db/ (schema and demo data) by db/mkdb; a server
// connection (rt::isServerConnection) is used as given.
#pragma once

#include <string>

namespace host {

// The folder that holds db/ and resources/: $MIRTA_SOURCE_DIR, else the source tree the
// program was built from.
std::string sourceDir();

// Answers the connection string to configure: a local path made absolute. A local file
// that is missing is made with `mkdb` (default: sourceDir()/db/mkdb). Answers an empty
// string with `error` set when the file could not be made.
std::string prepareDatabase(const std::string& connection, std::string& error,
                            const std::string& mkdb = {});

}  // namespace host

// What a connection string names: a database file opened by the embedded engine, or a
// database reached through a server. The session (which engine mode to set up) and the host
// (whether to make a missing file) ask the same question here.
#pragma once

#include <string_view>

namespace rt {

// True for "host:/path", "host/port:/path", "[::1]:/path" and "inet://host/path"; false for
// a plain path ("mirta.fdb", "/data/m.fdb", "./a:b.fdb", "dir/sub/a:b") and for a Windows
// drive letter ("C:/data/m.fdb", "C:\data").
bool isServerConnection(std::string_view connection);

}  // namespace rt
